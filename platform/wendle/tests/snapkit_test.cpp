// The drag constraint and the curve a drawer takes from a path.
#include "wendle/wendle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// In mode 1 the pointer's direction goes to the nearest step and its distance is kept: (3,4) is 5
// away, and 5 at 60 degrees is (2.5, 4.330127).
TEST(SnapKit, ConstrainsTheDraggedPointByMode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int mode;
        DPoint origin, pointer, expected;
    } cases[] = {
        {1, {0, 0}, {3, 4}, {2.5, 4.330127}},      // 53.1 degrees to 60, distance 5 kept
        {1, {10, 10}, {20, 10.5}, {20.0125, 10}},  // nearly level: level, same distance
        {1, {0, 0}, {-1, -1}, {-1, -1}},           // 225 degrees is a step already
        {1, {5, 5}, {5, 5}, {5, 5}},               // no distance: the origin
        {2, {1, 7}, {30, -4}, {30, 7}},            // horizontal keeps the origin's y
        {3, {1, 7}, {30, -4}, {1, -4}},            // vertical keeps the origin's x
        {0, {1, 7}, {30, -4}, {30, -4}},           // inactive
        {4, {1, 7}, {30, -4}, {30, -4}},           // an unknown mode is inactive
        {1, {1, 7}, {nan, 3}, {1, 7}},             // nothing non-finite comes out
        {2, {1, 7}, {1, std::numeric_limits<double>::infinity()}, {1, 7}},
    };
    for (const Case& c : cases) {
        SnapKit kit(c.origin, c.mode);
        // Read as an int, the kit tells whether it constrains: nonzero for modes 1 to 3 and zero
        // for others.
        EXPECT_EQ(static_cast<int>(kit) != 0, c.mode >= 1 && c.mode <= 3) << c.mode;
        DPoint got = kit.dragging(c.pointer);
        // The tolerance covers the rounded expected values: the level case is really 20.012492,
        // about 8e-6 from the 20.0125 in the table.
        EXPECT_NEAR(got.x, c.expected.x, 1e-5) << c.mode << " " << c.pointer.x;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5) << c.mode << " " << c.pointer.x;
    }
    EXPECT_EQ(static_cast<int>(SnapKit()), 0);
}

// From the new origin the pointer is again (3,4) away, so the result is the 60 degree point
// shifted by 10.
TEST(SnapKit, AMovedOriginIsWhereTheNextConstraintStarts) {
    SnapKit kit(DPoint(0, 0), 1);
    kit.setPO(DPoint(10, 0));
    DPoint got = kit.dragging(DPoint(13, 4));
    EXPECT_NEAR(got.x, 12.5, 1e-9);
    EXPECT_NEAR(got.y, 4.330127, 1e-6);
    EXPECT_NEAR(std::hypot(got.x - 10, got.y), 5, 1e-9);
}

TEST(SimplePathDrawerCurveRep, FollowsThePathAndLeavesOutWhatIsNotFinite) {
    SimplePath p;
    p.addTriple({{0, 0}, {0, 0}, {10, 0}});
    p.addTriple({{20, 0}, {30, 0}, {40, 0}});
    p.addTriple({{30, 30}, {30, 40}, {30, 50}});
    SimplePathDrawerCurveRep open;
    p.initializeDrawerCurveRep(open);
    EXPECT_EQ(open.isFinished(), 1);
    EXPECT_EQ(open.isClosed(), 0);
    // Three vertices give two pieces while open; closing adds a third.
    ASSERT_EQ(open.getPieces().size(), 2u);
    EXPECT_EQ(open.getPieces()[0], PBezier({0, 0}, {10, 0}, {20, 0}, {30, 0}));
    p.setClosed(1);
    SimplePathDrawerCurveRep closed;
    p.initializeDrawerCurveRep(closed);
    ASSERT_EQ(closed.getPieces().size(), 3u);
    // The closing piece ends on the first vertex, whose in handle lies on it, so its last two
    // control points coincide.
    EXPECT_EQ(closed.getPieces()[2], PBezier({30, 40}, {30, 50}, {0, 0}, {0, 0}));

    SimplePathDrawerCurveRep broken;
    broken.addNode({0, 0}, {0, 0}, {1, 0});
    // The NaN vertex spoils the pieces on both sides of it. Of three possible pieces only the one
    // from (6,0) to (9,0) is left.
    broken.addNode({2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {4, 0});
    broken.addNode({5, 0}, {6, 0}, {7, 0});
    broken.addNode({8, 0}, {9, 0}, {9, 0});
    broken.end();
    ASSERT_EQ(broken.getPieces().size(), 1u);
    EXPECT_EQ(broken.getPieces()[0][0], DPoint(6, 0));
}

}  // namespace
