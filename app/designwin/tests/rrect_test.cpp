// The sizing tracker of embedded objects: handles measured on the device it
// draws on, handle zones for the hit test, the edges a handle drags (and the
// hand-over to the opposite handle when they cross), the sizing cursors, and
// an inverted drawing that a second draw takes away.
#include "designwin/RRect.h"
#include "testing/corvane/RasterDevice.h"
#include <gtest/gtest.h>

namespace {

// One logical unit per pixel, y growing downward.
struct RRectPixels : ::testing::Test {
    RRectPixels() : dc(200, 120) { dc.setWindow(0, 200, 0, 120); }
    RasterDevice dc;
};

TEST_F(RRectPixels, HandlesAreMeasuredWhenDrawnAndZonesHitAroundThem) {
    RRect r(GRect(0, 0, 100, 50), 6);
    int flags = -1;
    // Never drawn: no extent, so nothing is hit by default.
    EXPECT_EQ(r.hitTest(DPoint(0, 0), &flags, 0), 0);
    EXPECT_EQ(flags, 0);
    r.draw(dc);
    EXPECT_EQ(r.getHandleExtent(), DPoint(7, 7));
    struct Case {
        DPoint p;
        int hit, flags;
    } cases[] = {
        {{0, 0}, 1, 5},   {{20, 3}, 0, 0},   {{-3.5, -3.5}, 1, 5}, {{17.5, 17.5}, 1, 5}, {{50, 3}, 1, 1},
        {{103, 3}, 1, 9}, {{103, 25}, 1, 8}, {{103, 53}, 1, 10},   {{50, 53}, 1, 2},     {{3, 53}, 1, 6},
        {{3, 25}, 1, 4},  {{50, 25}, 0, 0},  {{-4, -4}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        flags = -1;
        EXPECT_EQ(r.hitTest(c.p, &flags, 0), c.hit);
        EXPECT_EQ(flags, c.flags);
    }
    // A tolerance given is used as it stands.
    EXPECT_EQ(r.hitTest(DPoint(20, 3), &flags, 20), 1);
    EXPECT_EQ(flags, 5);
}

TEST_F(RRectPixels, DrawingTwiceLeavesThePictureAsItWas) {
    RRect r(GRect(10, 10, 110, 60), 6);
    const std::vector<uint32_t> before = dc.snapshot();
    r.draw(dc);
    EXPECT_NE(dc.snapshot(), before);
    // Corner handles fill the rectangle's corners.
    EXPECT_EQ(dc.pixel(12, 12), RGB(0, 0, 0));
    EXPECT_EQ(dc.pixel(107, 57), RGB(0, 0, 0));
    r.draw(dc);
    EXPECT_EQ(dc.snapshot(), before);
    EXPECT_EQ(dc.getRasterMode(), R2_COPYPEN);
}

TEST(RRect, DraggedEdgesFollowThePointAndHandOverWhenTheyCross) {
    struct Case {
        const char* what;
        GRect start;
        int flags;
        DPoint to;
        int answer;
        GRect end;
    } cases[] = {
        {"left edge inside", {0, 0, 100, 50}, 4, {20, 99}, 4, {20, 0, 100, 50}},
        {"left edge past the right", {0, 0, 100, 50}, 4, {150, 99}, 8, {100, 0, 150, 50}},
        {"corner past both edges", {0, 0, 100, 50}, 5, {130, 80}, 10, {100, 50, 130, 80}},
        {"bottom-right corner uses both coordinates", {0, 0, 100, 50}, 10, {60, 30}, 10, {0, 0, 60, 30}},
        {"top only, right left of left", {100, 0, 0, 50}, 1, {7, 20}, 13, {0, 20, 100, 50}},
        {"edges made equal stay", {0, 0, 100, 50}, 8, {0, 0}, 8, {0, 0, 0, 50}},
        {"no handle", {0, 0, 100, 50}, 0, {70, 70}, 0, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RRect r(c.start, 6);
        EXPECT_EQ(r.moveEdges(c.flags, c.to), c.answer);
        EXPECT_EQ(static_cast<const GRect&>(r), c.end);
    }
}

TEST(RRect, EachHandleNamesItsSizingCursor) {
    const std::pair<int, int> cases[] = {{6, 32643}, {9, 32643}, {5, 32642}, {10, 32642}, {4, 32644},
                                         {8, 32644}, {1, 32645}, {2, 32645}, {0, 32512}};
    for (const auto& [flags, cursor] : cases) EXPECT_EQ(RRect::getCursorId(flags), cursor) << flags;
}

TEST(RRect, AssigningARectangleKeepsTheHandles) {
    RRect r(GRect(0, 0, 10, 10), 6);
    r = GRect(1, 2, 3, 4);
    EXPECT_EQ(static_cast<const GRect&>(r), GRect(1, 2, 3, 4));
    EXPECT_EQ(r.getHandleSize(), 6);
}

}  // namespace
