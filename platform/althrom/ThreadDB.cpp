#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include <algorithm>
#include <iterator>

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

namespace {
const COLORREF kDefaultThreads[] = {RGB(0, 0, 0),     RGB(200, 30, 30),  RGB(30, 120, 200), RGB(240, 200, 0),
                                    RGB(30, 160, 70), RGB(150, 60, 170), RGB(240, 130, 40), RGB(120, 120, 120)};
constexpr int kDefaultCount = static_cast<int>(std::size(kDefaultThreads));
}  // namespace

ThreadProperty ThreadDB::getDefaultThread(int i) {
    return ThreadProperty(kDefaultThreads[std::max(i, 0) % kDefaultCount]);
}

int ThreadDB::readDefaultThreads(ThreadPalette& palette, int count) {
    palette.clear();
    int n = count > 0 ? count : kDefaultCount;
    for (int i = 0; i < n; ++i) palette.add(getDefaultThread(i));
    return 0;
}
