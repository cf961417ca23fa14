// Child windows that overlap, as the design windows inside the main window
// do: a child with a caption shows it above its client area, lit while it is
// told it is active; a child brought to the top is drawn over its siblings,
// and a window behind that paints again never shows through one above it.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/gdi.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <map>

using namespace w32test;
namespace automation = platform::automation;

namespace {

uint32_t win32CaptionRgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class Overlapping : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        // Each child paints its client area in its own colour.
        handlers()[WM_PAINT] = [this](HWND h, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT r;
            GetClientRect(h, &r);
            HBRUSH b = CreateSolidBrush(colours.count(h) ? colours[h] : RGB(255, 255, 255));
            FillRect(dc, &r, b);
            DeleteObject(b);
            EndPaint(h, &ps);
            return 0;
        };
        top = makeTop("frame", WS_OVERLAPPEDWINDOW, 300, 200);
        ShowWindow(top, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(top); }
    HWND child(int x, int y, int w, int h, COLORREF colour, DWORD style = WS_CHILD | WS_VISIBLE) {
        HWND c = makeChild(top, 0, x, y, w, h, style);
        colours[c] = colour;
        return c;
    }
    HWND top = nullptr;
    std::map<HWND, COLORREF> colours;
};

TEST_F(Overlapping, ACaptionTakesTheTopOfTheChildAndShowsWhetherItIsActive) {
    HWND c = child(10, 20, 120, 80, RGB(255, 0, 0), WS_CHILD | WS_VISIBLE | WS_CAPTION);
    SetWindowText(c, "design.tvx");
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    RECT client{};
    GetClientRect(c, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80 - caption);
    POINT origin{0, 0}, frame{0, 0};
    ClientToScreen(c, &origin);
    ClientToScreen(top, &frame);
    EXPECT_EQ(origin.x - frame.x, 10);
    EXPECT_EQ(origin.y - frame.y, 20 + caption);
    automation::pumpMessages();
    EXPECT_EQ(automation::pixelAt(c, 5, 5), 0xFF0000u) << "the client area below the caption";
    // At the caption's left end, before its text.
    EXPECT_EQ(automation::pixelAt(c, 1, -caption / 2), win32CaptionRgbOf(GetSysColor(COLOR_BTNSHADOW)));
    SendMessage(c, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(automation::pixelAt(c, 1, -caption / 2), win32CaptionRgbOf(GetSysColor(COLOR_HIGHLIGHT)));
    // Its text is drawn in it.
    bool text = false;
    for (int x = 4; x < 60 && !text; ++x)
        text = automation::pixelAt(c, x, -caption / 2) == win32CaptionRgbOf(GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_TRUE(text);
    SendMessage(c, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(automation::pixelAt(c, 1, -caption / 2), win32CaptionRgbOf(GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(Overlapping, AWindowBehindThatPaintsAgainStaysBehindAndTheTopOneIsDrawnOverTheOthers) {
    HWND back = child(0, 0, 100, 100, RGB(255, 0, 0), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND front = child(50, 50, 100, 100, RGB(0, 0, 255), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    automation::pumpMessages();
    // A point both cover, in the frame's client area.
    auto shared = [&] {
        POINT p{75, 75};
        ClientToScreen(top, &p);
        ScreenToClient(back, &p);
        return automation::pixelAt(back, p.x, p.y);
    };
    EXPECT_EQ(shared(), 0x0000FFu);
    InvalidateRect(back, nullptr, TRUE);
    automation::pumpMessages();
    EXPECT_EQ(shared(), 0x0000FFu) << "the window behind does not show through";
    EXPECT_EQ(automation::pixelAt(back, 10, 10), 0xFF0000u);
    // Brought to the top, the one behind is drawn over the other.
    BringWindowToTop(back);
    automation::pumpMessages();
    EXPECT_EQ(shared(), 0xFF0000u);
    InvalidateRect(front, nullptr, TRUE);
    automation::pumpMessages();
    EXPECT_EQ(shared(), 0xFF0000u);
}

// A press on a child's caption drags the child with the pointer until the
// button is let go; the frame shows again where the child stood.
TEST_F(Overlapping, ADragOnACaptionMovesTheChildAndErasesItsOldPlace) {
    HWND c = child(10, 20, 120, 80, RGB(255, 0, 0), WS_CHILD | WS_VISIBLE | WS_CAPTION);
    colours[top] = RGB(255, 255, 255);
    automation::pumpMessages();
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    POINT grab{40, -caption / 2};
    ClientToScreen(c, &grab);
    // The pointer's path while the button is down, as the display posts it.
    struct Step {
        int dx, dy;
        UINT message;
    };
    for (const Step& at : {Step{30, 10, WM_MOUSEMOVE}, Step{90, 60, WM_MOUSEMOVE}, Step{100, 70, WM_LBUTTONUP}}) {
        automation::setCursorPos(grab.x + at.dx, grab.y + at.dy);
        PostMessage(c, at.message, 0, 0);
    }
    SendMessage(c, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grab.x, grab.y));
    EXPECT_EQ(GetCapture(), nullptr) << "the drag let the pointer go";
    RECT r{}, frame{};
    GetWindowRect(c, &r);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(r.left - origin.x, 110);
    EXPECT_EQ(r.top - origin.y, 90);
    automation::pumpMessages();
    EXPECT_EQ(automation::pixelAt(c, 5, 5), 0xFF0000u) << "the child is drawn at its new place";
    // Where its caption and client area were, the frame shows.
    GetClientRect(top, &frame);
    EXPECT_EQ(automation::pixelAt(top, 20, 25), 0xFFFFFFu) << "its old caption";
    EXPECT_EQ(automation::pixelAt(top, 20, 60), 0xFFFFFFu) << "its old client area";
}

}  // namespace
