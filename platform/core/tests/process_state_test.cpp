// Process-wide objects return to their first state at every test reset, and
// a call nobody records is neither kept nor has its arguments made.
#include "core/platform.h"
#include "testing/platform/Recording.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct Counter {
    int value = 7;
    std::map<std::string, int> seen;
};

// Keeps its handle counter, as handle tables do, and forgets the rest.
struct Handles {
    int next = 100;
    int open = 0;
    void resetState() { open = 0; }
};

struct Shared {
    std::map<int, int> byKey;
};

TEST(ProcessState, ReturnsToItsFirstStateAtEveryReset) {
    Counter& c = platform::processState<Counter>();
    c.value = 42;
    c.seen["a"] = 1;
    platform::resetForTests();
    EXPECT_EQ(&platform::processState<Counter>(), &c);  // the same object, made anew
    EXPECT_EQ(c.value, 7);
    EXPECT_TRUE(c.seen.empty());
}

TEST(ProcessState, AnObjectWithItsOwnResetKeepsWhatItKeeps) {
    Handles& h = platform::processState<Handles>();
    h.next = 105;
    h.open = 3;
    platform::resetForTests();
    EXPECT_EQ(h.next, 105);
    EXPECT_EQ(h.open, 0);
}

TEST(ProcessState, AGuardedObjectKeepsItsLockAndLosesItsData) {
    auto& s = platform::processState<platform::Guarded<Shared>>();
    {
        std::lock_guard<std::mutex> g(s.m);
        s.byKey[1] = 2;
    }
    platform::resetForTests();
    std::lock_guard<std::mutex> g(s.m);  // still a usable, unlocked lock
    EXPECT_TRUE(s.byKey.empty());
}

TEST(CallLog, ACallNobodyRecordsIsNotKeptNorAreItsArgumentsMade) {
    int made = 0;
    auto args = [&] {
        ++made;
        return std::to_string(made);
    };
    {
        ScopedRecording off(false);
        platform::record("core", "op", args);
        platform::record("core", "op", "text");
        platform::record("core", "op");
        EXPECT_TRUE(platform::callLog().empty());
        EXPECT_EQ(made, 0);
    }
    platform::record("core", "op", args);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(platform::countCalls("core", "op", "1"), 1);
}

}  // namespace
