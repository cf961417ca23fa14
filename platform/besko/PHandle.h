// A reference-counted handle. Counts change under one process-wide lock and the
// last release deletes the object. The deletion is fixed where the handle is
// made from a pointer (the type complete there), so a handle may be copied and
// released where its type is only declared.
#pragma once
#include <mutex>

namespace besko_detail {
std::mutex& handleLock();
}  // namespace besko_detail

template <class T>
class PHandle {
    struct Block {
        T* p;
        int count;
        void (*destroy)(T*);
    };

public:
    PHandle() = default;
    explicit PHandle(T* p) : b_(p ? new Block{p, 1, [](T* q) { delete q; }} : nullptr) {}
    PHandle(const PHandle& o) : b_(o.b_) { retain(); }
    PHandle(PHandle&& o) noexcept : b_(o.b_) { o.b_ = nullptr; }
    PHandle& operator=(const PHandle& o) {
        if (b_ != o.b_) {
            Block* old = b_;
            b_ = o.b_;
            retain();
            release(old);
        }
        return *this;
    }
    PHandle& operator=(PHandle&& o) noexcept {
        if (this != &o) {
            Block* old = b_;
            b_ = o.b_;
            o.b_ = nullptr;
            release(old);
        }
        return *this;
    }
    ~PHandle() { release(b_); }

    T* get() const { return b_ ? b_->p : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool isNull() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    int useCount() const {
        std::lock_guard<std::mutex> g(besko_detail::handleLock());
        return b_ ? b_->count : 0;
    }
    bool operator==(const PHandle& o) const { return get() == o.get(); }
    bool operator!=(const PHandle& o) const { return get() != o.get(); }

private:
    void retain() {
        if (!b_) return;
        std::lock_guard<std::mutex> g(besko_detail::handleLock());
        ++b_->count;
    }
    static void release(Block* b) {
        if (!b) return;
        bool last;
        {
            std::lock_guard<std::mutex> g(besko_detail::handleLock());
            last = --b->count == 0;
        }
        if (last) {
            b->destroy(b->p);
            delete b;
        }
    }
    Block* b_ = nullptr;
};
