// The base of the outline tools: when a tool may become current, what its
// activation does to the window, the lookups from an event or a context to
// the design window, the group tool's point maths, and the box form drawn
// with its handles.
#include "designwin/PCanvas.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/BoxFormHandles.h"
#include "outlinewin/DozWinTool.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "wexlin/PBoxForm.h"
#include <gtest/gtest.h>
#include <numbers>

using apptest::StartedApp;

namespace {

class ProbeTool : public DozWinTool {
public:
    using DozWinTool::DozWinTool;
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

class ProbeGroupTool : public GroupTool {
public:
    using GroupTool::GroupTool;
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    void holdPending(PMetaHandleCmd* c) { pendingCommand_ = c; }
};

std::vector<std::string> cursorsShown() {
    std::vector<std::string> r;
    for (const platform::Call& c : platform::callLog())
        if (c.op == "setCursor") r.push_back(c.args);
    return r;
}

TEST(ToolBase, WithoutTheFlagAToolActivatesWithNoWindowAndWithItOnlyOverAnOutlineWindow) {
    StartedApp app;
    ProbeTool free(0), bound(1);
    EXPECT_EQ(free.beforeActivation(), 1);
    EXPECT_EQ(bound.beforeActivation(), 0);

    auto* win = app.openWindow<UnifiedWindow>(PString("a.tvx"));
    win->setStitchMode(1);
    SetFocus(nullptr);
    EXPECT_EQ(free.beforeActivation(), 1);
    EXPECT_EQ(win->getStitchMode(), 1) << "a free tool leaves the mode alone";
    EXPECT_NE(GetFocus(), win->getCanvas()->getHWND());

    EXPECT_EQ(bound.beforeActivation(), 1);
    EXPECT_EQ(win->getStitchMode(), 0);
    EXPECT_EQ(GetFocus(), win->getCanvas()->getHWND());
    EXPECT_EQ(getActiveDozWin(), win);
}

TEST(ToolBase, LookupsFindTheDesignWindowBehindTheCanvasAndShowNoEntryElsewhere) {
    StartedApp app;
    auto* win = app.openWindow<UnifiedWindow>(PString("a.tvx"));
    PLocatorEvent onCanvas(win->getCanvas(), 0x601, DPoint(12.5, -3.25), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(getEventDozWin(onCanvas), win);
    EXPECT_EQ(getEventUnifiedWindow(onCanvas), win);
    EXPECT_EQ(eventPoint(onCanvas), DPoint(12.5, -3.25));
    GContext gc(win->getCanvas());
    EXPECT_EQ(getContextDozWin(gc), win);
    EXPECT_EQ(getContextUnifiedWindow(gc), win);

    // A design window without an outline layer: no-entry on it, from the
    // outline lookup only.
    auto* plain = app.openWindow<apptest::TestDesignWin>(false);
    PEvent onPlain(plain->getCanvas(), 0x601, 0, 0);
    platform::callLog().clear();
    EXPECT_EQ(getEventUnifiedWindow(onPlain), nullptr);
    EXPECT_TRUE(cursorsShown().empty());
    EXPECT_EQ(getEventDozWin(onPlain), nullptr);
    EXPECT_EQ(cursorsShown(), std::vector<std::string>{"#32648"});

    // A window that is gone: null, the cursor untouched.
    PCanvas* canvas = plain->getCanvas();
    DestroyWindow(plain->getHWND());
    PEvent gone(canvas, 0x601, 0, 0);
    platform::callLog().clear();
    EXPECT_EQ(getEventDozWin(gone), nullptr);
    EXPECT_EQ(getEventUnifiedWindow(gone), nullptr);
    EXPECT_TRUE(cursorsShown().empty());
}

TEST(ToolBase, GroupToolPointMathsAndItsPendingCommandIsNotItsToDelete) {
    struct Case {
        P2DTrans t;
        DPoint p, centre, want;
    };
    const Case cases[] = {
        {P2DTrans(), DPoint(7, -2), DPoint(3, 4), DPoint(7, -2)},
        {P2DTrans::rotation(std::numbers::pi), DPoint(7, -2), DPoint(3, 4), DPoint(-1, 10)},
        // The transform's translation is not applied to the difference.
        {P2DTrans::translation(100, 100), DPoint(7, -2), DPoint(3, 4), DPoint(7, -2)},
        {P2DTrans::scaling(2, 0.5), DPoint(5, 8), DPoint(1, 0), DPoint(9, 4)},
    };
    for (const Case& c : cases) {
        DPoint p = c.p;
        DPoint& r = GroupTool::transformPoint(p, c.t, c.centre);
        EXPECT_EQ(&r, &p);
        EXPECT_NEAR(p.x, c.want.x, 1e-9);
        EXPECT_NEAR(p.y, c.want.y, 1e-9);
    }
    DPoint q(1, 2);
    EXPECT_EQ(GroupTool::movePoint(q, DVector(0.5, -4)), DPoint(1.5, -2));

    // A pointer the base must not delete: a freed one would fail under the
    // sanitizer.
    alignas(8) static char notACommand[8];
    {
        ProbeGroupTool tool(nullptr);
        tool.holdPending(reinterpret_cast<PMetaHandleCmd*>(notACommand));
        EXPECT_EQ(tool.needsActiveOutlineWindow(), 1);
    }
}

// A box form drawn on a device of 200 x 100 pixels mapped 1:1, y up.
struct BoxDrawing : ::testing::Test {
    void map(GDevice& d) { d.setWindow(0, 200, 100, 0); }
    const GColor white{255, 255, 255};
};

TEST_F(BoxDrawing, HandlesInsideTheVisibleAreaOnlyAndTheSidesAlways) {
    RecordingDevice rec(200, 100);
    map(rec);
    PBoxForm box(DPoint(20, 20), DPoint(120, 70));
    drawBoxFormHandles(box, rec, white);
    int lines = 0, squares = 0;
    for (const GFigure& f : rec.figures()) (f.kind == GFigure::kRectangle ? squares : lines)++;
    EXPECT_EQ(squares, 8) << "four corners and four middles";
    EXPECT_GT(lines, 4 * 80);

    // On the edge of the visible area or outside it: nothing; half width 0
    // is a point-sized square, only a negative one the default.
    struct Case {
        DPoint at;
        double half;
        int drawn;
        double width;
    };
    const Case cases[] = {{DPoint(0, 50), -1, 0, 0},  {DPoint(50, 100), -1, 0, 0}, {DPoint(-5, 50), -1, 0, 0},
                          {DPoint(50, 50), -1, 1, 6}, {DPoint(50, 50), 0, 1, 0},   {DPoint(1, 98), 2, 1, 4}};
    for (const Case& c : cases) {
        rec.clearFigures();
        drawBoxHandle(c.at, rec, white, c.half);
        ASSERT_EQ(static_cast<int>(rec.figures().size()), c.drawn) << c.at.x << "," << c.at.y;
        if (c.drawn) {
            EXPECT_NEAR(rec.figures()[0].logical[1].x - rec.figures()[0].logical[0].x, c.width, 1e-9);
        }
    }
}

TEST_F(BoxDrawing, DrawnTwiceInXorTheBoxLeavesNothing) {
    PBoxForm box(DPoint(-50, 10), DPoint(150, 260));  // larger than the view
    RecordingDevice rec(200, 100);
    map(rec);
    RasterDevice raster(200, 100, RGB(30, 60, 90));
    map(raster);
    const auto before = raster.snapshot();
    for (GDevice* d : {static_cast<GDevice*>(&rec), static_cast<GDevice*>(&raster)}) {
        d->setXOR(1);
        drawBoxFormHandles(box, *d, white);
    }
    EXPECT_NE(raster.snapshot(), before);
    EXPECT_FALSE(rec.xorResidue().empty());
    for (GDevice* d : {static_cast<GDevice*>(&rec), static_cast<GDevice*>(&raster)}) drawBoxFormHandles(box, *d, white);
    EXPECT_TRUE(rec.xorResidue().empty());
    EXPECT_EQ(raster.snapshot(), before);
}

}  // namespace
