#include "core/platform.h"
#include "win32/internal.h"
#include "win32/launch.h"
#include "win32/process.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <poll.h>
#include <pwd.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::remote::RemoteAccess;
using platform::remote::WireReply;
using platform::remote::WireRequest;

namespace {

using Clock = std::chrono::steady_clock;

// ---- the per-user runtime folder ----

// A private folder of this user: made with mode 0700 when missing; one that
// exists must be a real folder (not a link) of this user, and is closed to
// others before use.
bool privateFolder(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

// The user's cache folder, made when missing.
std::string cacheFolder() {
    std::string base;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/') {
            passwd* pw = getpwuid(geteuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || *home != '/') return {};
        base = std::string(home) + "/.cache";
    }
    if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return base;
}

std::string makeRuntimeFolder() {
    const std::string name = "/brindlemar-" + std::to_string(geteuid());
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (xdg && *xdg) ? std::string(xdg) : (tmp && *tmp) ? std::string(tmp) : std::string("/tmp");
    if (privateFolder(base + name)) return base + name;
    // Someone else holds the name in a shared folder: one of the user's own.
    std::string cache = cacheFolder();
    if (!cache.empty() && privateFolder(cache + name)) return cache + name;
    return {};
}

// Looked up at each use: a process (or a test) may move its session by
// setting XDG_RUNTIME_DIR, and its children follow.
const std::string& remoteFolder() {
    thread_local std::string f;
    f = makeRuntimeFolder();
    return f;
}

// ---- the wire ----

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
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

// A reply that cannot wait: the socket was just read, so its buffer has room.
void replyAndClose(int fd, LRESULT result, uint32_t status = platform::remote::kAnswered) {
    WireReply rp{static_cast<int64_t>(result), status};
    (void)!::send(fd, &rp, sizeof rp, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
}

// ---- the server: answers other processes about our windows ----

// A request must be whole within this time of the connection, or it is
// dropped; at most this many clients are served at once.
constexpr auto kRequestDeadline = std::chrono::seconds(1);
constexpr size_t kMaxClients = 32;

struct Server {
    int listenFd = -1;
    int wake[2] = {-1, -1};
    std::string path;
    RemoteAccess access;
    std::thread thread;
    std::atomic<bool> stop{false};
    void end() {
        if (listenFd < 0) return;
        stop = true;
        (void)!::write(wake[1], "x", 1);
        if (thread.joinable()) thread.join();
        ::close(listenFd);
        ::close(wake[0]);
        ::close(wake[1]);
        ::unlink(path.c_str());
        listenFd = -1;
    }
    // A test that left its windows published stops publishing them.
    void resetState() { end(); }
};
Server& server() { return platform::processState<Server>(); }

bool allowedClass(const RemoteAccess& access, const std::string& cls) {
    for (auto& c : access.classes)
        if (strcasecmp(c.c_str(), cls.c_str()) == 0) return true;
    return false;
}

// A live top-level window of this process, of a class the access lists,
// matching the request's class and title where it gives them.
HWND findPublished(const RemoteAccess& access, const WireRequest* rq, HWND only) {
    for (HWND t : win32impl::allTopLevels()) {
        if (only && t != only) continue;
        auto w = win32impl::find(t);
        if (!w || w->destroying || !allowedClass(access, w->className)) continue;
        if (rq && rq->hasCls && strcasecmp(w->className.c_str(), rq->cls) != 0) continue;
        if (rq && rq->hasTitle && w->text != rq->title) continue;
        return t;
    }
    return nullptr;
}

// Answers one whole request; the connection is closed, at once or when the
// sent message has run on its window's thread.
void remoteAnswer(int fd, const WireRequest& rq, const RemoteAccess& access) {
    switch (platform::remote::judge(rq, access)) {
    case platform::remote::Verdict::Find: {
        HWND h = findPublished(access, &rq, nullptr);
        replyAndClose(fd, static_cast<LRESULT>(reinterpret_cast<uintptr_t>(h)));
        return;
    }
    case platform::remote::Verdict::Send: {
        HWND h = findPublished(access, nullptr, reinterpret_cast<HWND>(static_cast<uintptr_t>(rq.handle)));
        // Never waited for here: the window's thread runs it when it pumps,
        // and this thread goes on serving.
        if (h && win32impl::sendMessageAsync(h, rq.msg, 0, 0, [fd](LRESULT r) { replyAndClose(fd, r); })) return;
        break;
    }
    case platform::remote::Verdict::Refuse: break;
    }
    replyAndClose(fd, 0, platform::remote::kRefused);
}

struct Client {
    int fd;
    platform::remote::RequestReader reader;
    Clock::time_point deadline;
};

void serverLoop(Server* s) {
    std::vector<Client> clients;
    while (!s->stop) {
        std::vector<pollfd> fds{{s->listenFd, POLLIN, 0}, {s->wake[0], POLLIN, 0}};
        int timeoutMs = -1;
        auto now = Clock::now();
        for (auto& c : clients) {
            fds.push_back({c.fd, POLLIN, 0});
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now).count() + 1;
            if (timeoutMs < 0 || left < timeoutMs) timeoutMs = static_cast<int>(left < 0 ? 0 : left);
        }
        if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) break;
        if (s->stop) break;
        now = Clock::now();
        // Served first, then dropped when closed or late; new clients last.
        std::vector<Client> kept;
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& c = clients[i];
            bool drop = false;
            if (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[sizeof(WireRequest)];
                ssize_t got = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
                if (got > 0) {
                    c.reader.feed(buf, static_cast<size_t>(got));
                    if (c.reader.complete()) {
                        remoteAnswer(c.fd, c.reader.request(), s->access);
                        continue;
                    }
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    drop = true;
                }
            }
            if (drop || now >= c.deadline) {
                ::close(c.fd);
                continue;
            }
            kept.push_back(c);
        }
        clients.swap(kept);
        if (fds[1].revents & POLLIN) {
            char buf[16];
            (void)!::read(s->wake[0], buf, sizeof buf);
        }
        if (fds[0].revents & POLLIN) {
            for (;;) {
                int fd = ::accept4(s->listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                if (!peerIsUs(fd) || clients.size() >= kMaxClients) {
                    ::close(fd);
                    continue;
                }
                clients.push_back({fd, {}, Clock::now() + kRequestDeadline});
            }
        }
    }
    for (auto& c : clients) ::close(c.fd);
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

bool remoteAsk(const std::string& path, const WireRequest& rq, WireReply& rp, int timeoutMs) {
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

// ---- locks and the election ----

// The lock file of that name in the runtime folder, opened; -1 when it is
// not a regular file of this user.
int openLockFile(const char* name) {
    const std::string& dir = remoteFolder();
    if (dir.empty() || !name) return -1;
    std::string path = dir + "/" + name + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The election lock, held for the process's life once won. Children never
// inherit it (close-on-exec).
struct Election {
    int fd = -1;
    bool claimed = false;
    void resetState() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        claimed = false;
    }
};
Election& election() { return platform::processState<Election>(); }

bool tryElection() {
    auto& e = election();
    if (e.fd >= 0) return true;
    int fd = openLockFile("instance");
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    e.fd = fd;
    return true;
}

// ---- names of shared objects ----

// The session's secret: random, kept in the private runtime folder, so that
// no one outside it can tell the names of its shared objects in advance.
std::string sessionToken(const std::string& dir) {
    const std::string path = dir + "/session";
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            char buf[33] = {};
            struct stat st;
            bool ours = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
            ssize_t n = ours ? ::read(fd, buf, 32) : -1;
            ::close(fd);
            if (n == 32) return std::string(buf, 32);
            if (!ours) return {};
        }
        // Made whole beside it, then linked in: whoever starts first sets it,
        // and no one reads half of it.
        char token[33];
        std::random_device rd;
        for (int i = 0; i < 32; i += 8) std::snprintf(token + i, 9, "%08x", rd());
        std::string temp = path + "." + std::to_string(getpid());
        int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) return {};
        bool written = ::write(out, token, 32) == 32;
        ::close(out);
        if (written) (void)!::link(temp.c_str(), path.c_str());
        ::unlink(temp.c_str());
    }
    return {};
}

struct Tokens {
    std::mutex m;
    std::map<std::string, std::string> byFolder;
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        byFolder.clear();
    }
};

}  // namespace

// ---- the request reader ----

size_t platform::remote::RequestReader::feed(const char* data, size_t size) {
    size_t take = std::min(size, sizeof request_ - got_);
    std::memcpy(reinterpret_cast<char*>(&request_) + got_, data, take);
    got_ += take;
    if (complete()) {
        request_.cls[sizeof request_.cls - 1] = 0;
        request_.title[sizeof request_.title - 1] = 0;
    }
    return take;
}

platform::remote::Verdict platform::remote::judge(const WireRequest& rq, const RemoteAccess& access) {
    if (rq.op == kFindRequest) {
        if (!rq.hasCls || strnlen(rq.cls, sizeof rq.cls) == sizeof rq.cls) return Verdict::Refuse;
        return allowedClass(access, rq.cls) ? Verdict::Find : Verdict::Refuse;
    }
    if (rq.op == kSendRequest) {
        // Both parameters 0: whatever the message, nothing that could be a
        // pointer, a handle or a size reaches a window procedure.
        if (rq.wp != 0 || rq.lp != 0) return Verdict::Refuse;
        for (UINT m : access.messages)
            if (m == rq.msg) return Verdict::Send;
    }
    return Verdict::Refuse;
}

namespace win32impl {
HWND findRemoteWindow(LPCSTR className, LPCSTR windowName) {
    const std::string& dir = remoteFolder();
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
    WireRequest rq{};
    rq.op = platform::remote::kFindRequest;
    if (className) {
        std::strncpy(rq.cls, className, sizeof rq.cls - 1);
        rq.hasCls = 1;
    }
    if (windowName) {
        std::strncpy(rq.title, windowName, sizeof rq.title - 1);
        rq.hasTitle = 1;
    }
    for (auto& p : socks) {
        WireReply rp{0, 0};
        if (!remoteAsk(p, rq, rp, 2000)) {
            // A socket nobody answers on is left over from a process that ended.
            struct stat st;
            int fd = connectTo(p);
            if (fd >= 0)
                ::close(fd);
            else if (lstat(p.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
                ::unlink(p.c_str());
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
    WireRequest rq{};
    rq.op = platform::remote::kSendRequest;
    rq.msg = msg;
    rq.handle = p.handle;
    rq.wp = wp;
    rq.lp = lp;
    WireReply rp{0, 0};
    // A running instance that does not answer keeps the sender waiting, as a
    // synchronous send does; a bound keeps a dead one from hanging it forever.
    if (!remoteAsk(p.path, rq, rp, 60000)) {
        SetLastError(ERROR_TIMEOUT);
        return false;
    }
    if (rp.status != platform::remote::kAnswered) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    SetLastError(0);
    result = static_cast<LRESULT>(rp.result);
    return true;
}
}  // namespace win32impl

namespace platform::remote {

const char* runtimeFolder() { return remoteFolder().c_str(); }

bool publishWindows(const RemoteAccess& access) {
    auto& s = server();
    if (s.listenFd >= 0) return true;
    if (remoteFolder().empty()) return false;
    s.path = remoteFolder() + "/proc-" + std::to_string(getpid()) + ".sock";
    ::unlink(s.path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (s.path.size() >= sizeof addr.sun_path) {
        ::close(fd);
        return false;
    }
    std::strcpy(addr.sun_path, s.path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::pipe2(s.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(fd);
        ::unlink(s.path.c_str());
        return false;
    }
    ::chmod(s.path.c_str(), 0600);
    s.access = access;
    s.listenFd = fd;
    s.stop = false;
    s.thread = std::thread(serverLoop, &s);
    return true;
}

void stopPublishing() { server().end(); }

UserLock::UserLock(const char* name, int timeoutMs) {
    int fd = openLockFile(name);
    if (fd < 0) return;
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (Clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
}

UserLock::~UserLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool claimFirstInstance() {
    election().claimed = true;
    // Without a runtime folder there is no one to hand over to.
    if (remoteFolder().empty()) return true;
    return tryElection();
}

HWND findFirstInstanceWindow(LPCSTR className, int timeoutMs, bool* timedOut) {
    if (timedOut) *timedOut = false;
    if (!election().claimed) return FindWindow(className, nullptr);
    auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (remoteFolder().empty() || tryElection()) return nullptr;
        if (HWND h = FindWindow(className, nullptr)) return h;
        if (Clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (timedOut) *timedOut = true;
    return nullptr;
}

std::string sharedObjectName(const char* name) {
    std::string n = name ? name : "";
    for (auto& c : n)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    const std::string dir = remoteFolder();
    std::string token;
    if (!dir.empty()) {
        auto& tokens = platform::processState<Tokens>();
        std::lock_guard<std::mutex> g(tokens.m);
        std::string& t = tokens.byFolder[dir];
        if (t.empty()) t = sessionToken(dir);
        token = t;
    }
    // Without a private folder there is no secret: the name is left to the
    // exclusive creation and the owner check.
    if (token.empty()) token = "nosession";
    return "/brindlemar-" + std::to_string(geteuid()) + "-" + token + "-" + n;
}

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
// The mapping handles open in this process: CloseHandle's other handles
// (events, threads) are not mappings.
struct LiveMappings {
    std::mutex m;
    std::set<void*> handles;
    void resetState() {}  // a mapping stays open until its holder closes it
};
HANDLE remoteKeep(Mapping* m) {
    auto& l = platform::processState<LiveMappings>();
    std::lock_guard<std::mutex> g(l.m);
    l.handles.insert(m);
    return m;
}

std::string shmName(LPCSTR name) { return platform::remote::sharedObjectName(name); }
}  // namespace

HANDLE CreateFileMapping(HANDLE file, void*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name) {
    if (file != INVALID_HANDLE_VALUE || sizeHigh != 0 || sizeLow == 0 || !name) {
        SetLastError(87);
        return nullptr;
    }
    std::string n = shmName(name);
    // Made exclusively, closed to others; a name that exists already is
    // opened only when it is this user's own.
    int fd = shm_open(n.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    bool existed = fd < 0 && errno == EEXIST;
    if (existed) fd = shm_open(n.c_str(), O_RDWR, 0);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (static_cast<size_t>(st.st_size) < sizeLow && ftruncate(fd, sizeLow) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    (void)protect;
    SetLastError(existed ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : 0u);
    return remoteKeep(new Mapping{fd, sizeLow, n, !existed});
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
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid()) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return remoteKeep(new Mapping{fd, static_cast<size_t>(st.st_size), n, false});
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

BOOL win32impl::closeMappingHandle(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return FALSE;
    if (platform::launcher::closeHandle(h)) return TRUE;
    {
        auto& l = platform::processState<LiveMappings>();
        std::lock_guard<std::mutex> g(l.m);
        if (!l.handles.erase(h)) return FALSE;
    }
    auto* m = static_cast<Mapping*>(h);
    ::close(m->fd);
    // The section lives only while its creator holds it.
    if (m->owner) shm_unlink(m->name.c_str());
    delete m;
    return TRUE;
}
