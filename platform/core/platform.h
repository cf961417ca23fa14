// Process-wide services of the platform layer: the call log for effects nobody
// can observe (cursor shapes, repaints, status texts) and the reset hooks that
// give every test a clean process.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Call {
    std::string library;
    std::string op;
    std::string args;
};

// Every recorded effect, in the order made.
std::vector<Call>& callLog();
void record(const std::string& library, const std::string& op, const std::string& args = {});
// How many recorded calls match library and op (args ignored when empty).
int countCalls(const std::string& library, const std::string& op, const std::string& args = {});

// A process-wide object registers how to return to its first state.
void onReset(std::function<void()> fn);
// Called by the test main before every test.
void resetForTests();

// A process-wide object: it lives as long as the process (it is still there
// while static objects are destroyed at exit) and returns to a default-made
// T at every test reset.
template <class T>
T& processState() {
    static T& state = [] {
        T* p = new T;
        onReset([p] { *p = T(); });
        return std::ref(*p);
    }();
    return state;
}

} // namespace platform
