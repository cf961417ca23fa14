// The design window's frame as the program makes it: cascading in the main
// window, its canvas and rulers, the scale from the screen, and the view:
// fitting rectangles, panning, earlier views, the zoom percentage and the
// rulers' division relative to the ruler origin.
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "kestrow/PRuler.h"
#include "ostrane/ostrane.h"
#include "testing/app/StartedApp.h"
#include <algorithm>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

constexpr double kPixel96 = 254.0 / 96;  // tenths of a millimetre per pixel at 96 dpi

RECT windowRect(PWindowObject* w) {
    RECT r;
    GetWindowRect(w->getHWND(), &r);
    return r;
}

GRect frameView(DesignWin* w) {
    const float* e = w->getViewExtent();
    return GRect(e[0], e[3], e[2], e[1]);
}

// Views fitted again from remembered rectangles agree to the float extent's
// precision.
void expectSameView(const GRect& a, const GRect& b) {
    double tolerance = 1e-5 * std::max(a.width(), a.height());
    EXPECT_NEAR(a.left, b.left, tolerance);
    EXPECT_NEAR(a.top, b.top, tolerance);
    EXPECT_NEAR(a.right, b.right, tolerance);
    EXPECT_NEAR(a.bottom, b.bottom, tolerance);
}

TEST(DesignWinFrame, EachNewWindowCascadesBelowTheOthers) {
    StartedApp app;
    RECT area = app.frame()->getWorkspaceArea();
    int w = area.right - area.left, h = area.bottom - area.top;
    auto* first = app.openWindow<TestDesignWin>(false);
    app.openWindow<TestDesignWin>(false);
    auto* third = app.openWindow<TestDesignWin>(false);
    // One step: the dialog frame (3) across; the frame and a caption (3 + 19) down.
    struct Case {
        TestDesignWin* window;
        int steps;
    } cases[] = {{first, 0}, {third, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        RECT r = windowRect(c.window);
        GPoint at = c.window->getPosition();
        EXPECT_EQ(at, GPoint(area.left + 3 * c.steps, area.top + 22 * c.steps));
        EXPECT_EQ(r.right - r.left, w - 3 * c.steps);
        EXPECT_EQ(r.bottom - r.top, h - 22 * c.steps);
    }
}

TEST(DesignWinFrame, SetUpMakesCanvasAndRulersAndTakesTheScaleFromTheScreen) {
    StartedApp app;
    auto* unmade = new TestDesignWin(app.frame(), false);
    EXPECT_EQ(unmade->getCommandLog(), nullptr);  // no canvas before set-up
    delete unmade;

    struct Case {
        double unitFactor, trueSize;
        int metric;
        double scale;
    } cases[] = {
        {1, 0, 1, kPixel96},                // a true-size factor of 0 is no factor
        {2, 1.05, 1, 2 * kPixel96 * 1.05},  // the factor scales the pixel
        {10, 1, 0, 10 * kPixel96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitFactor);
        app.workstation.setTrueSizeScale(c.trueSize);
        if (c.metric)
            app.user.getUnitPreferences()->setMetric();
        else
            app.user.getUnitPreferences()->setImperial();
        auto* w = app.openWindow<TestDesignWin>(false, c.unitFactor);
        ASSERT_NE(w->getCanvas(), nullptr);
        ASSERT_NE(w->getCommandLog(), nullptr);
        EXPECT_NEAR(w->getZoomScale(), c.scale, 1e-9);
        EXPECT_EQ(w->getCanvas()->getHalfWidth(), c.unitFactor * 10000);
        EXPECT_EQ(w->getHorzRulerUnits(), c.metric);
        EXPECT_EQ(w->getVertRulerUnits(), c.metric);
        EXPECT_EQ(w->getHorzRuler()->getDivide().isMetric(), c.metric);
        EXPECT_EQ(w->getVertRuler()->getReverseFlag(), 1);

        // The canvas fills the frame but for the rulers' 22 pixels at the
        // left and bottom, and its own scroll bars take 17 more; the design
        // origin is its top-left corner.
        GPoint frame = w->getClientSize(), canvas = w->getCanvas()->getClientSize();
        EXPECT_EQ(canvas, GPoint(frame.x - 22 - 17, frame.y - 22 - 17));
        GRect v = frameView(w);
        EXPECT_FLOAT_EQ(v.left, 0);
        EXPECT_NEAR(v.bottom, 0, 1e-3);  // the view's top
        EXPECT_NEAR(v.top, -canvas.y * c.scale, 1e-3);
        EXPECT_NEAR(v.right, canvas.x * c.scale, 1e-3);
        w->deleteWindow();
    }
}

TEST(DesignWinFrame, ZoomToRectFitsTheRectangleAndAnswersTheViewBefore) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false);
    GPoint c = w->getCanvas()->getClientSize();
    struct Case {
        const char* what;
        GRect r;
        double scale, left, bottom;
    } cases[] = {
        // Wide and flat: its width decides, centred up and down.
        {"wide", GRect(100, 50, 300, 60), 200.0 / c.x, 100, 50 - (c.y * 200.0 / c.x - 10) / 2},
        // Tall: its height decides, centred across.
        {"tall", GRect(0, 0, 10, 1000), 1000.0 / c.y, -(c.x * 1000.0 / c.y - 10) / 2, 0},
        // Tinier than 16384 pixels per tenth of a millimetre allows: the limit,
        // and the rectangle's left on the view's edge.
        {"tiny", GRect(5, 5, 5.001, 5.0001), 1.0 / 16384, 5, 5 - (c.y / 16384.0 - 0.0001) / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GRect before = frameView(w);
        GRect answered = w->zoomToRect(k.r);
        EXPECT_EQ(answered, before);
        EXPECT_NEAR(w->getZoomScale(), k.scale, 1e-12);
        GRect now = frameView(w);
        EXPECT_NEAR(now.left, k.left, 1e-3);
        EXPECT_NEAR(now.top, k.bottom, 1e-3);  // the view's bottom
        EXPECT_NEAR(now.width(), c.x * k.scale, 1e-3);
        EXPECT_NEAR(now.height(), c.y * k.scale, 1e-3);
    }

    // No canvas, or a view without width: nothing changes.
    auto* unmade = new TestDesignWin(app.frame(), false);
    EXPECT_EQ(unmade->zoomToRect(GRect(0, 0, 5, 5)), GRect(0, 0, 639, 479));
    EXPECT_EQ(frameView(unmade), GRect(0, 0, 639, 479));
    delete unmade;
}

TEST(DesignWinFrame, ZoomingInAndBackReturnsToEarlierViewsAndShowsThePercentage) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false, 2.0);
    GPoint c = w->getCanvas()->getClientSize();
    GRect first = frameView(w);
    w->showZoomPercent();
    EXPECT_STREQ(getStatusText(2), "Zoomed 100%");  // true size after set-up

    // Half the natural width: 200%.
    double natural = c.x * kPixel96 * 2.0;
    w->zoomInTo(GRect(0, 0, natural / 2, 1));
    EXPECT_STREQ(getStatusText(2), "Zoomed 200%");
    GRect second = frameView(w);
    w->zoomInTo(GRect(10, 10, 20, 11));
    EXPECT_EQ(w->getZoomHistoryDepth(), 2u);
    w->zoomBack(GRect(0, 0, 1, 1));
    expectSameView(frameView(w), second);
    w->zoomBack(GRect(0, 0, 1, 1));
    expectSameView(frameView(w), first);
    EXPECT_STREQ(getStatusText(2), "Zoomed 100%");
    // With nothing remembered the given rectangle is fitted.
    w->zoomBack(GRect(0, 0, natural / 4, 1));
    EXPECT_STREQ(getStatusText(2), "Zoomed 400%");
}

TEST(DesignWinFrame, SetZoomPanAndRulersFollowTheView) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false, 2.0);
    PCanvas* canvas = w->getCanvas();
    GPoint c = canvas->getClientSize();
    int updates = canvas->getScrollerUpdates();
    double scale = w->getZoomScale();

    w->setZoom(0, 5, 5);  // ignored
    EXPECT_EQ(w->getZoomScale(), scale);
    EXPECT_EQ(canvas->getScrollerUpdates(), updates);
    w->setZoom(scale * (1 + 1e-9), 0, 0);  // too small a change to scroll
    EXPECT_EQ(canvas->getScrollerUpdates(), updates);
    w->setZoom(4, 100, -50);
    EXPECT_EQ(canvas->getScrollerUpdates(), updates + 1);
    EXPECT_EQ(frameView(w), GRect(100, -50, 100 + 4.0 * c.x, -50 + 4.0 * c.y));

    w->panView(0.5, -0.25);
    EXPECT_EQ(frameView(w), GRect(100 + 2.0 * c.x, -50 - 1.0 * c.y, 100 + 6.0 * c.x, -50 + 3.0 * c.y));

    // Rulers in centimetres from the ruler origin: 2 units a tenth of a millimetre.
    w->setViewOrigin(50, 0);
    w->setRulerOrigin(GPoint(50, 0));
    const PRulerDivide& across = w->getHorzRuler()->getDivide();
    EXPECT_FLOAT_EQ(across.getStart(), 0);
    EXPECT_FLOAT_EQ(across.getPixelStep(), 4 / 2.0 * 0.01f);
    w->setViewOrigin(50 + 2 * 254, 2 * 100);  // an inch across, a centimetre up
    EXPECT_FLOAT_EQ(across.getStart(), 254 * 0.01f);
    // The vertical ruler counts up from its last row, which reaches below the
    // canvas (past its scroll bar): there it reads the canvas row beside it.
    GPoint rulerAt, canvasAt;
    w->getVertRuler()->clientToScreen(rulerAt);
    canvas->clientToScreen(canvasAt);
    const int lastRow = w->getVertRuler()->getClientSize().y - 1 + rulerAt.y - canvasAt.y;
    EXPECT_GT(lastRow, c.y - 1) << "the ruler reaches below the canvas";
    EXPECT_NEAR(w->getVertRuler()->getDivide().getStart(), w->deviceToDesign(0, lastRow).y / 2 * 0.01, 1e-5);
}

TEST(RulerDivide, MajorTicksFallOnRoundLengthsAtLeastFiftyPixelsApart) {
    PRulerDivide d;
    d.initMetric(-0.3f, 0.01f);  // a tenth of a millimetre per pixel, from -3 mm
    auto ticks = d.ticks(200);
    std::vector<double> majors;
    for (const auto& t : ticks)
        if (t.major) majors.push_back(t.value);
    EXPECT_EQ(majors, (std::vector<double>{0, 0.5, 1, 1.5}));  // every half centimetre: 50 pixels
    EXPECT_EQ(ticks.front().pixel, 0);
    d.initImperial(0, 1.0f / 96);  // 96 pixels an inch: half inches would be too close
    majors.clear();
    int minors = 0;
    for (const auto& t : d.ticks(200)) {
        if (t.major) majors.push_back(t.value);
        minors += t.major ? 0 : 1;
    }
    EXPECT_EQ(majors, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(minors, 2 * 7);  // eighths, 12 pixels apart
    d.initMetric(0, 0);        // nothing to divide
    EXPECT_TRUE(d.ticks(100).empty());
}

}  // namespace
