// Process-wide services of the platform layer: the call log for effects nobody
// can observe (cursor shapes, repaints, status texts), process-wide objects,
// and the hooks that give every test a clean process.
#pragma once
#include <atomic>
#include <concepts>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

struct Call {
    std::string library;
    std::string op;
    std::string args;
};

// ---- the recorded-call log: a test seam ----
// Calls are kept only while recording is on (the test main turns it on); the
// running program keeps nothing, and a call nobody records costs one branch.
namespace detail {
extern std::atomic<bool> gRecording;
void appendCall(std::string_view library, std::string_view op, std::string args);
}  // namespace detail

inline bool isRecording() noexcept { return detail::gRecording.load(std::memory_order_relaxed); }
void setRecording(bool on);

// Every recorded effect, in the order made.
std::vector<Call>& callLog();
inline void record(std::string_view library, std::string_view op) {
    if (isRecording()) detail::appendCall(library, op, {});
}
inline void record(std::string_view library, std::string_view op, std::string_view args) {
    if (isRecording()) detail::appendCall(library, op, std::string(args));
}
// The arguments are made only when the call is recorded.
template <class MakeArgs>
requires std::invocable<MakeArgs&>
void record(std::string_view library, std::string_view op, MakeArgs&& makeArgs) {
    if (isRecording()) detail::appendCall(library, op, std::string(makeArgs()));
}
// How many recorded calls match library and op (args ignored when empty).
int countCalls(const std::string& library, const std::string& op, const std::string& args = {});

// ---- reset and test hooks ----
// Returns every process-wide object (processState) to its first state, in
// the order they were first used, and empties the call log. Called by the
// test main before and after every test.
void resetForTests();

// A check the test main runs after every test (unused scripts, say): each
// line it answers is a failure of that test.
void onTestEnd(std::function<std::vector<std::string>()> check);
std::vector<std::string> runTestEndChecks();

// What a fatal error does in place of ending the process; tests make it
// throw so that a fatal error ends the test, not the test program. Empty:
// the error's own exit.
using FatalExit = std::function<void(const std::string& text)>;
void setFatalExitOverride(FatalExit fn);
const FatalExit& fatalExitOverride();

// ---- process-wide objects ----
namespace detail {
// The one instance for a type: kept by the platform core, so that every
// shared library of the process that asks for the same type gets the same
// object. Types local to one file (anonymous namespaces) are keyed by the
// caller's own slot instead of their name, which other files may repeat.
void* processStateSlot(const std::type_info& type, void* localKey, void* (*make)(), void (*reset)(void*));

template <class T>
void resetState(void* p) {
    if constexpr (requires(T & t) { t.resetState(); }) {
        static_cast<T*>(p)->resetState();
    } else {
        static_assert(std::is_move_assignable_v<T>, "a process state that cannot be assigned needs resetState()");
        *static_cast<T*>(p) = T();
    }
}
}  // namespace detail

// A process-wide object: it lives as long as the process (it is still there
// while static objects are destroyed at exit) and returns to a default-made
// T at every test reset (or calls T::resetState when T has one).
template <class T>
T& processState() {
    static char localKey;
    static T* const state = static_cast<T*>(detail::processStateSlot(
        typeid(T), &localKey, []() -> void* { return new T(); }, &detail::resetState<T>));
    return *state;
}

// Process state that several threads share: T's members under the lock m.
// A test reset takes the lock and makes T's part a default-made T again.
template <class T, class Mutex = std::mutex>
struct Guarded : T {
    Mutex m;
    void resetState() {
        std::lock_guard<Mutex> g(m);
        static_cast<T&>(*this) = T();
    }
};

}  // namespace platform
