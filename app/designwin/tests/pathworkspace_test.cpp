// The design window's path workspace and view set: the pointer readout
// measured from the ruler origin in the user's unit, tolerances and devices
// on the event's window, and repaints of every view.
#include "core/platform.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "kestrow/GDevice.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

// Runs the path workspace and the view set against test design windows. workspaceEvent makes a
// locator event whose window and point the test chooses, and the window decides whether the
// workspace finds a design window to work on. Readouts are checked as the text of status pane 0,
// repaints as counts in the platform call log, which is cleared before the calls to be counted.
PLocatorEvent workspaceEvent(PWindowObject* canvas, const DPoint& p) {
    return PLocatorEvent(canvas, 0x601, p, 0, 0, 0, 0, 0, 0);
}

TEST(DesignWinPathWorkspace, ThePositionReadsFromTheRulerOriginInTheUsersUnit) {
    StartedApp app;
    app.user.getUnitPreferences()->setMetric();
    auto* w = app.openWindow<TestDesignWin>(false, 2.0);
    w->setRulerOrigin(GPoint(100, 40));
    DesignWinPathWorkspace workspace(w);
    PLocatorEvent e = workspaceEvent(w->getCanvas(), DPoint(0, 0));
    // Ten points make a millimetre. For (80, 160), x is (80 - 100) / 2 = -10 points or -1.0 mm,
    // and y is -(160 + 40) / 2 = -100 points or -10.0 mm.
    struct Case {
        DPoint p;
        const char* text;
    } cases[] = {
        {{100, -40}, "X: 0.0 mm  Y: 0.0 mm  "},    // at the origin (y counts upward)
        {{300, -40}, "X: 10.0 mm  Y: 0.0 mm  "},   // 200 units over a factor 2 is 100 points
        {{100, -240}, "X: 0.0 mm  Y: 10.0 mm  "},  // up is positive
        {{80, 160}, "X: -1.0 mm  Y: -10.0 mm  "},
    };
    for (const Case& c : cases) {
        workspace.showPosition(e, c.p.x, c.p.y);
        EXPECT_STREQ(getStatusText(0), c.text) << c.p.x << "," << c.p.y;
    }
    app.user.getUnitPreferences()->setImperial();
    // 508 units over the factor 2 are 254 points, one inch. The same workspace shows the new unit,
    // so a change of preference must reach it after construction.
    workspace.showPosition(e, 100 + 508, -40);
    EXPECT_STREQ(getStatusText(0), "X: 1.00 in  Y: 0.00 in  ");
}

TEST(DesignWinPathWorkspace, TheOffsetCarriesItsDistanceAndASignedAngle) {
    StartedApp app;
    app.user.getUnitPreferences()->setMetric();
    auto* w = app.openWindow<TestDesignWin>(false, 1.0);
    DesignWinPathWorkspace workspace(w);
    PLocatorEvent e = workspaceEvent(w->getCanvas(), DPoint(0, 0));
    // Angles run counter-clockwise with y turned upward: (0, -40) points up, +90. (-30, 40) is 50
    // units long, 5.0 mm at factor 1, and points down left at -126.9.
    struct Case {
        double dx, dy;
        const char* text;
    } cases[] = {
        {30, 0, "Distance: 3.0 mm Angle: +0.0 X: 0.0 mm  Y: 0.0 mm  "},
        {0, -40, "Distance: 4.0 mm Angle: +90.0 X: 0.0 mm  Y: 0.0 mm  "},
        {-30, 40, "Distance: 5.0 mm Angle: -126.9 X: 0.0 mm  Y: 0.0 mm  "},
    };
    for (const Case& c : cases) {
        workspace.showPositionAndOffset(e, 0, 0, c.dx, c.dy);
        EXPECT_STREQ(getStatusText(0), c.text) << c.dx << "," << c.dy;
    }
}

TEST(DesignWinPathWorkspace, WithoutADesignWindowNothingIsMadeOrRepainted) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false, 1.0);
    DesignWinPathWorkspace workspace(w);
    PLocatorEvent onCanvas = workspaceEvent(w->getCanvas(), DPoint(7, 9));
    std::unique_ptr<GDevice> device(workspace.createXorDevice(onCanvas));
    EXPECT_NE(device, nullptr);
    EXPECT_GT(workspace.getPickTolerance(onCanvas), 0);
    EXPECT_EQ(workspace.getHitTolerance(onCanvas), workspace.getPickTolerance(onCanvas));
    EXPECT_EQ(workspace.getEventPoint(onCanvas), DPoint(7, 9));

    // The design window itself has a parent but no design window around it.
    PLocatorEvent onFrame = workspaceEvent(w, DPoint(0, 0));
    EXPECT_EQ(std::unique_ptr<GDevice>(workspace.createDrawingDevice(onFrame)), nullptr);
    PLocatorEvent nowhere = workspaceEvent(nullptr, DPoint(0, 0));
    // Cleared so that the zero below counts only the two refreshes.
    platform::callLog().clear();
    workspace.refreshWindow(nowhere);
    workspace.refreshWindow(onFrame);
    EXPECT_EQ(platform::countCalls("kestrow", "repaint"), 0);
    // Shows that the count does rise for a canvas event, so the zero above means something.
    workspace.refreshWindow(onCanvas);
    EXPECT_GT(platform::countCalls("kestrow", "repaint"), 0);
}

TEST(DesignWinPathViewSet, AChangeOrAnUndoRepaintsEveryView) {
    StartedApp app;
    auto* a = app.openWindow<TestDesignWin>(false, 1.0);
    auto* b = app.openWindow<TestDesignWin>(false, 1.0);
    DesignWinPathViewSet views;
    views.addWindow(a);
    views.addWindow(b);
    // Adding a window twice keeps one entry; a second one could also upset the repaint counts
    // below.
    views.addWindow(a);
    EXPECT_EQ(views.getWindows().size(), 2u);
    // What one window's repaint records (its children repaint with it).
    platform::callLog().clear();
    a->repaint(0);
    const int one = platform::countCalls("kestrow", "repaint", "0");
    // With a zero baseline the comparisons below would hold even without repaints.
    ASSERT_GT(one, 0);
    platform::callLog().clear();
    PathUserViewSet& asLibrary = views;
    asLibrary.refresh();
    EXPECT_EQ(platform::countCalls("kestrow", "repaint", "0"), 2 * one);
    asLibrary.simplePathsChanged(PList<PHashablePointer<SimplePath>>(), SimplePathChangeInstruction());
    // The log is not cleared in between: two windows from refresh plus two from the change make
    // four.
    EXPECT_EQ(platform::countCalls("kestrow", "repaint", "0"), 4 * one);
}

}  // namespace
