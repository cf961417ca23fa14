// The canvas's scroll bars as the user works them: their range, page and
// position follow the view; line, page and thumb requests move the view by
// the pixels scrolled at the view's scale.
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/PDesignScroller.h"
#include "testing/app/StartedApp.h"
#include "win32/scrollbar.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

struct Scrolling : ::testing::Test {
    Scrolling() {
        win = app.openWindow<TestDesignWin>(false);
        canvas = win->getCanvas();
        size = canvas->getClientSize();
    }
    SCROLLINFO bar(int which) const {
        SCROLLINFO s{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(canvas->getHWND(), which, &s));
        return s;
    }
    double left() const { return win->getViewExtent()[0]; }
    double bottom() const { return win->getViewExtent()[3]; }
    StartedApp app;
    TestDesignWin* win = nullptr;
    PCanvas* canvas = nullptr;
    GPoint size;
};

TEST_F(Scrolling, TheBarsShowTheViewWithinTheScrollableArea) {
    win->setZoom(2, -500, 300);  // two design units a pixel
    ASSERT_NE(canvas->getScroller(), nullptr);
    SCROLLINFO across = bar(SB_HORZ), down = bar(SB_VERT);
    // The area is 20000 units each way: 10000 pixels at this scale.
    EXPECT_EQ(across.nMax, 9999);
    EXPECT_EQ(across.nPage, static_cast<UINT>(size.x));
    EXPECT_EQ(across.nPos, (10000 - 500) / 2);
    // The vertical bar counts from the top: the view's top under the area's.
    double top = win->getViewExtent()[1];
    EXPECT_NEAR(down.nPos, (10000 - top) / 2, 1);
    EXPECT_EQ(canvas->getScroller()->getLines().x, size.x * 0.125);
}

TEST_F(Scrolling, RequestsMoveTheViewByThePixelsScrolledKeepingTheScale) {
    win->setZoom(2, 0, 0);
    double vw = win->getViewExtent()[2] - win->getViewExtent()[0];
    double vh = win->getViewExtent()[1] - win->getViewExtent()[3];
    struct Case {
        const char* what;
        UINT message;
        int request;
        double dLeft, dBottom;  // in design units
    } cases[] = {
        {"a line right", WM_HSCROLL, SB_LINERIGHT, vw / 8, 0},
        {"a line left", WM_HSCROLL, SB_LINELEFT, -vw / 8, 0},
        {"a page right", WM_HSCROLL, SB_PAGERIGHT, vw, 0},
        {"a line down the design", WM_VSCROLL, SB_LINEDOWN, 0, -vh / 8},
        {"a page up", WM_VSCROLL, SB_PAGEUP, 0, vh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double l = left(), b = bottom(), scale = win->getZoomScale();
        SendMessage(canvas->getHWND(), c.message, MAKEWPARAM(c.request, 0), 0);
        EXPECT_NEAR(left() - l, c.dLeft, 2.5);  // whole pixels
        EXPECT_NEAR(bottom() - b, c.dBottom, 2.5);
        EXPECT_EQ(win->getZoomScale(), scale);
    }
    // The thumb dragged to the area's left end shows its left edge.
    HWND h = canvas->getHWND();
    RECT thumb = platform::scrollbars::partRect(h, SB_HORZ, platform::scrollbars::kThumb);
    ASSERT_LT(thumb.left, thumb.right);
    POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    PostMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(0, grab.y));
    ClientToScreen(h, &grab);
    SendMessage(h, WM_NCLBUTTONDOWN, HTHSCROLL, MAKELPARAM(grab.x, grab.y));
    EXPECT_NEAR(left(), -10000, 2);
}

TEST_F(Scrolling, TheCanvasShowsBothBarsAndAPressOnAnArrowScrolls) {
    win->setZoom(2, 0, 0);
    HWND h = canvas->getHWND();
    RECT window;
    GetWindowRect(h, &window);
    EXPECT_EQ(size, GPoint(window.right - window.left - 17, window.bottom - window.top - 17));
    RECT right = platform::scrollbars::partRect(h, SB_HORZ, platform::scrollbars::kLineForward);
    ASSERT_LT(right.left, right.right);
    POINT at{(right.left + right.right) / 2, (right.top + right.bottom) / 2};
    ClientToScreen(h, &at);
    double l = left();
    SendMessage(h, WM_NCLBUTTONDOWN, HTHSCROLL, MAKELPARAM(at.x, at.y));
    EXPECT_NEAR(left() - l, size.x * 0.125 * 2, 2.5);  // an eighth of the canvas, at two units a pixel
}

TEST_F(Scrolling, TenPixelsOnAViewTwiceTheCanvasWidthMoveTwentyUnits) {
    win->setZoom(2, 100, 100);
    canvas->getScroller()->scrollWindow(GPoint(10, 0));
    EXPECT_NEAR(left(), 80, 1e-3);
    EXPECT_NEAR(bottom(), 100, 1e-3);

    // An empty view leaves the scroller updating, and scrolling does nothing.
    PDesignScroller* s = canvas->getScroller();
    win->setZoom(2, 100, 100);
    MoveWindow(canvas->getHWND(), 0, 0, 0, 0, TRUE);
    win->updateViewExtent();
    s->updateRange();
    EXPECT_EQ(s->isUpdating(), 1);
    s->scrollWindow(GPoint(10, 10));
    EXPECT_NEAR(left(), 100, 1e-3);
}

}  // namespace
