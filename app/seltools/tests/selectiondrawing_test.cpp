// The selection as the window's paint draws it over the design: handles in
// the colour that shows on the canvas, the beads the window and the current
// tool both let through, the navigator's active point, and vertices only
// while the current tool wants them.
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/SelectionDrawing.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {
const COLORREF kPaper = RGB(255, 255, 255);

// A client that starts stitching at one point and stops at another.
class BeadedClientForSelection : public StitchClientBase {
public:
    BeadedClientForSelection(DPoint start, DPoint stop) : start_(start), stop_(stop) {}
    int getClientType() const override { return 8; }
    int query(StitchClientQuery& q) const override {
        if (auto* s = dynamic_cast<StitchClientQuery_GetStart*>(&q)) return s->point = start_, 0;
        if (auto* s = dynamic_cast<StitchClientQuery_GetStop*>(&q)) return s->point = stop_, 0;
        return 1;
    }

private:
    DPoint start_, stop_;
};

// A tool that lets through only the bead kinds given and may refuse
// vertices.
class BeadChoosingTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    BeadArray getBeadTypes(DozWin*) override { return beads; }
    int shouldDrawVertices() override { return vertices; }
    BeadArray beads = BeadArray::all(1);
    int vertices = 1;
};

// One selected path segment, a line from (40, 20) to (160, 80) whose client
// starts at (60, 50) and stops at (140, 50), on a 200 x 100 picture shown
// 1:1 (y up from the bottom edge).
struct PaintedSelection {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Sel.tvx"));
    RasterDevice dc{200, 100, kPaper};
    PathSeg* seg = nullptr;
    BeadChoosingTool tool;

    PaintedSelection() {
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(40, 20)), SimplePathVertexTriple(DPoint(160, 80))})));
        path->addStitchClient(
            d.adoptStitchClient(std::make_unique<BeadedClientForSelection>(DPoint(60, 50), DPoint(140, 50))));
        seg = path.get();
        w->getDesign()->addSegment(std::move(path));
        w->setSelectionQuietly(new PSelection(seg), 0);
        MoveWindow(w->getCanvas()->getHWND(), 0, 0, 200, 100, FALSE);
        w->setZoom(1.0, 0, 0);
        PTool* current = &tool;
        app.setCurrentTool(current);
    }
    ~PaintedSelection() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
    }
    void paint(COLORREF background = kPaper) {
        w->getCanvas()->setBackground(background);
        dc.clear(background);
        dc.setDeviceArea(RECT{0, 0, 200, 100});
        const float* e = w->getViewExtent();
        dc.setWindow(e[0], e[2], e[1], e[3]);
        drawSelectionHandles(*w, dc);
        drawSelectionOutline(*w, dc);
    }
    COLORREF at(double x, double y) {
        const GPoint p = dc.logicalToDevice(DPoint(x, y));
        return dc.pixel(p.x, p.y);
    }
    // Whether the handle's square around the point shows the colour.
    bool handleAt(double x, double y, COLORREF colour) {
        const GPoint c = dc.logicalToDevice(DPoint(x, y));
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (dc.pixel(c.x + dx, c.y + dy) == colour) return true;
        return false;
    }
    // Whether anything other than the background lies within 4 pixels.
    bool inkNear(double x, double y, COLORREF background = kPaper) {
        const GPoint c = dc.logicalToDevice(DPoint(x, y));
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dc.pixel(c.x + dx, c.y + dy) != background) return true;
        return false;
    }
};
}  // namespace

TEST(SelectionDrawing, HandlesTurnWhiteBelowABrightnessOfThreeTenths) {
    EXPECT_EQ(isDarkBackground(GColor(74, 20, 0)), 1);   // 0.29
    EXPECT_EQ(isDarkBackground(GColor(76, 76, 76)), 1);  // 0.298
    EXPECT_EQ(isDarkBackground(GColor(0, 77, 77)), 0);   // 0.302
    PaintedSelection p;
    const struct {
        COLORREF background, handle;
    } cases[] = {{RGB(74, 74, 74), RGB(255, 255, 255)}, {RGB(77, 77, 77), RGB(0, 0, 0)}, {kPaper, RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        p.paint(c.background);
        EXPECT_TRUE(p.handleAt(40, 20, c.handle)) << "corner 2";
        EXPECT_TRUE(p.handleAt(100, 80, c.handle)) << "the top side's middle";
        const COLORREF other = c.handle == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
        if (other != c.background) {
            EXPECT_FALSE(p.handleAt(40, 20, other));
        }
    }
}

TEST(SelectionDrawing, BeadsShowWhereTheWindowAndTheToolBothLetThemThrough) {
    PaintedSelection p;
    struct Case {
        const char* what;
        int beadsOn, windowStart, toolStart;
        bool start, stop;
    } cases[] = {
        {"both kinds", 1, 1, 1, true, true},
        {"the window hides start beads", 1, 0, 1, false, true},
        {"the tool works on no start beads", 1, 1, 0, false, true},
        {"beads hidden", 0, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.w->setShowBeads(c.beadsOn, 0);
        p.w->setBeadDisplayEntry(0, c.windowStart);
        p.tool.beads.set(0, c.toolStart);
        p.paint();
        EXPECT_EQ(p.inkNear(60, 50), c.start);
        EXPECT_EQ(p.inkNear(140, 50), c.stop);
    }
}

TEST(SelectionDrawing, VerticesOnlyWhileTheToolDrawsThemAndTheActivePointInSinglePointMode) {
    PaintedSelection p;
    p.w->setShowDots(1, 0);
    p.w->setShowOutlineDots(1, 0);
    p.w->setShowHandles(0);  // the box's corners would cover the vertices
    p.paint();
    EXPECT_TRUE(p.inkNear(160, 80));
    p.tool.vertices = 0;
    p.paint();
    EXPECT_FALSE(p.inkNear(160, 80));

    // The navigator stands on the segment: its first vertex is filled in
    // single-point mode only.
    p.w->setShowDots(0, 0);
    PSegNavigator* navigator = p.w->getSegmentNavigator();
    ASSERT_NE(navigator, nullptr);
    p.w->setNavigatorSegment(p.seg);
    navigator->sync(nullptr);
    ASSERT_TRUE(navigator->isCurrentSegment(p.seg));
    DozRibbon* ribbon = p.w->getDozRibbon();
    ASSERT_NE(ribbon, nullptr);
    ribbon->setNavigatorStep(10);
    p.paint();
    EXPECT_NE(p.at(40, 20), RGB(0, 0, 0));
    ribbon->setNavigatorStep(0);
    p.paint();
    EXPECT_EQ(p.at(40, 20), RGB(0, 0, 0));
}
