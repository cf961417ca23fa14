// The rubber-band box as the tools that embed it drive it, and the grid snap
// that moves entered points onto a window's grid.
#include "designwin/DesignWin.h"
#include "designwin/PBoxTool.h"
#include "designwin/PCanvas.h"
#include "designwin/PSnapToGrid.h"
#include "kestrow/PEvent.h"
#include "testing/app/StartedApp.h"
#include "wexlin/PBoxForm.h"
#include <cmath>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace automation = platform::automation;

namespace {

struct Box : ::testing::Test {
    Box() { win = app.openWindow<TestDesignWin>(false); }
    // An event of the canvas at a design point, as the canvas hands it on.
    PEvent at(UINT code, int x, int y) {
        PEvent e(win->getCanvas(), code, 0, 0);
        e.setLocation(GPoint(x, y));
        return e;
    }
    int send(PBoxTool& box, UINT code, int x, int y) {
        PEvent e = at(code, x, y);
        int done = -1;
        box.processEvent(e, done);
        return done;
    }
    // The pixels about a point of the canvas, to tell the box's edge there.
    std::vector<uint32_t> pixels(int x, int y) {
        HWND h = win->getCanvas()->getHWND();
        std::vector<uint32_t> v;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) v.push_back(automation::pixelAt(h, x + dx, y + dy));
        return v;
    }
    GPoint design(int x, int y) {
        DPoint p = win->deviceToDesign(x, y);
        return GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    StartedApp app;
    TestDesignWin* win = nullptr;
};

TEST_F(Box, ADragReportsTheOrderedRectangleAndLeavesNoTrace) {
    UpdateWindow(win->getCanvas()->getHWND());
    // From a corner at pixel (150, 120) up and left to (60, 40): the right
    // edge passes (150, 80).
    GPoint from = design(150, 120), to = design(60, 40), middle = design(100, 80);
    std::vector<uint32_t> before = pixels(150, 80);
    PBoxTool box;
    EXPECT_EQ(send(box, 0x602, from.x, from.y), 0);
    EXPECT_EQ(GetCapture(), win->getCanvas()->getHWND());
    EXPECT_EQ(send(box, 0x601, middle.x, middle.y), 0);
    EXPECT_EQ(send(box, 0x601, to.x, to.y), 0);
    EXPECT_NE(pixels(150, 80), before);  // the box is on the canvas
    EXPECT_EQ(send(box, 0x603, to.x, to.y), 1);
    EXPECT_EQ(pixels(150, 80), before);
    EXPECT_EQ(GetCapture(), nullptr);
    GRect r(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
    EXPECT_EQ(box.getRect(), r);
    EXPECT_EQ(box.getAnchor(), GPoint(static_cast<int>(r.left), static_cast<int>(r.top)));
    EXPECT_EQ(box.getMovingCorner(), GPoint(static_cast<int>(r.right), static_cast<int>(r.bottom)));

    // Corners given the other way round are put in order in place.
    PBoxTool plain;
    plain.setAnchor(GPoint(50, 80));
    EXPECT_EQ(send(plain, 0x603, 20, 10), 1);
    EXPECT_EQ(plain.getRect(), GRect(20, 10, 50, 80));
    EXPECT_EQ(plain.getAnchor(), GPoint(20, 10));
    EXPECT_EQ(plain.getMovingCorner(), GPoint(50, 80));
}

TEST_F(Box, ReleasesWithoutADragStillReport) {
    // A release never pressed: done, from the old anchor to the point.
    PBoxTool box;
    box.setAnchor(GPoint(5, 5));
    EXPECT_EQ(send(box, 0x603, 9, 12), 1);
    EXPECT_EQ(box.getRect(), GRect(5, 5, 9, 12));

    // A click without a move: a rectangle of no size at the click.
    EXPECT_EQ(send(box, 0x602, 7, 7), 0);
    EXPECT_EQ(send(box, 0x603, 7, 7), 1);
    EXPECT_EQ(box.getRect(), GRect(7, 7, 7, 7));

    // A box made dragging does not capture (the press was its client's) but
    // lets the capture go at the release.
    PBoxTool taken(1);
    taken.setAnchor(GPoint(0, 0));
    SetCapture(win->getCanvas()->getHWND());
    EXPECT_EQ(send(taken, 0x601, 10, 10), 0);
    EXPECT_EQ(send(taken, 0x603, 10, 10), 1);
    EXPECT_EQ(GetCapture(), nullptr);

    // Other events are the embedding tool's.
    PEvent other = at(0x605, 1, 1);
    int done = 0;
    EXPECT_EQ(box.processEvent(other, done), 0);
    box.cleanup(1);
    EXPECT_EQ(box.isDragging(), 0);
    EXPECT_EQ(box.getAnchor(), GPoint(0, 0));
}

TEST(SnapToGrid, PointsGoToTheNearestCornerOrTheCellsCentre) {
    struct Case {
        const char* what;
        double spacing;
        DPoint origin;
        int centre;
        DPoint in, out;
    } cases[] = {
        {"nearest corner", 10, {0, 0}, 0, {13, 27}, {10, 30}},
        {"a tie takes the first corner", 10, {0, 0}, 0, {15, 15}, {10, 10}},
        {"measured from the origin", 10, {5, 5}, 0, {13, 27}, {15, 25}},
        {"the cell's centre", 10, {0, 0}, 1, {13, 27}, {15, 25}},
        {"below zero, a corner", 10, {0, 0}, 0, {-3, -3}, {0, 0}},
        {"below zero, the centre", 10, {0, 0}, 1, {-3, -3}, {-5, -5}},
        {"no spacing keeps the point", 0, {0, 0}, 0, {13, 27}, {13, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PSnapToGrid snap(c.spacing, c.spacing, c.origin, c.centre);
        DPoint p = c.in;
        DVector moved;
        EXPECT_EQ(snap.snapPoint(p, moved), 1);
        EXPECT_EQ(p, c.out);
        EXPECT_EQ(moved, DVector(c.out.x - c.in.x, c.out.y - c.in.y));
    }
}

TEST(SnapToGrid, ABoxLandsByTheCornerNearestTheGridTheEarlierOnTies) {
    struct Case {
        const char* what;
        DPoint min, max;
        DVector moved;
    } cases[] = {
        {"corner 2 is nearest", {3, 1}, {16, 28}, {-3, -1}},
        {"corners 0 and 2 tie: 0 wins", {1, 2}, {17, 28}, {-1, 2}},
        {"corner 2 on the grid: no move", {0, 0}, {13, 17}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PSnapToGrid snap(10, 10, DPoint(0, 0), 0);
        PBoxForm box(c.min, c.max);
        DVector moved(99, 99);
        EXPECT_EQ(snap.snapBox(box, moved), 1);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(box.getCornerHandle(2), c.min + c.moved);
    }
}

// A snap that refuses every point.
class RefusingSnapForBoxes : public PSnapToGrid {
public:
    RefusingSnapForBoxes() : PSnapToGrid(10, 10, DPoint(0, 0), 0) {}

protected:
    int isValid(const DPoint&) override { return 0; }
};

TEST(SnapToGrid, ABoxNoCornerOfWhichSnapsStaysWhereItIs) {
    RefusingSnapForBoxes snap;
    PBoxForm box(DPoint(3, 1), DPoint(16, 28));
    DVector moved(7, 7);
    EXPECT_EQ(snap.snapBox(box, moved), 0);
    EXPECT_EQ(moved, DVector(7, 7));
    EXPECT_EQ(box.getCornerHandle(2), DPoint(3, 1));
}

}  // namespace
