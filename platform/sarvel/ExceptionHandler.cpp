#include "sarvel/ExceptionHandler.h"
#include "core/platform.h"
#include <csignal>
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
struct Frame {
    ExceptionHandler* current = nullptr;
    char altStack[64 * 1024];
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
    void* frames[64];
    int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, fd);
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
