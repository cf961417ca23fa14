#include "core/platform.h"
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace detail {
std::atomic<bool> gRecording{false};
}  // namespace detail

namespace {
struct Core {
    std::mutex logMutex;
    std::vector<Call> log;
    std::recursive_mutex hookMutex;
    // Every process state and how it returns to its first state, in the
    // order they were made.
    std::vector<std::pair<void*, void (*)(void*)>> states;
    std::vector<std::function<std::vector<std::string>()>> checks;
    FatalExit fatalExit;
    std::map<std::string, void*> named;
    std::map<void*, void*> local;
};
// Never destroyed: process-wide objects outlive static destruction.
Core& core() {
    static Core& c = *new Core;
    return c;
}

// A program that a test starts as a process of its own can show what it
// did: when PLATFORM_CALL_LOG names a file, it records from the start and
// appends each call there as one line, "pid<TAB>library<TAB>op<TAB>args",
// instead of keeping it.
struct CallFile {
    int fd = -1;
    CallFile() {
        const char* path = std::getenv("PLATFORM_CALL_LOG");
        if (!path || !*path) return;
        fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) detail::gRecording.store(true, std::memory_order_relaxed);
    }
};
const CallFile& callFile() {
    static const CallFile& f = *new CallFile;
    return f;
}
// Made while the program loads, so that it records from the start.
[[maybe_unused]] const CallFile& gCallFileAtLoad = callFile();
}  // namespace

void setRecording(bool on) { detail::gRecording.store(on, std::memory_order_relaxed); }

void detail::appendCall(std::string_view library, std::string_view op, std::string args) {
    if (int fd = callFile().fd; fd >= 0) {
        std::string line = std::to_string(::getpid()) + "\t" + std::string(library) + "\t" + std::string(op) + "\t";
        for (char ch : args) line += ch == '\n' ? ' ' : ch;
        line += '\n';
        // One write per line: lines of processes sharing the file never mix.
        (void)!::write(fd, line.data(), line.size());
        return;
    }
    Core& c = core();
    std::lock_guard<std::mutex> g(c.logMutex);
    c.log.push_back({std::string(library), std::string(op), std::move(args)});
}

std::vector<Call>& callLog() { return core().log; }

int countCalls(const std::string& library, const std::string& op, const std::string& args) {
    Core& c = core();
    std::lock_guard<std::mutex> g(c.logMutex);
    int n = 0;
    for (auto& call : c.log)
        if (call.library == library && call.op == op && (args.empty() || call.args == args)) ++n;
    return n;
}

void resetForTests() {
    Core& c = core();
    // By index: a reset may make a process-wide object that registers its own.
    for (size_t i = 0;; ++i) {
        std::pair<void*, void (*)(void*)> state;
        {
            std::lock_guard<std::recursive_mutex> g(c.hookMutex);
            if (i >= c.states.size()) break;
            state = c.states[i];
        }
        state.second(state.first);
    }
    // Last: a reset (a window destroyed, say) may record calls of its own.
    std::lock_guard<std::mutex> g(c.logMutex);
    c.log.clear();
}

void onTestEnd(std::function<std::vector<std::string>()> check) {
    std::lock_guard<std::recursive_mutex> g(core().hookMutex);
    core().checks.push_back(std::move(check));
}

std::vector<std::string> runTestEndChecks() {
    std::vector<std::function<std::vector<std::string>()>> checks;
    {
        std::lock_guard<std::recursive_mutex> g(core().hookMutex);
        checks = core().checks;
    }
    std::vector<std::string> failures;
    for (auto& check : checks)
        for (auto& line : check()) failures.push_back(std::move(line));
    return failures;
}

void setFatalExitOverride(FatalExit fn) { core().fatalExit = std::move(fn); }
const FatalExit& fatalExitOverride() { return core().fatalExit; }

void* detail::processStateSlot(const std::type_info& type, void* localKey, void* (*make)(), void (*reset)(void*)) {
    Core& c = core();
    std::lock_guard<std::recursive_mutex> g(c.hookMutex);
    // A name from an anonymous namespace is only unique within its file.
    const char* name = type.name();
    const bool fileLocal = std::strstr(name, "_GLOBAL__N") != nullptr;
    void*& slot = fileLocal ? c.local[localKey] : c.named[name];
    if (!slot) {
        void* p = make();
        slot = p;
        c.states.emplace_back(p, reset);
    }
    return slot;
}

}  // namespace platform
