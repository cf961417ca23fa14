#include "core/platform.h"
#include <cstring>
#include <map>
#include <mutex>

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
}  // namespace

void setRecording(bool on) { detail::gRecording.store(on, std::memory_order_relaxed); }

void detail::appendCall(std::string_view library, std::string_view op, std::string args) {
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
