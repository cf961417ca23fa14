// The view tools as a person uses them in the program's design window: the
// zoom box and clicks, zooming out through the history or to the area's
// limits, the deepest zoom, back to real size, fitting, and the measuring
// line with its status text; and the Views tool bar that makes them.
#include "designwin/PCanvas.h"
#include "fosmere/PBackdrop.h"
#include "ostrane/ostrane.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PBack11Tool.h"
#include "outlinewin/PFitWinTool.h"
#include "outlinewin/PMeasureTool.h"
#include "outlinewin/PZoomInTool.h"
#include "outlinewin/PZoomOutTool.h"
#include "outlinewin/UnifiedWindow.h"
#include "outlinewin/ViewsToolBar.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

struct ViewTools : ::testing::Test {
    ViewTools() {
        win = app.openWindow<UnifiedWindow>(PString("a.tvx"));
        canvas = win->getCanvas();
    }
    ~ViewTools() override {
        PTool* none = nullptr;
        app.setCurrentTool(none);
    }
    GRect view() const {
        const float* e = win->getViewExtent();
        return GRect(e[0], e[3], e[2], e[1]);
    }
    DPoint centre() const {
        GRect v = view();
        return DPoint((v.left + v.right) / 2, (v.top + v.bottom) / 2);
    }
    void use(PTool* tool) { app.setCurrentTool(tool); }
    // The person's pointer on the canvas, in pixels.
    void mouse(UINT msg, int x, int y, WPARAM keys = 0) { SendMessage(canvas->getHWND(), msg, keys, MAKELPARAM(x, y)); }
    // The tools the person picks outlive the application, which lets go of
    // its current tool when it ends.
    PZoomTool zoom;
    PMeasureTool measure;
    StartedApp app;
    UnifiedWindow* win = nullptr;
    PCanvas* canvas = nullptr;
};

TEST_F(ViewTools, AZoomClickHalvesTheViewAboutThePointAndARightClickGoesBack) {
    win->setZoom(2, -400, -300);
    GRect before = view();
    use(&zoom);
    DPoint p = win->deviceToDesign(100, 80);
    mouse(WM_LBUTTONDOWN, 100, 80, MK_LBUTTON);
    mouse(WM_LBUTTONUP, 100, 80);
    GRect after = view();
    EXPECT_NEAR(after.width(), before.width() / 2, 2);
    EXPECT_NEAR(after.height(), before.height() / 2, 2);
    EXPECT_NEAR((after.left + after.right) / 2, p.x, 2);
    EXPECT_EQ(win->getZoomHistoryDepth(), 1u);

    // A right click takes the view from the history.
    use(&zoom);
    mouse(WM_RBUTTONUP, 10, 10);
    EXPECT_NEAR(view().left, before.left, 1);
    EXPECT_NEAR(view().width(), before.width(), 1);
    EXPECT_EQ(win->getZoomHistoryDepth(), 0u);
}

TEST_F(ViewTools, ADraggedBoxFillsTheWindowUnlessItIsTinyOverABackdrop) {
    win->setZoom(2, -400, -300);
    use(&zoom);
    DPoint a = win->deviceToDesign(40, 40), b = win->deviceToDesign(200, 160);
    mouse(WM_LBUTTONDOWN, 40, 40, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, 120, 100, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, 200, 160, MK_LBUTTON);
    mouse(WM_LBUTTONUP, 200, 160);
    GRect box = zoom.getLastZoomRect();
    EXPECT_NEAR(box.left, a.x, 1);
    EXPECT_NEAR(box.right, b.x, 1);
    GRect v = view();
    // The box fits in the view, touching it on one axis.
    EXPECT_LE(v.left, box.left + 1);
    EXPECT_GE(v.right, box.right - 1);
    EXPECT_TRUE(std::abs(v.width() - box.width()) < 2 || std::abs(v.height() - box.height()) < 2);

    // Over a backdrop image a click in a view under four units wide (its
    // half under two) changes nothing.
    win->getBackdrop()->setImage(std::make_unique<GImage>());
    win->setZoom(3.0 / canvas->getClientSize().x, 0, 0);
    GRect shown = view();
    zoomViewIn(win, GRect(1, 1, 1, 1));
    EXPECT_EQ(view(), shown);
}

TEST_F(ViewTools, ZoomingOutHoldsTheAreaAndTheDeepestZoomOnlyRepaints) {
    // A view 12000 high about (0, 0), no history: twice that is held at the
    // area's limits, and the canvas's wider shape shows more across.
    GPoint size = canvas->getClientSize();
    ASSERT_GT(size.x, size.y);
    win->setZoom(12000.0 / size.y, -6000.0 * size.x / size.y, -6000);
    win->clearZoomHistory();
    zoomViewOut(win, DPoint(0, 0));
    EXPECT_NEAR(view().top, -10000, 1);
    EXPECT_NEAR(view().bottom, 10000, 1);
    EXPECT_NEAR(view().left, -10000.0 * size.x / size.y, 2);

    // At unit factor / scale of 16384 a zoom in leaves the view.
    win->setZoom(win->getUnitFactor() / 16384, 0, 0);
    GRect deepest = view();
    PZoomInTool in;
    in.beforeActivation();
    EXPECT_EQ(view(), deepest);
}

TEST_F(ViewTools, ZoomInAndOutStepAboutTheCentreAndHandBack) {
    win->setZoom(2, -400, -300);
    GRect before = view();
    DPoint c = centre();
    PZoomInTool in;
    EXPECT_EQ(in.beforeActivation(), 0);
    EXPECT_NEAR(view().width(), before.width() / 2, 2);
    EXPECT_NEAR(centre().x, c.x, 3);
    PZoomOutTool out;
    EXPECT_EQ(out.beforeActivation(), 0);  // back from the history
    EXPECT_NEAR(view().width(), before.width(), 2);
    PEvent e(canvas, 0x601, 0, 0);
    int done = 0;
    EXPECT_EQ(in.processEvent(e, done), 1);
    EXPECT_EQ(done, 1);
}

TEST_F(ViewTools, BackToOneToOneShowsRealSizeAboutTheDesign) {
    win->setZoom(7, 500, 500);
    PBack11Tool back;
    EXPECT_EQ(back.beforeActivation(), 0);
    EXPECT_NEAR(win->getZoomScale(), win->getScreenPixelSize() * win->getUnitFactor(), 1e-9);
    // An empty design without a backdrop is centred on (0, 0).
    EXPECT_NEAR(centre().x, 0, 1);
    EXPECT_NEAR(centre().y, 0, 1);
    EXPECT_EQ(back.isBusy(), 0);
    EXPECT_EQ(win->getZoomHistoryDepth(), 0u);

    // A visible backdrop image with no design: its centre.
    win->getBackdrop()->setImage(std::make_unique<GImage>());
    win->getBackdrop()->setScaledMinMax(GRect(1000, 600, 3000, 200));
    back.beforeActivation();
    EXPECT_NEAR(centre().x, 2000, 1);
    EXPECT_NEAR(centre().y, 400, 1);

    // Without a design window nothing happens and the tool hands back.
    app.frame()->activateChild(nullptr);
    EXPECT_EQ(back.beforeActivation(), 0);
    PFitWinTool fit(0);
    EXPECT_EQ(fit.beforeActivation(), 0);
}

TEST_F(ViewTools, MeasureShowsDistanceAngleAndSidesAndLeavesNoLine) {
    const double unit = win->getUnitFactor();
    struct Case {
        int units;
        const char* text;
    } cases[] = {
        {1, "Distance: 10.0mm Angle: 0.0deg 10.0 mm x 0.0 mm"},
        {0, "Distance: 0.39in Angle: 0.0deg  0.39 in x 0.00 in"},
    };
    for (const Case& c : cases) {
        if (c.units)
            app.user.getUnitPreferences()->setMetric();
        else
            app.user.getUnitPreferences()->setImperial();
        auto* w = app.openWindow<UnifiedWindow>(PString("b.tvx"));
        EXPECT_EQ(PMeasureTool::measureText(w, DPoint(0, 0), DPoint(100 * unit, 0)), c.text);
    }
    app.frame()->activateChild(win);
    EXPECT_EQ(PMeasureTool::measureText(win, DPoint(0, 0), DPoint(0, -50 * unit)),
              "Distance: 5.0mm Angle: 270.0deg 0.0 mm x -5.0 mm");

    // Measured with the pointer: the status line follows, the release takes
    // the line away and ends the tool.
    use(&measure);
    UpdateWindow(canvas->getHWND());
    uint32_t under = automation::pixelAt(canvas->getHWND(), 60, 40);
    mouse(WM_LBUTTONDOWN, 20, 40, MK_LBUTTON);
    EXPECT_EQ(measure.isMeasuring(), 1);
    mouse(WM_MOUSEMOVE, 100, 40, MK_LBUTTON);
    EXPECT_NE(automation::pixelAt(canvas->getHWND(), 60, 40), under);
    std::vector<std::string> status = apptest::statusLine();
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back().rfind("0:Distance: ", 0), 0u);
    mouse(WM_LBUTTONUP, 100, 40);
    EXPECT_EQ(measure.isMeasuring(), 0);
    EXPECT_EQ(automation::pixelAt(canvas->getHWND(), 60, 40), under);
}

TEST_F(ViewTools, TheViewsBarMakesEachToolAndRegistersIt) {
    PTool* path = app.getDefaultTool();
    app.setDefaultTool(nullptr);
    ViewsToolBar bar(app.frame(), "View", 0, 0, 16, 15);
    IToolRegistry* registry = getToolRegistry();
    ASSERT_NE(registry, nullptr);
    struct Case {
        int id;
        const char* tip;
        PTool* (IToolRegistry::*slot)() const;
    } cases[] = {
        {190, "Zoom (Z)", &IToolRegistry::getZoomTool},
        {191, "Zoom In (+)", &IToolRegistry::getZoomInTool},
        {192, "Zoom Out (-)", &IToolRegistry::getZoomOutTool},
        {193, "Back to 1:1 (1)", &IToolRegistry::getBack11Tool},
        {194, "Fit to Window (W)", &IToolRegistry::getFitWindowTool},
        {195, "Fit Selection to Window (K)", &IToolRegistry::getFitSelectionTool},
        {210, "Measure (Ctrl+M)", nullptr},
    };
    std::vector<std::unique_ptr<PTool>> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PString tip;
        made.emplace_back(bar.makeTool(c.id, tip));
        ASSERT_NE(made.back(), nullptr);
        EXPECT_EQ(tip.str(), c.tip);
        EXPECT_TRUE(bar.hasCommand(c.id));
        if (c.slot) {
            EXPECT_EQ((registry->*c.slot)(), made.back().get());
        }
    }
    // The zoom became the default tool, there being none; the others hand
    // back to it.
    EXPECT_EQ(app.getDefaultTool(), made[0].get());
    PString tip;
    EXPECT_EQ(bar.makeTool(196, tip), nullptr);
    EXPECT_FALSE(bar.hasCommand(196));

    // With a default tool already there (the path edit selection), the zoom
    // leaves it.
    app.setDefaultTool(path ? path : made[6].get());
    PTool* keep = app.getDefaultTool();
    std::unique_ptr<PTool> again(bar.makeTool(190, tip));
    EXPECT_EQ(app.getDefaultTool(), keep);
    registry->forgetTools(
        {made[0].get(), made[1].get(), made[2].get(), made[3].get(), made[4].get(), made[5].get(), again.get()});
    app.setDefaultTool(nullptr);
}

}  // namespace
