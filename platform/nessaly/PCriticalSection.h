// A critical section: a lock its owning thread may take again, held by one
// thread at a time; PGuard holds one for a scope.
#pragma once
#include <mutex>

class PCriticalSection {
public:
    PCriticalSection();
    ~PCriticalSection();
    PCriticalSection(const PCriticalSection&) = delete;
    PCriticalSection& operator=(const PCriticalSection&) = delete;

    // Waits until the calling thread holds the section.
    void lock();
    // Takes the section when free or already the caller's: true when held.
    bool tryLock();
    // Gives back one hold of the calling thread.
    void unlock();

private:
    std::recursive_mutex m_;
};

class PGuard {
public:
    explicit PGuard(PCriticalSection& section) : section_(section) { section_.lock(); }
    ~PGuard() { section_.unlock(); }
    PGuard(const PGuard&) = delete;
    PGuard& operator=(const PGuard&) = delete;

private:
    PCriticalSection& section_;
};
