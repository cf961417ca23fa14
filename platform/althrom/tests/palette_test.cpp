// Thread palettes: the closest colour within a tolerance, and merging that
// maps every thread of the other palette.
#include "althrom/ThreadPalette.h"
#include <gtest/gtest.h>

namespace {

TEST(ThreadPalette, MatchColorTakesTheClosestWithinTolerance) {
    ThreadPalette p;
    p.add(ThreadProperty(RGB(100, 100, 100)));
    p.add(ThreadProperty(RGB(110, 90, 100)));
    p.add(ThreadProperty(RGB(100, 100, 100)));
    struct Case {
        COLORREF colour;
        int tol, expected;
    };
    const Case cases[] = {
        {RGB(100, 100, 100), 0, 0},    // exact: the lowest index of equals
        {RGB(108, 92, 100), 22, 1},    // largest channel difference 2 beats 8
        {RGB(104, 96, 100), 22, 0},    // 4 beats 6
        {RGB(140, 100, 100), 22, -1},  // 40 from 0, 30 from 1
        {RGB(140, 100, 100), 30, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(p.matchColor(c.colour, c.tol), c.expected) << c.colour;
    EXPECT_EQ(ThreadPalette().matchColor(0, 255), -1);
}

TEST(ThreadPalette, MergeAppendsWhatIsMissingAndMapsEveryThread) {
    ThreadPalette a, b;
    a.add(ThreadProperty(RGB(1, 2, 3), "red", "1001", 2));
    a.add(ThreadProperty(RGB(9, 9, 9)));
    b.add(ThreadProperty(RGB(9, 9, 9)));
    b.add(ThreadProperty(RGB(1, 2, 3), "rouge", "1001", 2));  // the same thread under another name
    b.add(ThreadProperty(RGB(1, 2, 3), "red", "1002", 2));    // another thread of that colour
    std::vector<int> map;
    a.mergeWith(b, map);
    EXPECT_EQ(map, (std::vector<int>{1, 0, 2}));
    ASSERT_EQ(a.length(), 3);
    EXPECT_EQ(a[2].code, PString("1002"));
    EXPECT_EQ(a.insert(ThreadProperty(0), 4), -1);
    EXPECT_EQ(a.remove(3), 1);
}

}  // namespace
