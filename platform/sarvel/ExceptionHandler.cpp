#include "sarvel/ExceptionHandler.h"
#include "core/platform.h"
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The handler that a failure reaches, and the stack it runs on. Made before
// any handler is installed, so the signal handler only reads it.
constexpr int kMaxFrames = 64;
constexpr int kPathSize = 512;
struct Frame {
    ExceptionHandler* current = nullptr;
    char altStack[64 * 1024];
    // Where each frame of a failure lies: its file and that file's base.
    char framePaths[kMaxFrames][kPathSize];
    uintptr_t frameBases[kMaxFrames];
    void resetState() { current = nullptr; }
};
Frame& frame() { return platform::processState<Frame>(); }

void writeStr(int fd, const char* s) {
    if (fd < 0 || !s) return;
    ssize_t r = ::write(fd, s, std::strlen(s));
    (void)r;
}
void writeNum(int fd, long v) {
    char buf[32];
    int i = 30;
    buf[31] = 0;
    bool neg = v < 0;
    unsigned long u = neg ? static_cast<unsigned long>(-v) : static_cast<unsigned long>(v);
    do {
        buf[i--] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && i > 0);
    if (neg) buf[i--] = '-';
    writeStr(fd, buf + i + 1);
}
void writeHex(int fd, uintptr_t v) {
    char buf[2 + 2 * sizeof v + 1];
    char* p = buf + sizeof buf - 1;
    *p = 0;
    do {
        *--p = "0123456789abcdef"[v & 15];
        v >>= 4;
    } while (v);
    *--p = 'x';
    *--p = '0';
    writeStr(fd, p);
}
uintptr_t parseHex(const char*& s) {
    uintptr_t v = 0;
    for (;; ++s) {
        const char c = *s;
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + static_cast<uintptr_t>(c - 'a' + 10);
        else
            return v;
    }
}

// Finds the file and base of each frame from the process's own map of
// mappings. Looking symbols up through the loader would take its lock,
// which a thread interrupted in the middle of loading a library holds for
// ever; reading the map takes no lock. A file's base is the start of its
// mapping at offset 0, so a frame's offset is what a symbolizer wants.
void locateFrames(void* const* frames, int n) {
    Frame& f = frame();
    for (int i = 0; i < n; ++i) {
        f.framePaths[i][0] = 0;
        f.frameBases[i] = 0;
    }
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char chunk[4096];
    char line[1024];
    size_t used = 0;
    uintptr_t base = 0;
    char basePath[kPathSize] = {};
    auto takeLine = [&] {
        line[used] = 0;
        // "start-end perms offset dev inode path"
        const char* s = line;
        const uintptr_t start = parseHex(s);
        if (*s++ != '-') return;
        const uintptr_t end = parseHex(s);
        while (*s == ' ') ++s;
        const bool executable = s[0] && s[1] && s[2] == 'x';
        while (*s && *s != ' ') ++s;
        while (*s == ' ') ++s;
        const uintptr_t offset = parseHex(s);
        for (int field = 0; field < 2; ++field) {  // device and inode
            while (*s == ' ') ++s;
            while (*s && *s != ' ') ++s;
        }
        while (*s == ' ') ++s;
        if (*s != '/') return;
        if (std::strncmp(basePath, s, sizeof basePath) != 0 || offset == 0) {
            base = start - offset;
            std::strncpy(basePath, s, sizeof basePath - 1);
        }
        if (!executable) return;
        for (int i = 0; i < n; ++i) {
            const auto a = reinterpret_cast<uintptr_t>(frames[i]);
            if (a >= start && a < end) {
                std::strncpy(f.framePaths[i], s, kPathSize - 1);
                f.framePaths[i][kPathSize - 1] = 0;
                f.frameBases[i] = base;
            }
        }
    };
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        for (ssize_t k = 0; k < got; ++k) {
            if (chunk[k] == '\n') {
                takeLine();
                used = 0;
            } else if (used < sizeof line - 1) {
                line[used++] = chunk[k];
            }
        }
    }
    ::close(fd);
}
}  // namespace

ExceptionHandler::ExceptionHandler() : previous_(frame().current) { frame().current = this; }

ExceptionHandler::~ExceptionHandler() {
    uninstall();
    // The handler made before this one answers failures again.
    if (frame().current == this) frame().current = previous_;
}

ExceptionHandler* ExceptionHandler::current() { return frame().current; }

void ExceptionHandler::setStackLogPath(const char* path) {
    std::strncpy(stackLog_, path ? path : "", sizeof stackLog_ - 1);
}

void ExceptionHandler::setAgentPath(const char* path) { std::strncpy(agent_, path ? path : "", sizeof agent_ - 1); }

bool ExceptionHandler::install() {
    stack_t ss{};
    ss.ss_sp = frame().altStack;
    ss.ss_size = sizeof frame().altStack;
    if (sigaltstack(&ss, nullptr) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = &ExceptionHandler::onSignal;
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaction(s, &sa, nullptr);
    // Make sure backtrace's library is loaded before it is needed in a handler.
    void* warm[1];
    backtrace(warm, 1);
    installed_ = true;
    return true;
}

void ExceptionHandler::uninstall() {
    if (!installed_) return;
    installed_ = false;
    // An earlier handler that is still installed keeps the signals.
    if (previous_ && previous_->installed_) return;
    for (int s : kSignals) signal(s, SIG_DFL);
}

void ExceptionHandler::writeException(FILE* f, int sig) const {
    if (!f) return;
    fflush(f);
    writeException(fileno(f), sig);
}

void ExceptionHandler::writeException(int fd, int sig) const {
    if (fd < 0) return;
    writeStr(fd, "Product ");
    writeNum(fd, productId_);
    writeStr(fd, ", version ");
    writeNum(fd, version_);
    writeStr(fd, "\nSignal ");
    writeNum(fd, sig);
    writeStr(fd, "\nStack:\n");
    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    locateFrames(frames, n);
    // One line a frame: "file(+offset) [address]", or the address alone.
    for (int i = 0; i < n; ++i) {
        const auto a = reinterpret_cast<uintptr_t>(frames[i]);
        if (frame().framePaths[i][0]) {
            writeStr(fd, frame().framePaths[i]);
            writeStr(fd, "(+");
            writeHex(fd, a - frame().frameBases[i]);
            writeStr(fd, ") ");
        }
        writeStr(fd, "[");
        writeHex(fd, a);
        writeStr(fd, "]\n");
    }
}

void ExceptionHandler::onSignal(int sig) {
    ExceptionHandler* h = frame().current;
    if (h) {
        // An older log is replaced. Only calls that are safe in a signal
        // handler are made from here on.
        // Without a stack log the report goes to standard error.
        int fd = h->stackLog_[0] ? ::open(h->stackLog_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : 2;
        h->setProductId(2);
        h->setVersion(4155);
        h->writeException(fd, sig);
        if (fd > 2) ::close(fd);
        if (h->agent_[0]) {
            // The agent gets its own path as its only argument; nobody waits.
            char* argv[] = {h->agent_, nullptr};
            pid_t pid;
            posix_spawn(&pid, h->agent_, nullptr, nullptr, argv, environ);
        }
    }
    _exit(128 + sig);
}
