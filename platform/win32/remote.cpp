#include "core/platform.h"
#include "win32/internal.h"
#include "win32/launch.h"
#include "win32/process.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- the per-user runtime folder ----
std::string makeRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    std::string base = (xdg && *xdg) ? std::string(xdg) : std::string("/tmp");
    std::string dir = base + "/brindlemar-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // Only a real folder of ours, closed to others, is trusted.
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return {};
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return {};
    return dir;
}

// Looked up at each use: a process (or a test) may move its session by
// setting XDG_RUNTIME_DIR, and its children follow.
const std::string& folder() {
    thread_local std::string f;
    f = makeRuntimeFolder();
    return f;
}

// ---- wire format: fixed-size little records ----
enum : uint32_t { kFind = 1, kSend = 2, kIsWindow = 3 };
struct Request {
    uint32_t op;
    uint32_t msg;
    uint64_t handle;
    uint64_t wp;
    int64_t lp;
    char cls[128];
    char title[128];
    uint8_t hasCls;
    uint8_t hasTitle;
};
struct Reply {
    int64_t result;
};

bool writeAll(int fd, const void* p, size_t n) {
    auto* c = static_cast<const char*>(p);
    while (n) {
        ssize_t w = ::send(fd, c, n, MSG_NOSIGNAL);
        if (w <= 0) {
            if (w < 0 && errno == EINTR) continue;
            return false;
        }
        c += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* p, size_t n, int timeoutMs) {
    auto* c = static_cast<char*>(p);
    while (n) {
        pollfd pf{fd, POLLIN, 0};
        int r = ::poll(&pf, 1, timeoutMs);
        if (r <= 0) {
            if (r < 0 && errno == EINTR) continue;
            return false;
        }
        ssize_t got = ::recv(fd, c, n, 0);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
        c += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool peerIsUs(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// ---- the server: answers other processes about our windows ----
struct Server {
    int listenFd = -1;
    std::string path;
    std::thread thread;
    std::atomic<bool> stop{false};
    void end() {
        if (listenFd < 0) return;
        stop = true;
        if (thread.joinable()) thread.join();
        ::close(listenFd);
        ::unlink(path.c_str());
        listenFd = -1;
    }
    // A test that left its windows published stops publishing them.
    void resetState() { end(); }
};
Server& server() { return platform::processState<Server>(); }

void serve(int fd) {
    Request rq;
    if (!peerIsUs(fd) || !readAll(fd, &rq, sizeof rq, 5000)) return;
    rq.cls[sizeof rq.cls - 1] = 0;
    rq.title[sizeof rq.title - 1] = 0;
    Reply rp{0};
    switch (rq.op) {
    case kFind: {
        // Local windows only: a remote lookup never recurses.
        HWND h = nullptr;
        for (HWND t : win32impl::allTopLevels()) {
            auto w = win32impl::find(t);
            if (!w || w->destroying) continue;
            if (rq.hasCls && strcasecmp(w->className.c_str(), rq.cls) != 0) continue;
            if (rq.hasTitle && w->text != rq.title) continue;
            h = t;
            break;
        }
        rp.result = static_cast<int64_t>(reinterpret_cast<uintptr_t>(h));
        break;
    }
    case kIsWindow: rp.result = IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(rq.handle))) ? 1 : 0; break;
    case kSend: {
        HWND h = reinterpret_cast<HWND>(static_cast<uintptr_t>(rq.handle));
        // Only parameters that carry no pointers cross processes.
        if (IsWindow(h)) rp.result = SendMessage(h, rq.msg, static_cast<WPARAM>(rq.wp), static_cast<LPARAM>(rq.lp));
        break;
    }
    }
    writeAll(fd, &rp, sizeof rp);
}

void serverLoop() {
    auto& s = server();
    while (!s.stop) {
        pollfd pf{s.listenFd, POLLIN, 0};
        if (::poll(&pf, 1, 100) <= 0) continue;
        int fd = ::accept(s.listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        serve(fd);
        ::close(fd);
    }
}

int connectTo(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) {
        ::close(fd);
        return -1;
    }
    std::strcpy(addr.sun_path, path.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peerIsUs(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ask(const std::string& path, const Request& rq, Reply& rp, int timeoutMs) {
    int fd = connectTo(path);
    if (fd < 0) return false;
    bool ok = writeAll(fd, &rq, sizeof rq) && readAll(fd, &rp, sizeof rp, timeoutMs);
    ::close(fd);
    return ok;
}

// ---- proxies: local handles that stand for another process's windows ----
struct Proxy {
    std::string path;
    uint64_t handle;
};
struct Proxies {
    std::mutex m;
    std::map<uintptr_t, Proxy> byHandle;
    // Proxy handles live in their own range, never given to local windows,
    // and are never reused, not even after a test reset.
    uintptr_t next = 0x7F000000;
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        byHandle.clear();
    }
};
Proxies& proxies() { return platform::processState<Proxies>(); }

// The command line a test sets in place of the process's own.
struct CommandLine {
    std::string text;
    bool set = false;
};
CommandLine& commandLineOverride() { return platform::processState<CommandLine>(); }

}  // namespace

namespace win32impl {
HWND findRemoteWindow(LPCSTR className, LPCSTR windowName) {
    const std::string& dir = folder();
    if (dir.empty()) return nullptr;
    DIR* d = opendir(dir.c_str());
    if (!d) return nullptr;
    std::string own = "proc-" + std::to_string(getpid()) + ".sock";
    std::vector<std::string> socks;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.rfind("proc-", 0) == 0 && n.size() > 5 && n.substr(n.size() - 5) == ".sock" && n != own)
            socks.push_back(dir + "/" + n);
    }
    closedir(d);
    Request rq{};
    rq.op = kFind;
    if (className) {
        std::strncpy(rq.cls, className, sizeof rq.cls - 1);
        rq.hasCls = 1;
    }
    if (windowName) {
        std::strncpy(rq.title, windowName, sizeof rq.title - 1);
        rq.hasTitle = 1;
    }
    for (auto& p : socks) {
        Reply rp{0};
        if (!ask(p, rq, rp, 2000)) {
            // A socket nobody answers on is left over from a process that ended.
            struct stat st;
            if (connectTo(p) < 0 && lstat(p.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(p.c_str());
            continue;
        }
        if (!rp.result) continue;
        auto& all = proxies();
        std::lock_guard<std::mutex> g(all.m);
        uintptr_t h = all.next++;
        all.byHandle[h] = Proxy{p, static_cast<uint64_t>(rp.result)};
        return reinterpret_cast<HWND>(h);
    }
    return nullptr;
}

bool isRemoteHandle(HWND h) {
    auto& all = proxies();
    std::lock_guard<std::mutex> g(all.m);
    return all.byHandle.count(reinterpret_cast<uintptr_t>(h)) != 0;
}

bool sendRemote(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    Proxy p;
    {
        auto& all = proxies();
        std::lock_guard<std::mutex> g(all.m);
        auto it = all.byHandle.find(reinterpret_cast<uintptr_t>(h));
        if (it == all.byHandle.end()) return false;
        p = it->second;
    }
    Request rq{};
    rq.op = kSend;
    rq.msg = msg;
    rq.handle = p.handle;
    rq.wp = wp;
    rq.lp = lp;
    Reply rp{0};
    // A running instance that does not answer keeps the sender waiting, as a
    // synchronous send does; a bound keeps a dead one from hanging it forever.
    if (!ask(p.path, rq, rp, 60000)) return false;
    result = static_cast<LRESULT>(rp.result);
    return true;
}
}  // namespace win32impl

namespace platform::remote {

const char* runtimeFolder() { return folder().c_str(); }

bool publishWindows() {
    auto& s = server();
    if (s.listenFd >= 0) return true;
    if (folder().empty()) return false;
    s.path = folder() + "/proc-" + std::to_string(getpid()) + ".sock";
    ::unlink(s.path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (s.path.size() >= sizeof addr.sun_path) {
        ::close(fd);
        return false;
    }
    std::strcpy(addr.sun_path, s.path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(s.path.c_str(), 0600);
    s.listenFd = fd;
    s.stop = false;
    s.thread = std::thread(serverLoop);
    return true;
}

void stopPublishing() { server().end(); }

void setCommandLine(const char* text) {
    commandLineOverride().text = text ? text : "";
    commandLineOverride().set = text != nullptr;
}

}  // namespace platform::remote

// ---- the command line ----
LPCSTR GetCommandLine() {
    // The answer stays valid until the next call.
    thread_local std::string line;
    if (commandLineOverride().set) return commandLineOverride().text.c_str();
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    line.clear();
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        std::string arg = all.substr(start, end - start);
        if (!line.empty()) line += ' ';
        line += arg.find(' ') != std::string::npos ? "\"" + arg + "\"" : arg;
        start = end + 1;
    }
    return line.c_str();
}

// ---- named file mappings ----
namespace {
struct Mapping {
    int fd;
    size_t size;
    std::string name;
    bool owner;
};
// The views mapped and their sizes. A view belongs to whoever mapped it,
// across a test reset too.
struct Views {
    std::map<void*, size_t> sizes;
    void resetState() {}
};
std::map<void*, size_t>& views() { return platform::processState<Views>().sizes; }

// A per-session object name: the user and the runtime folder (the logon
// session's name space), then the mapping's name with its slashes replaced.
std::string shmName(LPCSTR name) {
    std::string n = name ? name : "";
    for (auto& c : n)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    size_t session = std::hash<std::string>{}(folder());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08zx", session & 0xFFFFFFFFu);
    return "/brindlemar-" + std::to_string(getuid()) + "-" + buf + "-" + n;
}
}  // namespace

HANDLE CreateFileMapping(HANDLE file, void*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name) {
    if (file != INVALID_HANDLE_VALUE || sizeHigh != 0 || sizeLow == 0 || !name) {
        SetLastError(87);
        return nullptr;
    }
    std::string n = shmName(name);
    int fd = shm_open(n.c_str(), O_CREAT | O_RDWR, 0600);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != getuid()) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    bool existed = st.st_size > 0;
    if (static_cast<size_t>(st.st_size) < sizeLow && ftruncate(fd, sizeLow) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    (void)protect;
    SetLastError(existed ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : 0u);
    return new Mapping{fd, sizeLow, n, !existed};
}

HANDLE OpenFileMapping(DWORD, BOOL, LPCSTR name) {
    if (!name) return nullptr;
    std::string n = shmName(name);
    int fd = shm_open(n.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    struct stat st;
    // Only a mapping of our own user is read.
    if (fstat(fd, &st) != 0 || st.st_uid != getuid()) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return new Mapping{fd, static_cast<size_t>(st.st_size), n, false};
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD, DWORD, size_t bytes) {
    auto* m = static_cast<Mapping*>(mapping);
    if (!m || mapping == INVALID_HANDLE_VALUE) return nullptr;
    if (bytes == 0) bytes = m->size;
    // A view is read within the object's size.
    if (bytes > m->size) return nullptr;
    int prot = (access & FILE_MAP_WRITE) ? PROT_READ | PROT_WRITE : PROT_READ;
    void* p = mmap(nullptr, bytes, prot, MAP_SHARED, m->fd, 0);
    if (p == MAP_FAILED) return nullptr;
    views()[p] = bytes;
    return p;
}

BOOL UnmapViewOfFile(const void* view) {
    auto it = views().find(const_cast<void*>(view));
    if (it == views().end()) return FALSE;
    munmap(it->first, it->second);
    views().erase(it);
    return TRUE;
}

BOOL CloseHandle(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return FALSE;
    if (platform::launcher::closeHandle(h)) return TRUE;
    auto* m = static_cast<Mapping*>(h);
    ::close(m->fd);
    // The section lives only while its creator holds it.
    if (m->owner) shm_unlink(m->name.c_str());
    delete m;
    return TRUE;
}
