// The thread charts the program ships, from the samples' data folder as the
// installer lays it down, for tests whose designs use their threads.
#pragma once
#include "althrom/ThreadDB.h"
#include "testing/platform/TestPaths.h"
#include <string>

inline void useShippedThreadCharts() {
    ThreadDB::setChartDir(PString((std::string(brind_test_paths::samplesDir) + "/data/ThreadCharts").c_str()));
}
