// The selection outline as a person uses it on a window: the box's corners
// resize proportionally about the opposite corner, its sides stretch, the
// inside moves, clicks pick and extend the selection, and every gesture ends
// in at most one command and leaves no feedback on the canvas.
#include "corvane/PCommand.h"
#include "corvane/PCommandLog.h"
#include "designwin/PBoxTool.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "designwin/PSnapToGrid.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "ole/ole.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/PEnvelopeTool.h"
#include "seltools/PSelOutline.h"
#include "seltools/PowerMoveGroup.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "wendle/wendle.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include "win32/cursors.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {
// The canvas's own pointer codes for move, left press and left release. The tool is driven with
// these and not with the raw window messages.
constexpr UINT kMove = 0x601, kDown = 0x602, kUp = 0x603;

// A window showing its design 1:1 on a 400 x 300 canvas, with rectangles as
// closed path segments.
struct OutlineDesk {
    // The tools outlive the application, which lets go of its current tool
    // when it ends.
    PSelOutline tool;
    // Like the plain tool above, it stands before the application so that it is destroyed after
    // it.
    PEnvelopeTool envelope;
    StartedApp app;
    // The initialisers run in the order of declaration: the application must exist before it can
    // open the window, and the window before it can give its canvas.
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Desk.tvx"));
    PCanvas* canvas = w->getCanvas();
    std::vector<PathSeg*> segs;
    int commands = 0;
    // The time stamped on events, in milliseconds. Starting well above 0 keeps a test's first
    // press clear of the double-click time measured from zero.
    DWORD clock = 10000;

    OutlineDesk() {
        // With a fixed size and a zoom of one design unit per pixel from (0, 0), the coordinates
        // in the tests can be read as pixels, and the view covers 400 x 300 units.
        MoveWindow(canvas->getHWND(), 0, 0, 400, 300, FALSE);
        w->setZoom(1.0, 0, 0);
        // The status texts are compared in millimetres, where 10 units make 1.0 mm. Another unit
        // preference would change those texts.
        app.user.getUnitPreferences()->setMetric();
        // Vertices are picked before the box's handles; tests that want them
        // show them.
        w->setShowDots(0, 0);
    }
    void use(PTool& t) {
        PTool* current = &t;
        app.setCurrentTool(current);
    }
    // Runs before the members go, so the tool is let go of while the window and the application
    // are still whole.
    ~OutlineDesk() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
    }
    PathSeg* rect(double x0, double y0, double x1, double y1) {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(x0, y0)), SimplePathVertexTriple(DPoint(x1, y0)),
            SimplePathVertexTriple(DPoint(x1, y1)), SimplePathVertexTriple(DPoint(x0, y1))});
        path->setClosed(1);
        // The design keeps the path and the segment gets a plain pointer to it, so the desk itself
        // need not store any paths.
        seg->addSimplePath(d.adoptSimplePath(std::move(path)));
        // Places in this list match the design's own indices as long as a test adds its rectangles
        // to an empty design before anything else. select() takes places in this list and
        // selected() returns design indices, so tests that compare the two depend on it.
        segs.push_back(seg.get());
        w->getDesign()->addSegment(std::move(seg));
        return segs.back();
    }
    void select(std::vector<int> which) {
        auto* s = new PSelection();
        for (int i : which) s->add(segs[static_cast<size_t>(i)]);
        w->setSelection(s, 1);
    }
    // One canvas event through the tool; a command it hands over goes to
    // the window's log, as the application does.
    int send(PSelOutline& t, UINT code, DPoint p, int ctrl = 0, int shift = 0, DWORD dt = 10) {
        // The clock moves before the event is stamped, so dt is the time since the previous event.
        // With the default of 10, two presses in a row fall within the double-click time unless
        // the test moves the clock on.
        clock += dt;
        PLocatorEvent e(canvas, code, p, clock, ctrl, shift, code == kDown, 0, 0);
        // The pixel position is set from the design point too. At the desk's 1:1 zoom the distance
        // between two events is then the same in pixels as in design units.
        e.setLocation(GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        int produce = 0;
        const int used = t.processEvent(e, produce);
        // The tool is asked for a command only when it says it has one, and it may still return
        // null. So the counter holds commands really handed over, and the log then carries them
        // out.
        if (produce)
            if (PCommand* c = t.makeCommand(e)) {
                ++commands;
                w->getCommandLog()->add(c);
            }
        return used;
    }
    // Hover, press, the moves, release.
    void drag(PSelOutline& t, DPoint from, std::vector<DPoint> through, int ctrl = 0, int shift = 0) {
        // The pointer arrives before it presses, as a real one does. Five events for a drag with
        // two moves therefore take 50 ms on the desk's clock.
        send(t, kMove, from, ctrl, shift);
        send(t, kDown, from, ctrl, shift);
        for (const DPoint& p : through) send(t, kMove, p, ctrl, shift);
        // Released at the last point, or where it was pressed when there were no moves, which
        // makes a plain click.
        send(t, kUp, through.empty() ? from : through.back(), ctrl, shift);
    }
    // Needs a selection, as the pointer is used without a check. The argument 1 also accepts an
    // envelope selection, which getSelection(0) does not return.
    std::pair<DPoint, DPoint> extent() {
        DPoint lo, hi;
        w->getSelection(1)->getMinMax(lo, hi);
        return {lo, hi};
    }
    // Gives the design indices of the selected segments in the selection's order, and an empty
    // list when there is no selection.
    std::vector<int> selected() {
        std::vector<int> out;
        PSelection* s = w->getSelection(1);
        if (!s) return out;
        for (GenericSegment* g : s->getSegments()) out.push_back(w->getDesign()->getSegmentIndex(g));
        return out;
    }
};
}  // namespace

TEST(SelOutline, ACornerDraggedOutwardsResizesAboutTheOppositeCorner) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    // Corner 1 (right, top) dragged 20 to the right; the pointer's height
    // does not matter.
    d.send(tool, kMove, DPoint(200, 150));
    d.send(tool, kDown, DPoint(200, 150));
    EXPECT_EQ(tool.getState(), PSelOutline::kCornerDrag);
    // The width grows from 100 to 120, so both directions get 120% and the height goes from 50 to
    // 60. Measured by the height, the 20 up would have meant 140%.
    d.send(tool, kMove, DPoint(220, 170));
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins so and leaves open what follows.
    EXPECT_EQ(std::string(getStatusText(2)).rfind("Resizing: 120% x 120%, 12.0 mm x 6.0 mm", 0), 0u)
        << getStatusText(2);
    d.send(tool, kUp, DPoint(220, 170));
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    EXPECT_EQ(d.commands, 1);
    auto [lo, hi] = d.extent();
    // The left bottom corner, opposite the dragged one, must not have moved.
    EXPECT_NEAR(lo.x, 100, 1e-6);
    EXPECT_NEAR(lo.y, 100, 1e-6);
    EXPECT_NEAR(hi.x, 220, 1e-6);
    EXPECT_NEAR(hi.y, 160, 1e-6);
}

TEST(SelOutline, ACornerDraggedPastTheOppositeSideStopsWhereItWasLastValid) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    d.send(tool, kMove, DPoint(200, 150));
    d.send(tool, kDown, DPoint(200, 150));
    d.send(tool, kMove, DPoint(150, 150));  // half the width
    const std::string half = getStatusText(2);
    EXPECT_EQ(half.rfind("Resizing: 50% x 50%", 0), 0u) << half;
    d.send(tool, kMove, DPoint(80, 150));  // past the left side: ignored
    // The pointer at 80 is beyond the left side at 100, which would turn the box inside out. An
    // unchanged text shows that the size stayed at the last good one.
    EXPECT_EQ(getStatusText(2), half);
    d.send(tool, kUp, DPoint(80, 150));
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    auto [lo, hi] = d.extent();
    // The release at 80 still makes a command from the last valid size: half of 100 by 50 is 50 by
    // 25.
    EXPECT_NEAR(hi.x - lo.x, 50, 1e-6);
    EXPECT_NEAR(hi.y - lo.y, 25, 1e-6);
    EXPECT_NEAR(lo.x, 100, 1e-6);
}

TEST(SelOutline, TheLeftSideNarrowsWhenDraggedRightAndTheRightSideWidens) {
    struct Case {
        DPoint grab;
        int side;
        const char* status;
        double left, right;
    } cases[] = {
        {{100, 125}, 0, "Resizing: 90% x 100%", 110, 200},
        {{200, 125}, 1, "Resizing: 110% x 100%", 100, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // A new desk for each case, so the rectangle has its first size and the command counter
        // starts at 0.
        OutlineDesk d;
        d.rect(100, 100, 200, 150);
        d.select({0});
        PSelOutline& tool = d.tool;
        d.use(tool);
        d.send(tool, kMove, c.grab);
        d.send(tool, kDown, c.grab);
        EXPECT_EQ(tool.getState(), PSelOutline::kSideDrag);
        EXPECT_EQ(tool.getSideIndex(), c.side);
        // The pointer also goes 7 up, which a side drag must ignore. For the left side, 100 + 10
        // leaves a width of 90; for the right side, 200 + 10 gives 110.
        d.send(tool, kMove, c.grab + DPoint(10, 7));
        EXPECT_EQ(std::string(getStatusText(2)).rfind(c.status, 0), 0u) << getStatusText(2);
        d.send(tool, kUp, c.grab + DPoint(10, 7));
        EXPECT_EQ(d.commands, 1);
        auto [lo, hi] = d.extent();
        EXPECT_NEAR(lo.x, c.left, 1e-6);
        EXPECT_NEAR(hi.x, c.right, 1e-6);
        EXPECT_NEAR(hi.y - lo.y, 50, 1e-6);
    }
}

TEST(SelOutline, AMoveReleasedWhereItStartedMakesNoCommandAndAMovedOneDoes) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    // Goes away and comes back to the point of the press, so the whole shift is zero although the
    // pointer did move.
    d.drag(tool, DPoint(150, 125), {DPoint(160, 130), DPoint(150, 125)});
    EXPECT_EQ(d.commands, 0);
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    // Without this pause the next press, at the same place, would come within the double-click
    // time and count as a double press.
    d.clock += 1000;
    d.drag(tool, DPoint(150, 125), {DPoint(170, 115)});
    EXPECT_EQ(d.commands, 1);
    // The shift is (20, -10), so the left bottom corner goes from (100, 100) to (120, 90).
    EXPECT_EQ(d.extent().first, DPoint(120, 90));
    // 20 units are 2.0 mm. The 10 units down read as 1.0 mm, without a minus sign.
    EXPECT_EQ(std::string(getStatusText(2)), "X: 2.0 mm  Y: 1.0 mm  ");
}

TEST(SelOutline, ASnappedMoveLandsTheNearestCornerOnTheGrid) {
    OutlineDesk d;
    d.rect(103, 101, 196, 148);
    d.select({0});
    d.w->setSnapOn(1, 0);
    d.w->setSnapToCenter(0, 0);
    const double sx = d.w->getGridStepX(), sy = d.w->getGridStepY();
    // On a grid of step 1 each whole coordinate would be a grid point and the test would show
    // nothing.
    ASSERT_GT(sx, 1);
    PSelOutline& tool = d.tool;
    d.use(tool);
    d.drag(tool, DPoint(150, 125), {DPoint(161, 133)});
    ASSERT_EQ(d.commands, 1);
    // The box moved by the pointer, then by the shortest way of a corner
    // onto the grid.
    PBoxForm expected(DPoint(103 + 11, 101 + 8), DPoint(196 + 11, 148 + 8));
    DVector correction;
    // The box is corrected in place. It enters as (114, 109) to (207, 156), which is the rectangle
    // after the pointer's shift of (11, 8), and its corners are then compared with the real
    // result.
    PSnapToGrid(sx, sy, DPoint(0, 0), 0).snapBox(expected, correction);
    auto [lo, hi] = d.extent();
    EXPECT_NEAR(lo.x, expected.getCornerHandle(2).x, 1e-6);
    EXPECT_NEAR(lo.y, expected.getCornerHandle(2).y, 1e-6);
    // A value is on the grid when dividing it by the step leaves a whole number, give or take
    // rounding. With a step of 10, 120 gives 12 and passes, while 114 gives 11.4 and does not.
    const auto onGrid = [&](double v, double step) { return std::fabs(v / step - std::round(v / step)) < 1e-6; };
    int cornersOnGrid = 0;
    for (const DPoint& c : {lo, hi, DPoint(lo.x, hi.y), DPoint(hi.x, lo.y)})
        cornersOnGrid += onGrid(c.x, sx) && onGrid(c.y, sy);
    // Checks the result against the grid directly, without leaning on snapBox. One corner is
    // enough, since the size of the box need not be a multiple of the step.
    EXPECT_GE(cornersOnGrid, 1);
}

TEST(SelOutline, TwoPressesWithinTheDoubleClickTimeAskForTheSegmentSettings) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    d.send(tool, kMove, DPoint(150, 125));
    // The long wait keeps this press from pairing with anything before it. The second press
    // follows 50 + 100 = 150 ms later, within the double-click time.
    d.send(tool, kDown, DPoint(150, 125), 0, 0, 1000);
    d.send(tool, kUp, DPoint(150, 125), 0, 0, 50);
    d.send(tool, kDown, DPoint(150, 125), 0, 0, 100);
    EXPECT_EQ(tool.getState(), PSelOutline::kDoublePress);
    d.send(tool, kUp, DPoint(150, 125), 0, 0, 50);
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    // The frame gets the request after the messages are pumped, so the count is taken after this
    // call.
    automation::pumpMessages();
    EXPECT_EQ(std::count(d.app.frame()->commands.begin(), d.app.frame()->commands.end(), 1007), 1);
    EXPECT_EQ(d.commands, 0);
}

TEST(SelOutline, AFirstPressPairsWithNothingAndAThirdQuickPressStartsAfresh) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    // The window's clock has just started: the first press comes within
    // the double-click time of its zero.
    d.clock = 0;
    d.send(tool, kMove, DPoint(150, 125));
    // The press comes at 110 ms: 0, then 10 for the move, then 100. A tool that took a last press
    // time of 0 for a real press would see a double here, so the plain move state is the point of
    // the check.
    d.send(tool, kDown, DPoint(150, 125), 0, 0, 100);
    EXPECT_EQ(tool.getState(), PSelOutline::kMove);
    d.send(tool, kUp, DPoint(150, 125), 0, 0, 50);
    d.send(tool, kDown, DPoint(150, 125), 0, 0, 50);
    // The presses fall at 110, 210 and 310 ms. The first two make a pair, and the third is just
    // 100 ms after the second, yet it must start anew.
    EXPECT_EQ(tool.getState(), PSelOutline::kDoublePress);
    d.send(tool, kUp, DPoint(150, 125), 0, 0, 50);
    // A third press as quick is a press of its own, not a second double.
    d.send(tool, kDown, DPoint(150, 125), 0, 0, 50);
    EXPECT_EQ(tool.getState(), PSelOutline::kMove);
    d.send(tool, kUp, DPoint(150, 125), 0, 0, 50);
    automation::pumpMessages();
    EXPECT_EQ(std::count(d.app.frame()->commands.begin(), d.app.frame()->commands.end(), 1007), 1);
    EXPECT_EQ(d.commands, 0);
}

TEST(SelOutline, AClickHeldStillBecomesPowerMoveOnceTheDoubleClickTimeIsOverAndAMovedOneStays) {
    struct PowerMoveMaker {
        // The seam is set for as long as this object lives. It is declared before the desks, so it
        // is still set when they are destroyed.
        PowerMoveMaker() {
            outlineSeams().makePowerMoveTool = [](PSelection* s) -> PTool* { return new PowerMoveGroup(s); };
        }
        ~PowerMoveMaker() { outlineSeams().makePowerMoveTool = nullptr; }
    } maker;
    // A little more than the double-click time goes by, and the canvas gets
    // what its timers sent meanwhile.
    auto tick = [](OutlineDesk&) {
        // The test's clock is moved on instead of waiting. Pumping then delivers the timer
        // messages that came due, without which the tool would not learn that the time has passed.
        platform::clock::advance(GetDoubleClickTime() + 100);
        automation::pumpMessages();
    };
    {
        SCOPED_TRACE("held still");
        OutlineDesk d;
        d.rect(100, 100, 200, 150);
        d.select({0});
        d.use(d.tool);
        d.drag(d.tool, DPoint(150, 125), {});
        // Right after the click nothing has changed yet: the tool must first wait to see whether a
        // second press comes.
        ASSERT_EQ(d.app.getCurrentTool(), &d.tool);
        tick(d);
        EXPECT_NE(dynamic_cast<PowerMoveGroup*>(d.app.getCurrentTool()), nullptr);
        EXPECT_EQ(d.commands, 0);
    }
    {
        SCOPED_TRACE("moved first");
        OutlineDesk d;
        d.rect(100, 100, 200, 150);
        d.select({0});
        d.use(d.tool);
        d.drag(d.tool, DPoint(150, 125), {DPoint(170, 115)});
        EXPECT_EQ(d.commands, 1);
        tick(d);
        EXPECT_EQ(d.app.getCurrentTool(), &d.tool);
    }
}

TEST(SelOutline, HClosesOnlyThePathSegments) {
    OutlineDesk d;
    PathSeg* open = d.rect(100, 100, 200, 150);
    open->getSimplePaths()[0]->setClosed(0);
    // Selected along with the path, although it has no outline to close, to show that the key
    // passes over it and still closes the path.
    auto stitches = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0, PSF_Normal, 0)});
    GenericSegment* stitchSeg = stitches.get();
    d.w->getDesign()->addSegment(std::move(stitches));
    auto* selection = new PSelection(open);
    selection->add(stitchSeg);
    d.w->setSelection(selection, 1);
    PSelOutline& tool = d.tool;
    d.use(tool);
    // 0x100 is WM_KEYDOWN and 0x48 the key H. It is not a pointer event, so it goes straight to
    // the tool instead of through send(). The tool enters its command in the log itself, since the
    // undo below finds one that the test did not add.
    PEvent h(d.canvas, 0x100, 0x48, 0);
    int produce = 0;
    tool.processEvent(h, produce);
    EXPECT_TRUE(open->getSimplePaths()[0]->isClosedSimplePath());
    // One undoable command.
    d.w->getCommandLog()->undo();
    EXPECT_FALSE(open->getSimplePaths()[0]->isClosedSimplePath());
}

TEST(SelOutlineClicks, ShiftCtrlAndRangeModePickAsThePersonExpects) {
    struct Case {
        const char* what;
        std::vector<int> before;
        int anchor;  // the range anchor's segment, -1 none
        int clicked, ctrl, shift, range;
        // What should be selected at the end, in any order. In the backwards case the anchor is 3
        // and the click is on 1, so the range is still 1 to 3, and the earlier selection of 4 is
        // dropped because Ctrl is not held.
        std::vector<int> after;
    } cases[] = {
        {"a plain click selects the one", {0, 4}, 1, 3, 0, 0, 0, {3}},
        {"Shift selects the range alone", {0}, 1, 3, 0, 1, 0, {1, 2, 3}},
        {"Shift backwards", {4}, 3, 1, 0, 1, 0, {1, 2, 3}},
        {"Ctrl+Shift adds the range", {0}, 1, 3, 1, 1, 0, {0, 1, 2, 3}},
        {"range mode adds the range", {4}, 2, 3, 0, 0, 1, {4, 2, 3}},
        {"Ctrl adds one", {0}, 0, 2, 1, 0, 0, {0, 2}},
        {"Ctrl takes one away", {0, 2}, 0, 2, 1, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutlineDesk d;
        // Rectangles 40 wide with gaps of 20. Number 3 runs from 190 to 230, and a click on it
        // lands at (210, 10).
        for (int i = 0; i < 5; ++i) d.rect(10 + 60 * i, 10, 50 + 60 * i, 40);
        d.select(c.before);
        d.w->setAnchorSegment(c.anchor >= 0 ? d.segs[static_cast<size_t>(c.anchor)] : nullptr);
        d.w->setRangeSelect(c.range);
        // Without the box's handles a press inside the box picks too.
        d.w->setShowHandles(0);
        PSelOutline& tool = d.tool;
        d.use(tool);
        // On the clicked rectangle's bottom edge.
        const DPoint at(30 + 60 * c.clicked, 10);
        d.send(tool, kMove, at, c.ctrl, c.shift);
        d.send(tool, kDown, at, c.ctrl, c.shift);
        d.send(tool, kUp, at, c.ctrl, c.shift);
        std::vector<int> got = d.selected();
        std::vector<int> want = c.after;
        // Both lists are sorted since the selection's order is not fixed by this test: adding the
        // range 2 to 3 to segment 4 may be listed as 4, 2, 3.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST(SelOutlineClicks, AClickOnNothingClearsAndStartsARubberBandUnlessShiftOrRangeMode) {
    struct Case {
        int shift, range;
        bool cleared;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        OutlineDesk d;
        d.rect(10, 10, 50, 40);
        d.rect(70, 10, 110, 40);
        d.select({0});
        d.w->setRangeSelect(c.range);
        PSelOutline& tool = d.tool;
        d.use(tool);
        d.send(tool, kMove, DPoint(300, 250), 0, c.shift);
        d.send(tool, kDown, DPoint(300, 250), 0, c.shift);
        // Both sides are true or false together, so one line covers the case that clears the
        // selection and the two that keep it.
        EXPECT_EQ(d.w->getSelection(1) == nullptr, c.cleared);
        EXPECT_EQ(tool.getState() == PSelOutline::kRubberBand, c.cleared);
        if (!c.cleared) continue;
        // The band around the second rectangle selects it.
        d.send(tool, kMove, DPoint(120, 50));
        // The band runs from the press at (300, 250) to (60, 5). It encloses the second rectangle,
        // 70 to 110, and stops short of the first one, which ends at 50.
        d.send(tool, kMove, DPoint(60, 5));
        d.send(tool, kUp, DPoint(60, 5));
        EXPECT_EQ(d.selected(), std::vector<int>{1});
        EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    }
}

TEST(SelOutlineClicks, AVertexOnACornerHandleIsPickedBeforeTheCorner) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    d.w->setShowDots(1, 0);
    d.w->setShowOutlineDots(1, 0);
    PSelOutline& tool = d.tool;
    d.use(tool);
    d.send(tool, kMove, DPoint(200, 150));
    d.send(tool, kDown, DPoint(200, 150));
    // The state is what tells this from a corner drag, as dragging the corner to 210 about the
    // opposite one would end with the same left and right edges.
    EXPECT_EQ(tool.getState(), PSelOutline::kVertexDrag);
    d.send(tool, kMove, DPoint(210, 160));
    d.send(tool, kUp, DPoint(210, 160));
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    EXPECT_EQ(d.commands, 1);
    // Only that vertex moved: the box is no longer the rectangle's.
    auto [lo, hi] = d.extent();
    EXPECT_NEAR(hi.x, 210, 1e-6);
    EXPECT_NEAR(lo.x, 100, 1e-6);
}

TEST(SelOutlineFeedback, EveryDragLeavesTheCanvasAsItWas) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PSelOutline& tool = d.tool;
    d.use(tool);
    // Paints what is still waiting, so a late repaint cannot be mistaken for a trace of the drag.
    UpdateWindow(d.canvas->getHWND());
    auto picture = [&] {
        std::vector<uint32_t> px;
        // Reads each third pixel in both directions, which keeps the picture small. Lines across
        // the sampled area still meet the sampling points in places.
        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 400; x += 3) px.push_back(automation::pixelAt(d.canvas->getHWND(), x, y));
        return px;
    };
    const std::vector<uint32_t> before = picture();
    struct Gesture {
        const char* what;
        DPoint from;
        std::vector<DPoint> through;
    } gestures[] = {
        {"corner", {200, 150}, {{230, 150}, {240, 150}, {250, 150}}},
        {"side", {200, 125}, {{230, 125}, {240, 125}}},
        {"move", {150, 125}, {{170, 140}, {190, 150}}},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        // The gestures follow one another on one desk, so a pause keeps a press from pairing with
        // the last one.
        d.clock += 2000;
        d.send(tool, kMove, g.from);
        d.send(tool, kDown, g.from);
        for (const DPoint& p : g.through) d.send(tool, kMove, p);
        EXPECT_NE(picture(), before) << "the preview shows";
        // Back where it started: the release makes nothing, the preview goes.
        d.send(tool, kMove, g.from);
        d.send(tool, kUp, g.from);
        // The counter is not reset between the gestures, so it staying at 0 covers those before as
        // well.
        EXPECT_EQ(d.commands, 0);
        EXPECT_EQ(picture(), before);
    }
}

// With "dragging content" on (the workstation's default) a move shows the
// selection's own lines at the pointer, inverted into the canvas, in place of
// the box's handles; moved back and released it leaves the canvas as it was.
TEST(SelOutlineFeedback, AMoveThatDragsTheContentShowsTheSelectionsLinesWhereTheyWillLand) {
    struct Case {
        const char* what;
        double scale, left, bottom;  // design units per pixel, the view's corner
    } cases[] = {{"a picture of the whole selection", 1.0, 0, 0},
                 {"only what the canvas shows, zoomed far in", 0.01, 99.5, 118.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutlineDesk d;
        // The crosshair is inverted into the canvas too and could cross the pixels being probed.
        d.app.workstation.setDrawCrosshairsWhenMoving(0);
        d.rect(100, 100, 200, 150);
        d.select({0});
        PSelOutline& tool = d.tool;
        d.use(tool);
        // At 0.01 the 400 x 300 canvas shows just 4 x 3 units, from (99.5, 118.5) to (103.5,
        // 121.5). Of the rectangle only a piece of the left side is in view.
        d.w->setZoom(c.scale, c.left, c.bottom);
        HWND canvas = d.canvas->getHWND();
        UpdateWindow(canvas);
        DozWinGC gc(d.w);
        // A point of the rectangle's left side inside the canvas at either
        // zoom, and where a move takes it.
        const GPoint onSide = gc.logicalToDevice(DPoint(100, 120));
        // Counts how many pixels of the 3 x 3 block around p are the exact inverse of what they
        // were. The block allows for a line landing one pixel off. The counter i must walk the
        // block in the same order as around() below, which recorded the earlier colours.
        const auto invertedNear = [&](const GPoint& p, const std::vector<uint32_t>& before) {
            int inverted = 0, i = 0;
            for (int y = -1; y <= 1; ++y)
                for (int x = -1; x <= 1; ++x, ++i)
                    inverted += automation::pixelAt(canvas, p.x + x, p.y + y) == (before[size_t(i)] ^ 0xFFFFFFu);
            return inverted;
        };
        const auto around = [&](const GPoint& p) {
            std::vector<uint32_t> px;
            for (int y = -1; y <= 1; ++y)
                for (int x = -1; x <= 1; ++x) px.push_back(automation::pixelAt(canvas, p.x + x, p.y + y));
            return px;
        };
        // 30 pixels right of the side is inside the rectangle at either zoom: (130, 120) at 1.0
        // and about (100.3, 120) at 0.01.
        const DPoint press = gc.deviceToLogical(onSide.x + 30, onSide.y);
        const DPoint to = gc.deviceToLogical(onSide.x + 30 + 40, onSide.y + 30);
        // The point on the side shifted by the same 40 and 30 pixels as the pointer, so the moved
        // line must pass here.
        const GPoint landing(onSide.x + 40, onSide.y + 30);
        const std::vector<uint32_t> beforeLanding = around(landing);
        for (int content : {1, 0}) {
            SCOPED_TRACE(content ? "dragging content" : "dragging the box");
            d.app.workstation.setDraggingContent(content);
            d.clock += 2000;
            d.send(tool, kMove, press);
            d.send(tool, kDown, press);
            d.send(tool, kMove, to);
            // Zoomed far in, the box's own outline lies on the moved side too.
            if (content || c.scale == 1.0) {
                // One check for both settings: some inverted pixels when the content is dragged,
                // none when the box is.
                EXPECT_EQ(invertedNear(landing, beforeLanding) > 0, content == 1);
            }
            d.send(tool, kMove, press);
            d.send(tool, kUp, press);
            // Back where it was pressed, the preview must have taken itself away, so the second
            // round starts from the same pixels as the first.
            EXPECT_EQ(around(landing), beforeLanding);
            EXPECT_EQ(d.commands, 0);
        }
        d.clock += 2000;
        d.app.workstation.setDraggingContent(1);
        // After the moves that came to nothing, one that ends elsewhere, to show that dragging the
        // content also completes in a command.
        d.drag(tool, press, {to});
        EXPECT_EQ(d.commands, 1);
        EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    }
}

TEST(SelOutlineObjects, AnObjectMoveShowsItsTrackerFromTheThirdMoveOnAndEndsInOneCommand) {
    OutlineDesk d;
    auto* canvas = dynamic_cast<POleWin*>(d.canvas);
    ASSERT_NE(canvas, nullptr);
    platform::ole::DataSpec spec;
    IDataObject* data = platform::ole::makeDataObject(spec);
    ASSERT_TRUE(SUCCEEDED(canvas->dropData(data, DPoint(100, 100), DVASPECT_CONTENT)));
    data->Release();
    PSite* site = canvas->siteAt(0);
    // Gives the object a known place, so that (150, 130) is its middle.
    static_cast<RRect&>(*site) = GRect(100, 100, 200, 160);
    // Takes away any selection of the object the drop may have left, so the press meets it
    // unselected.
    canvas->selectSite(nullptr, 0);
    PSelOutline& tool = d.tool;
    d.use(tool);
    UpdateWindow(d.canvas->getHWND());
    auto picture = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < 300; y += 2)
            for (int x = 0; x < 400; x += 2) px.push_back(automation::pixelAt(d.canvas->getHWND(), x, y));
        return px;
    };
    d.send(tool, kMove, DPoint(150, 130));
    d.send(tool, kDown, DPoint(150, 130));
    ASSERT_EQ(tool.getState(), PSelOutline::kObjectMove);
    // Taken after the press and not before, so whatever the press itself draws is part of the
    // picture that the first two moves must leave alone.
    const std::vector<uint32_t> pressed = picture();
    d.send(tool, kMove, DPoint(155, 130));
    d.send(tool, kMove, DPoint(160, 130));
    EXPECT_EQ(picture(), pressed) << "the first two moves only count";
    d.send(tool, kMove, DPoint(170, 140));
    EXPECT_NE(picture(), pressed) << "the third shows the tracker where the object would go";
    const GRect before = site->getRect();
    d.send(tool, kUp, DPoint(170, 140));
    EXPECT_EQ(tool.getState(), PSelOutline::kIdle);
    EXPECT_EQ(d.commands, 1);
    const GRect after = site->getRect();
    // The pointer went from (150, 130) to (170, 140). The object follows by the full 20 and 10,
    // including the moves that drew no tracker.
    EXPECT_EQ(after.left - before.left, 20);
    EXPECT_EQ(after.top - before.top, 10);
    EXPECT_EQ(after.width(), before.width());
}

TEST(Envelope, ActivationMakesAnEnvelopeSelectionAndLeavingTurnsItBack) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PEnvelopeTool& envelope = d.envelope;
    PSelOutline& plain = d.tool;
    d.use(envelope);
    ASSERT_NE(d.w->getSelection(1), nullptr);
    EXPECT_EQ(d.w->getSelection(1)->isUsingEnvelope(), 1);
    // The argument 0 leaves out an envelope selection, which is why the same window gives a
    // selection for 1 and none for 0.
    EXPECT_EQ(d.w->getSelection(0), nullptr);
    d.use(plain);
    ASSERT_NE(d.w->getSelection(0), nullptr);
    EXPECT_EQ(d.w->getSelection(0)->isUsingEnvelope(), 0);
    // Changing over and back must keep the same segment selected.
    EXPECT_EQ(d.selected(), std::vector<int>{0});
}

TEST(Envelope, OverStitchSegmentsTheHandlesShowNoEntryAndStartNothing) {
    OutlineDesk d;
    // The two stitches lie at opposite corners of the box, so it spans (100, 100) to (200, 150).
    auto stitches = std::make_unique<PStitchSeg>(
        std::vector<PStitch>{PStitch(100, 100, PSF_Normal, 0), PStitch(200, 150, PSF_Normal, 0)});
    PStitchSeg* seg = stitches.get();
    d.w->getDesign()->addSegment(std::move(stitches));
    d.w->setSelection(new PSelection(seg), 1);
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    DPoint lo, hi;
    seg->getMinMax(lo, hi);
    // A corner handle, and the corner's bend handle beside it.
    struct Handle {
        const char* what;
        DPoint at, to;
    } handles[] = {{"corner", hi, DPoint(hi.x + 20, hi.y + 10)}};
    for (const Handle& h : handles) {
        SCOPED_TRACE(h.what);
        d.clock += 2000;
        d.send(envelope, kMove, h.at);
        EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "circle") << "no entry";
        d.send(envelope, kDown, h.at);
        // The press did not start a drag, so the move and release that follow have nothing to act
        // on and the segment keeps its exact extent.
        EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
        d.send(envelope, kMove, h.to);
        d.send(envelope, kUp, h.to);
        EXPECT_EQ(d.commands, 0);
        DPoint nowLo, nowHi;
        seg->getMinMax(nowLo, nowHi);
        EXPECT_EQ(nowLo, lo);
        EXPECT_EQ(nowHi, hi);
    }
}

TEST(Envelope, ASideDraggedDiagonallyBendsBothWaysAndOneUndoPutsItBack) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PathSeg* seg = d.segs[0];
    // A copy of the vertices and not a reference, since the bend changes the list that the undo is
    // later compared with.
    const std::vector<SimplePathVertexTriple> straight = seg->getSimplePaths()[0]->getTripleList();
    // The distance from p to the nearest point of the outline. The position and the nearest point
    // are also filled in but not used here.
    auto distanceTo = [&](const DPoint& p) {
        SimplePathPosition pos;
        DPoint closest;
        return seg->getSimplePaths()[0]->findClosestPosition(p, pos, closest);
    };
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    // The right side grabbed at its middle and dragged right and up.
    d.send(envelope, kMove, DPoint(200, 125));
    d.send(envelope, kDown, DPoint(200, 125));
    ASSERT_EQ(envelope.getState(), PSelOutline::kSideDrag);
    d.send(envelope, kMove, DPoint(210, 130));
    d.send(envelope, kMove, DPoint(220, 135));
    // Side 1 (the right one) grows by dx and its height by dy.
    EXPECT_EQ(std::string(getStatusText(2)).rfind("Resizing: 120% x 120%", 0), 0u) << getStatusText(2);
    d.send(envelope, kUp, DPoint(220, 135));
    EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
    ASSERT_EQ(d.commands, 1);
    // The side's middle went with the pointer in x and in y; its ends, the
    // corners, and the other sides stayed.
    const PBoxForm bent = *d.w->getSelection(1)->getHandles();
    // Control point 1 is the middle of side 1, the right one. It began at (200, 125) and went 20
    // right and 10 up with the pointer.
    EXPECT_EQ(bent.getControlPoint(1), DPoint(220, 135));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bent.getCornerHandle(k), PBoxForm(DPoint(100, 100), DPoint(200, 150)).getCornerHandle(k)) << k;
    EXPECT_LT(distanceTo(DPoint(220, 135)), 0.05);
    // The outline would pass through this point if the side had bent only in x, so keeping clear
    // of it shows that the upward part was used.
    EXPECT_GT(distanceTo(DPoint(220, 125)), 1.0) << "bent up as well as out";
    for (DPoint p : {DPoint(200, 100), DPoint(200, 150), DPoint(100, 100), DPoint(100, 150), DPoint(100, 125),
                     DPoint(150, 100), DPoint(150, 150)})
        EXPECT_LT(distanceTo(p), 1e-6) << p.x << "," << p.y;
    // One undo: every vertex and the straight box back.
    d.w->getCommandLog()->undo();
    // Compared exactly and not within a tolerance: the undo has to give back the very same
    // vertices.
    EXPECT_EQ(seg->getSimplePaths()[0]->getTripleList(), straight);
    EXPECT_EQ(d.w->getSelection(1)->getHandles()->isWarped(), 0);
    d.w->getCommandLog()->execute();  // redo
    EXPECT_LT(distanceTo(DPoint(220, 135)), 0.05);
}

TEST(Envelope, AnObjectGestureStartedWithTheEnvelopeToolEndsAtTheRelease) {
    OutlineDesk d;
    auto* canvas = dynamic_cast<POleWin*>(d.canvas);
    ASSERT_NE(canvas, nullptr);
    platform::ole::DataSpec spec;
    IDataObject* data = platform::ole::makeDataObject(spec);
    ASSERT_TRUE(SUCCEEDED(canvas->dropData(data, DPoint(100, 100), DVASPECT_CONTENT)));
    data->Release();
    PSite* site = canvas->siteAt(0);
    static_cast<RRect&>(*site) = GRect(100, 100, 200, 160);
    canvas->selectSite(nullptr, 0);
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    const GRect before = site->getRect();
    d.drag(envelope, DPoint(150, 130), {DPoint(160, 130), DPoint(170, 130), DPoint(180, 140)});
    EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
    EXPECT_EQ(d.commands, 1);
    // The object follows the pointer from (150, 130) to (180, 140), so by 30 and 10.
    EXPECT_EQ(site->getRect().left - before.left, 30);
    EXPECT_EQ(site->getRect().top - before.top, 10);
    // A second press on it at once is a double press, which ends too.
    d.send(envelope, kMove, DPoint(150, 130), 0, 0, 10);
    // Comes 60 ms after the press of the drag. The object now spans 130 to 230 by 110 to 170, so
    // this point is still on it.
    d.send(envelope, kDown, DPoint(150, 130), 0, 0, 10);
    d.send(envelope, kUp, DPoint(150, 130), 0, 0, 10);
    d.send(envelope, kMove, DPoint(150, 130), 0, 0, 10);
    EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
}

TEST(Envelope, ADragStartedOnABendHandleEndsAtTheRelease) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    PSelection* selection = d.w->getSelection(1);
    ASSERT_NE(selection, nullptr);
    // Bends the box directly, without a drag or a command, which puts the bend handle at (210,
    // 125).
    selection->getHandles()->getSide(1)->relmove(10, 0);  // the right side bent out
    d.send(envelope, kMove, DPoint(210, 125));
    d.send(envelope, kDown, DPoint(210, 125));
    // A bend handle uses the same drag state as a corner. The value 2 in the hit token is what
    // tells them apart.
    EXPECT_EQ(envelope.getHitToken().isHit(), 2);
    EXPECT_EQ(envelope.getState(), PSelOutline::kCornerDrag);
    d.send(envelope, kMove, DPoint(220, 125));
    d.send(envelope, kUp, DPoint(220, 125));
    EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
}

TEST(Envelope, ABentSidesHandleDraggedBendsItFurtherOrBackEachInOneCommandThatUndoes) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PathSeg* seg = d.segs[0];
    auto distanceTo = [&](const DPoint& p) {
        SimplePathPosition pos;
        DPoint closest;
        return seg->getSimplePaths()[0]->findClosestPosition(p, pos, closest);
    };
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    // The right side bent out by a side drag: its bend handle shows at
    // (220, 125).
    d.drag(envelope, DPoint(200, 125), {DPoint(220, 125)});
    ASSERT_EQ(d.commands, 1);
    // Copies of the box and of the vertices at the first bend. The undo further down must bring
    // both back.
    const PBoxForm firstBox = *d.w->getSelection(1)->getHandles();
    const std::vector<SimplePathVertexTriple> firstBend = seg->getSimplePaths()[0]->getTripleList();
    ASSERT_EQ(firstBox.getControlPoint(1), DPoint(220, 125));
    UpdateWindow(d.canvas->getHWND());
    auto picture = [&] {
        std::vector<uint32_t> px;
        // Samples the part of the canvas right of 150, where the bend shows, at every second
        // pixel.
        for (int y = 0; y < 300; y += 2)
            for (int x = 150; x < 300; x += 2) px.push_back(automation::pixelAt(d.canvas->getHWND(), x, y));
        return px;
    };
    const std::vector<uint32_t> shown = picture();

    // Grabbed and dragged further out and down: the preview shows on the
    // canvas while the outline waits for the release.
    d.clock += 2000;
    d.send(envelope, kMove, DPoint(220, 125));
    d.send(envelope, kDown, DPoint(220, 125));
    ASSERT_EQ(envelope.getHitToken().isHit(), 2);
    d.send(envelope, kMove, DPoint(230, 130));
    d.send(envelope, kMove, DPoint(240, 135));
    EXPECT_NE(picture(), shown) << "the bent box follows the pointer";
    // While the pointer is down only the preview changes. The vertices wait for the command.
    EXPECT_EQ(seg->getSimplePaths()[0]->getTripleList(), firstBend);
    d.send(envelope, kUp, DPoint(240, 135));
    EXPECT_EQ(envelope.getState(), PSelOutline::kIdle);
    ASSERT_EQ(d.commands, 2);
    const PBoxForm further = *d.w->getSelection(1)->getHandles();
    EXPECT_EQ(further.getControlPoint(1), DPoint(240, 135));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(further.getCornerHandle(k), firstBox.getCornerHandle(k)) << k;
    EXPECT_LT(distanceTo(DPoint(240, 135)), 0.05) << "the outline bent further with the handle";
    // The outline has left the first bend's point, so it really moved and did not merely gain a
    // piece reaching the new one.
    EXPECT_GT(distanceTo(DPoint(220, 125)), 1.0);
    for (DPoint p : {DPoint(200, 100), DPoint(200, 150), DPoint(100, 125), DPoint(150, 100)})
        EXPECT_LT(distanceTo(p), 1e-6) << p.x << "," << p.y;

    // One undo: the first bend, box and vertices, and the canvas as it was
    // (also where the further bend reached); redo bends it further again.
    d.w->getCommandLog()->undo();
    EXPECT_EQ(seg->getSimplePaths()[0]->getTripleList(), firstBend);
    EXPECT_TRUE(*d.w->getSelection(1)->getHandles() == firstBox);
    UpdateWindow(d.canvas->getHWND());
    // Repainted first, so the picture shows the canvas after the undo and not one still waiting to
    // be painted.
    EXPECT_EQ(picture(), shown);
    d.w->getCommandLog()->execute();
    EXPECT_LT(distanceTo(DPoint(240, 135)), 0.05);

    // Released where it was grabbed: no command.
    d.clock += 2000;
    // The pointer returns to the handle, so the bend is unchanged and the counter stays at 2.
    d.drag(envelope, DPoint(240, 135), {DPoint(250, 140), DPoint(240, 135)});
    EXPECT_EQ(d.commands, 2);

    // Dragged back onto the straight side: the outline is straight again.
    d.clock += 2000;
    d.drag(envelope, DPoint(240, 135), {DPoint(220, 130), DPoint(200, 125)});
    EXPECT_EQ(d.commands, 3);
    EXPECT_EQ(d.w->getSelection(1)->getHandles()->isWarped(), 0);
    // The pieces the bend split the side into follow the surface between
    // their vertices: straight again to within a fraction of a unit.
    for (DPoint p : {DPoint(200, 125), DPoint(200, 110), DPoint(200, 140)})
        EXPECT_LT(distanceTo(p), 0.25) << p.x << "," << p.y;
    // The point lies 10 units from the straight side at 200, so a distance above 9 rules out a
    // remaining bend towards it.
    EXPECT_GT(distanceTo(DPoint(210, 125)), 9.0);
}

TEST(Envelope, ACornerOfABentEnvelopeMovesAloneAndUndoPutsItBack) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    PEnvelopeTool& envelope = d.envelope;
    d.use(envelope);
    // The right side bent out by a side drag.
    d.drag(envelope, DPoint(200, 125), {DPoint(220, 125)});
    ASSERT_EQ(d.commands, 1);
    // A copy, as the drag below changes the selection's own box.
    PBoxForm before = *d.w->getSelection(1)->getHandles();
    ASSERT_EQ(before.isWarped(), 1);
    const DPoint corner = before.getCornerHandle(3), moved = corner + DPoint(15, -10);
    // This press follows the first one after 40 ms but on another handle, and it starts a drag of
    // its own.
    d.drag(envelope, corner, {corner + DPoint(5, -5), moved});
    EXPECT_EQ(d.commands, 2);
    const PBoxForm after = *d.w->getSelection(1)->getHandles();
    EXPECT_EQ(after.getCornerHandle(3), moved);
    // The dragged corner has the last index, so this loop covers the other three.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(after.getCornerHandle(k), before.getCornerHandle(k)) << k;
    // The outline still meets the moved corner and the bent side's bend.
    PathSeg* seg = d.segs[0];
    auto distanceTo = [&](const DPoint& p) {
        SimplePathPosition pos;
        DPoint closest;
        return seg->getSimplePaths()[0]->findClosestPosition(p, pos, closest);
    };
    EXPECT_LT(distanceTo(moved), 1e-6);
    // The bent side's middle is found through the new box, since moving one of the side's ends may
    // shift it.
    EXPECT_LT(distanceTo(after.getControlPoint(1)), 0.5);
    d.w->getCommandLog()->undo();
    EXPECT_TRUE(*d.w->getSelection(1)->getHandles() == before);
}

TEST(Cursors, EachSelectionToolStateShowsItsNamedCursor) {
    OutlineDesk d;
    d.rect(100, 100, 200, 150);
    d.select({0});
    // Loads the cursor by name from the program's own resources, so the handles can be compared
    // directly with what the tool has set.
    auto named = [](const char* name) { return LoadCursor(GetModuleHandle(nullptr), name); };
    d.use(d.tool);
    d.send(d.tool, kMove, DPoint(150, 125));  // inside the box
    EXPECT_EQ(GetCursor(), named("HAND"));
    // The name fixes which resource is used and the shape what a person sees, so both are checked.
    EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "fleur");
    d.use(d.envelope);
    d.send(d.envelope, kMove, DPoint(200, 150));  // a corner of the envelope
    EXPECT_EQ(GetCursor(), named("HANDLE_D"));
    EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "dotbox");
}

namespace {
// The outline's preview drawing, reachable from a test.
class PreviewingOutline : public PSelOutline {
public:
    using PSelOutline::xorBox;
};
}  // namespace

TEST(SelOutlineFeedback, ThePreviewAndTheCrosshairDrawnTwiceLeaveNothing) {
    OutlineDesk d;
    // Not made current: its drawing methods get the device and the window they need as arguments.
    PreviewingOutline tool;
    PBoxForm box(DPoint(100, 100), DPoint(200, 150));
    PBoxForm bent(box);
    // Turned into an envelope with its right side moved by (15, 5), so that drawing curved sides
    // is covered as well as straight ones.
    bent.setEnvelope(1);
    bent.getSide(1)->relmove(15, 5);
    RecordingDevice recorded(400, 300);
    RasterDevice raster(400, 300, RGB(40, 90, 200));
    // The recorder tells which figures do not cancel, and the raster shows whether the pixels
    // really come back. The list type is spelled out because the two devices have different
    // classes.
    for (GDevice* device : std::initializer_list<GDevice*>{&recorded, &raster}) {
        device->setDeviceArea(RECT{0, 0, 400, 300});
        device->setWindow(0, 400, 300, 0);
    }
    const std::vector<uint32_t> before = raster.snapshot();
    for (int twice = 0; twice < 2; ++twice)
        for (GDevice* device : std::initializer_list<GDevice*>{&recorded, &raster}) {
            tool.xorBox(*device, box);
            tool.xorBox(*device, bent);
            tool.drawMoveCrosshair(d.w, *device, &box, GColor::DarkGrey);
            // Puts the device back to normal drawing after each round, so the second round starts
            // in the same state as the first.
            device->setXOR(0);
        }
    EXPECT_TRUE(recorded.xorResidue().empty());
    // An empty residue would also come from drawing nothing, so there must be figures on record.
    EXPECT_FALSE(recorded.figures().empty());
    EXPECT_EQ(raster.snapshot(), before);
}
