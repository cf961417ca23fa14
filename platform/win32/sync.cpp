// Events and threads. Their state lives under the queue lock (queue.cpp), so
// that one wait can watch handles and the thread's messages together.
#include "win32/sync.h"
#include "core/platform.h"
#include "win32/comm.h"
#include "win32/internal.h"
#include <atomic>
#include <future>
#include <map>
#include <thread>

namespace win32impl {
namespace {

struct Waitable {
    virtual ~Waitable() = default;
    bool signalled = false;
    bool manualReset = true;
};

struct Event : Waitable {};

// Keeps manualReset at true, so an ended thread satisfies any number of waits.
struct Thread : Waitable {
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
};

// Handles to objects; an object lives while a handle or its thread holds it.
// A reset closes the handles a test left open (guarded by the queue lock);
// threads still running keep their objects.
struct Handles {
    std::map<uintptr_t, std::shared_ptr<Waitable>> table;
    // Handle values rise by 4 (0x4000, 0x4004, ...) and are not reused. A reset leaves the counter
    // alone, so a stale handle cannot name a newer object.
    uintptr_t next = 0x4000;
    // Atomic because threads count themselves out after releasing the queue lock.
    std::atomic<int> running{0};
    void resetState() {
        std::lock_guard<std::mutex> g(queueMutex());
        table.clear();
    }
};
Handles& syncHandles() { return platform::processState<Handles>(); }

// The caller holds the queue lock. The returned pointer keeps the object alive even if its handle
// is closed afterwards.
std::shared_ptr<Waitable> lookupLocked(HANDLE h) {
    auto& t = syncHandles().table;
    auto it = t.find(reinterpret_cast<uintptr_t>(h));
    return it == t.end() ? nullptr : it->second;
}

HANDLE syncAddLocked(std::shared_ptr<Waitable> w) {
    auto& hs = syncHandles();
    uintptr_t v = hs.next;
    hs.next += 4;
    hs.table[v] = std::move(w);
    return reinterpret_cast<HANDLE>(v);
}

}  // namespace

// Asking consumes the signal of an auto-reset event, so call it only when the wait will use the
// answer. An unknown handle looks like an unset one here; isWaitableLocked tells them apart.
bool takeSignalLocked(HANDLE h) {
    auto w = lookupLocked(h);
    if (!w || !w->signalled) return false;
    if (!w->manualReset) w->signalled = false;
    return true;
}

bool isWaitableLocked(HANDLE h) { return lookupLocked(h) != nullptr; }

}  // namespace win32impl

using namespace win32impl;

HANDLE CreateEvent(LPVOID, BOOL manualReset, BOOL initialState, LPCSTR) {
    auto e = std::make_shared<Event>();
    e->manualReset = manualReset != FALSE;
    e->signalled = initialState != FALSE;
    std::lock_guard<std::mutex> g(queueMutex());
    return syncAddLocked(std::move(e));
}

namespace {
BOOL setSignal(HANDLE h, bool on) {
    std::lock_guard<std::mutex> g(queueMutex());
    auto w = lookupLocked(h);
    // The cast also turns away thread handles: only the ending thread may signal its own object.
    auto* e = dynamic_cast<Event*>(w.get());
    if (!e) {
        SetLastError(6);  // invalid handle
        return FALSE;
    }
    e->signalled = on;
    // Waiters for different handles share this one signal, so all are woken and each checks its
    // own condition again.
    if (on) queueSignal().notify_all();
    return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return setSignal(event, true); }
BOOL ResetEvent(HANDLE event) { return setSignal(event, false); }

BOOL CloseHandle(HANDLE h) {
    {
        std::lock_guard<std::mutex> g(queueMutex());
        if (syncHandles().table.erase(reinterpret_cast<uintptr_t>(h))) return TRUE;
    }
    // The queue lock is already released when the other kinds of handle are tried.
    if (closeMappingHandle(h)) return TRUE;
    return closePortHandle(h);
}

HANDLE CreateThread(LPVOID, size_t, LPTHREAD_START_ROUTINE fn, LPVOID param, DWORD flags, DWORD* threadId) {
    if (!fn || (flags & CREATE_SUSPENDED)) return nullptr;
    auto t = std::make_shared<Thread>();
    HANDLE h;
    {
        std::lock_guard<std::mutex> g(queueMutex());
        h = syncAddLocked(t);
    }
    std::promise<DWORD> started;
    std::future<DWORD> id = started.get_future();
    // Counted before the thread exists, so runningThreads() includes it even if it has not been
    // scheduled yet.
    ++syncHandles().running;
    // The thread holds its own reference to t and can store its result after the handle is closed.
    std::thread([t, fn, param, started = std::move(started)]() mutable {
        started.set_value(GetCurrentThreadId());
        DWORD code = fn(param);
        {
            std::lock_guard<std::mutex> g(queueMutex());
            // The code is stored before the signal under the same lock, so whoever sees the handle
            // signalled reads the final code.
            t->exitCode = code;
            t->signalled = true;
            queueSignal().notify_all();
        }
        // Counted out after the signal: a waiter just woken may briefly still find this thread in
        // runningThreads().
        --syncHandles().running;
    }).detach();
    // Blocks until the new thread has reported its id; fn may already be running, or done, when
    // CreateThread returns.
    DWORD tid = id.get();
    if (threadId) *threadId = tid;
    return h;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* code) {
    std::lock_guard<std::mutex> g(queueMutex());
    // The plain pointer stays valid because the table owns the object and entries are removed only
    // under this lock.
    auto* t = dynamic_cast<Thread*>(lookupLocked(thread).get());
    if (!t || !code) return FALSE;
    *code = t->exitCode;
    return TRUE;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    {
        std::lock_guard<std::mutex> g(queueMutex());
        auto* t = dynamic_cast<Thread*>(lookupLocked(thread).get());
        if (!t) return FALSE;
        t->priority = priority;
    }
    platform::record("win32", "SetThreadPriority", std::to_string(priority));
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    std::lock_guard<std::mutex> g(queueMutex());
    auto* t = dynamic_cast<Thread*>(lookupLocked(thread).get());
    return t ? t->priority : THREAD_PRIORITY_ERROR_RETURN;
}

namespace platform::threads {
int runningThreads() { return syncHandles().running.load(); }
}  // namespace platform::threads
