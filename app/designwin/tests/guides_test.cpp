// Guide lines and the ruler origin as the user moves them: pulled out of a
// ruler and dropped on the window or outside it, picked up again on the
// canvas with Ctrl and Shift, and the ruler origin dragged out of the box
// where the rulers meet.
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "kestrow/PRuler.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

struct Guides : ::testing::Test {
    Guides() {
        win = app.openWindow<TestDesignWin>(false);
        canvas = win->getCanvas();
    }
    // A canvas pixel in the frame's client coordinates.
    GPoint onFrame(int x, int y) const {
        GPoint p(x, y);
        canvas->clientToScreen(p);
        win->screenToClient(p);
        return p;
    }
    static LPARAM at(const GPoint& p) { return MAKELPARAM(p.x, p.y); }
    // Presses on the ruler and drags out of it onto the canvas pixel, then
    // lets go at the frame point.
    void pullGuide(PRuler* ruler, int x, int y, const GPoint& release) {
        SendMessage(ruler->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessage(ruler->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-30, -30));
        SendMessage(win->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, at(onFrame(x, y)));
        SendMessage(win->getHWND(), WM_LBUTTONUP, 0, at(release));
    }
    StartedApp app;
    TestDesignWin* win = nullptr;
    PCanvas* canvas = nullptr;
};

TEST_F(Guides, AGuidePulledOutOfARulerIsKeptWhereItIsDroppedOnTheWindow) {
    pullGuide(win->getVertRuler(), 60, 40, onFrame(60, 40));
    ASSERT_EQ(win->getVerticalGuides().length(), 1);
    EXPECT_NEAR(win->getVerticalGuides()[0], win->deviceToDesign(60, 40).x, 1e-6);
    EXPECT_EQ(win->getHorizontalGuides().length(), 0);
    EXPECT_EQ(win->getDragMode(), DesignWin::kNoDrag);

    pullGuide(win->getHorzRuler(), 60, 40, onFrame(60, 40));
    ASSERT_EQ(win->getHorizontalGuides().length(), 1);
    EXPECT_NEAR(win->getHorizontalGuides()[0], win->deviceToDesign(60, 40).y, 1e-6);

    // Dropped outside the window's client area, the guide is gone.
    pullGuide(win->getVertRuler(), 80, 40, GPoint(-5, 40));
    EXPECT_EQ(win->getVerticalGuides().length(), 1);
    EXPECT_EQ(win->hasGuidelines(), 1);
    win->clearGuides();
    EXPECT_EQ(win->hasGuidelines(), 0);
}

TEST_F(Guides, MovesOutsideTheWindowLeaveTheDraggedGuideWhereItWas) {
    SendMessage(win->getVertRuler()->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(win->getVertRuler()->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-30, -30));
    ASSERT_EQ(win->getDragMode(), DesignWin::kVerticalGuideDrag);
    SendMessage(win->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, at(onFrame(50, 50)));
    double x = win->getDragValue();
    SendMessage(win->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, 50));
    EXPECT_EQ(win->getDragValue(), x);
    SendMessage(win->getHWND(), WM_LBUTTONUP, 0, at(onFrame(50, 50)));
    EXPECT_EQ(win->getVerticalGuides().length(), 1);
}

TEST_F(Guides, CtrlShiftPressWithinThreePixelsPicksAGuideUp) {
    struct Case {
        const char* what;
        std::vector<int> vertical, horizontal;  // canvas pixels (columns, rows)
        WPARAM keys;
        int picked;  // 0 none, 2 vertical, 3 horizontal
        int pixel;   // of the guide picked
    } cases[] = {
        {"2 px from a horizontal guide", {}, {102}, MK_CONTROL | MK_SHIFT, 3, 102},
        {"4 px away", {}, {104}, MK_CONTROL | MK_SHIFT, 0, 0},
        {"Ctrl alone", {}, {101}, MK_CONTROL, 0, 0},
        {"the first of two in the sorted list", {99, 101}, {}, MK_CONTROL | MK_SHIFT, 2, 99},
        {"vertical before horizontal", {101}, {101}, MK_CONTROL | MK_SHIFT, 2, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win->clearGuides();
        for (int px : c.vertical) win->addVerticalGuide(win->deviceToDesign(px, 0).x);
        for (int py : c.horizontal) win->addHorizontalGuide(win->deviceToDesign(0, py).y);
        SendMessage(canvas->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON | c.keys, MAKELPARAM(100, 100));
        EXPECT_EQ(win->getDragMode(), c.picked);
        if (c.picked == DesignWin::kVerticalGuideDrag) {
            EXPECT_NEAR(win->getDragValue(), win->deviceToDesign(c.pixel, 0).x, 1e-6);
            EXPECT_EQ(win->getVerticalGuides().length(), static_cast<int>(c.vertical.size()) - 1);
        } else if (c.picked == DesignWin::kHorizontalGuideDrag) {
            EXPECT_NEAR(win->getDragValue(), win->deviceToDesign(0, c.pixel).y, 1e-6);
            EXPECT_EQ(win->getHorizontalGuides().length(), static_cast<int>(c.horizontal.size()) - 1);
        }
        // Dropped again where it was picked up.
        SendMessage(win->getHWND(), WM_LBUTTONUP, 0, at(onFrame(100, 100)));
        EXPECT_EQ(win->getDragMode(), DesignWin::kNoDrag);
        EXPECT_EQ(win->getVerticalGuides().length() + win->getHorizontalGuides().length(),
                  static_cast<int>(c.vertical.size() + c.horizontal.size()));
    }
}

TEST_F(Guides, ThePressInTheCornerBoxMovesTheRulerOriginAtOnceAndTheRulersOnRelease) {
    RECT box = win->getRulerCornerBox();
    EXPECT_EQ(box.right - box.left, DesignWin::kRulerSize);
    PRuler* across = win->getHorzRuler();
    float start = across->getDivide().getStart();
    GPoint press(box.left + 5, box.top + 5);
    SendMessage(win->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at(press));
    EXPECT_EQ(win->getDragMode(), DesignWin::kRulerOriginDrag);
    DPoint p = win->frameToDesign(press);
    EXPECT_EQ(win->getRulerOrigin(), GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
    EXPECT_EQ(across->getDivide().getStart(), start);

    GPoint drop = onFrame(0, 0);
    SendMessage(win->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, at(drop));
    SendMessage(win->getHWND(), WM_LBUTTONUP, 0, at(drop));
    EXPECT_EQ(win->getDragMode(), DesignWin::kNoDrag);
    // The ruler now counts from the origin at the canvas's left edge.
    EXPECT_NEAR(across->getDivide().getStart(), 0, 0.01);

    // A press elsewhere on the frame starts nothing.
    SendMessage(win->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.right + 40, box.top + 5));
    EXPECT_EQ(win->getDragMode(), DesignWin::kNoDrag);
}

}  // namespace
