#include "platform.h"
#include <mutex>

namespace platform {
namespace {
std::mutex& logMutex() { static std::mutex& m = *new std::mutex; return m; }
std::vector<std::function<void()>>& resets() { static auto& r = *new std::vector<std::function<void()>>; return r; }
}

std::vector<Call>& callLog() { static std::vector<Call>& log = *new std::vector<Call>; return log; }

void record(const std::string& library, const std::string& op, const std::string& args) {
    std::lock_guard<std::mutex> g(logMutex());
    callLog().push_back({library, op, args});
}

int countCalls(const std::string& library, const std::string& op, const std::string& args) {
    std::lock_guard<std::mutex> g(logMutex());
    int n = 0;
    for (auto& c : callLog())
        if (c.library == library && c.op == op && (args.empty() || c.args == args)) ++n;
    return n;
}

void onReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

void resetForTests() {
    {
        std::lock_guard<std::mutex> g(logMutex());
        callLog().clear();
    }
    // By index: a reset may make a process-wide object that registers its own.
    for (size_t i = 0; i < resets().size(); ++i) resets()[i]();
}

} // namespace platform
