/*
 * Builds each named mutex from two layers: an owner and hold count settle which thread of this
 * process goes ahead, and flock on one file per name settles it between processes. CreateMutex
 * finds or makes the entry in a process-wide table, and the entry's address is the handle that
 * wait and ReleaseMutex look up again. wait wins the thread layer first, then the file; the last
 * ReleaseMutex drops both. The table's lock is let go before an entry's own lock is taken.
 */
#include "win32/mutex.h"
#include "core/platform.h"
#include "win32/process.h"
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

struct NamedMutex {
    ~NamedMutex() {
        if (fd >= 0) ::close(fd);
    }
    std::string path;
    pid_t pid = 0;  // the process whose open file fd is: a forked child opens its own
    int fd = -1;
    // Guards holds and owner. The file lock is polled without it, as the reservation in holds
    // keeps the other threads waiting.
    std::mutex m;
    std::condition_variable released;
    std::thread::id owner;
    int holds = 0;
};

// Mutexes live for the process, as their handles are never reused.
struct MutexTable {
    std::map<std::string, std::unique_ptr<NamedMutex>> byName;
};
using Mutexes = platform::Guarded<MutexTable>;

std::string lockFileName(const std::string& name) {
    static const char* hex = "0123456789abcdef";
    std::string file = "mutex-";
    // Slashes cannot reach the path: "a/b" gives "mutex-a%2fb". A percent sign is itself encoded,
    // as %25, so it cannot pass for an escape.
    for (unsigned char c : name) {
        if (isalnum(c) || c == '-' || c == '_')
            file += static_cast<char>(c);
        else
            file += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return file.substr(0, 250);
}

NamedMutex* fromHandle(HANDLE h) {
    auto& all = platform::processState<Mutexes>();
    std::lock_guard<std::mutex> g(all.m);
    // Only addresses are compared, so an unknown handle is never dereferenced.
    for (auto& [name, mx] : all.byName)
        if (mx.get() == h) return mx.get();
    return nullptr;
}

}  // namespace

HANDLE CreateMutex(void*, BOOL initialOwner, LPCSTR name) {
    std::string key = name ? name : "";
    auto& all = platform::processState<Mutexes>();
    NamedMutex* mx = nullptr;
    {
        std::lock_guard<std::mutex> g(all.m);
        auto& slot = all.byName[key];
        if (!slot) {
            std::string path = std::string(platform::remote::runtimeFolder()) + "/" + lockFileName(key);
            int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                // The lookup above inserted an empty entry; slot dangles once it is erased, hence
                // the immediate return.
                all.byName.erase(key);
                return nullptr;
            }
            slot = std::make_unique<NamedMutex>();
            slot->fd = fd;
            slot->path = path;
            slot->pid = ::getpid();
        }
        mx = slot.get();
    }
    // Called after the table's lock is released, because wait takes that lock again through
    // fromHandle and would deadlock.
    if (initialOwner) platform::mutexes::wait(mx, 0xFFFFFFFFu);
    return mx;
}

BOOL ReleaseMutex(HANDLE h) {
    NamedMutex* mx = fromHandle(h);
    if (!mx) return FALSE;
    std::lock_guard<std::mutex> g(mx->m);
    if (mx->holds == 0 || mx->owner != std::this_thread::get_id()) return FALSE;
    // The file is unlocked while m is still held: the threads share fd, so a later unlock could
    // drop the next owner's lock.
    if (--mx->holds == 0) {
        ::flock(mx->fd, LOCK_UN);
        mx->owner = std::thread::id();
        mx->released.notify_one();
    }
    return TRUE;
}

DWORD platform::mutexes::wait(HANDLE h, DWORD ms) {
    NamedMutex* mx = fromHandle(h);
    if (!mx) return 0xFFFFFFFFu;
    using Clock = std::chrono::steady_clock;
    const bool forever = ms == 0xFFFFFFFFu;
    // One deadline covers both the wait for threads and the wait for the file.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : ms);
    std::unique_lock<std::mutex> lock(mx->m);
    if (mx->pid != ::getpid()) {
        // A forked child shares its parent's open file and so its lock.
        ::close(mx->fd);
        mx->fd = ::open(mx->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        mx->pid = ::getpid();
        mx->holds = 0;
        if (mx->fd < 0) return 0xFFFFFFFFu;
    }
    if (mx->holds > 0 && mx->owner == std::this_thread::get_id()) {
        ++mx->holds;
        return 0;
    }
    // First the other threads of this process, then the other processes.
    while (mx->holds > 0) {
        if (forever)
            mx->released.wait(lock);
        else if (mx->released.wait_until(lock, deadline) == std::cv_status::timeout && mx->holds > 0)
            return 0x102;
    }
    mx->holds = 1;  // reserved while the file lock is sought
    mx->owner = std::this_thread::get_id();
    lock.unlock();
    bool busy = true;
    // flock has no time limit, so it is polled. The deadline is checked after a try, so ms = 0
    // still makes one.
    for (;;) {
        if (::flock(mx->fd, LOCK_EX | LOCK_NB) == 0) return 0;
        busy = errno == EWOULDBLOCK || errno == EINTR;
        if (!busy || (!forever && Clock::now() >= deadline)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Gives the reservation back and wakes a thread that can try for itself.
    lock.lock();
    mx->holds = 0;
    mx->owner = std::thread::id();
    mx->released.notify_one();
    return busy ? 0x102 : 0xFFFFFFFFu;
}
