#include "althrom/ThreadDB.h"
#include "core/platform.h"

namespace {
struct State {
    PString dir;
    bool shutDown = false;
};
State& state() { return platform::processState<State>(); }
}  // namespace

ThreadDB::~ThreadDB() = default;

PString ThreadDB::getDir() const { return state().dir; }

void ThreadDB::setThreadDir(const PString& dir) {
    state().dir = dir;
    state().shutDown = false;
    platform::record("althrom", "setThreadDir", [&] { return dir.str(); });
}

void ThreadDB::shutdown() {
    state().shutDown = true;
    platform::record("althrom", "shutdown");
}

int ThreadDB::isShutDown() { return state().shutDown ? 1 : 0; }
