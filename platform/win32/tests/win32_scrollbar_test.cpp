// A window's own scroll bars: they take the right and bottom edges from its
// client area, are drawn with its paint, and a press on them asks the window
// to scroll: a line on an arrow, a page on the track, and the dragged thumb's
// positions in full (more than the message's 16 bits carry).
#include "win32/automation.h"
#include "win32/scrollbar.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>

using namespace w32test;
namespace bars = platform::scrollbars;
namespace automation = platform::automation;

namespace {

constexpr int kBar = 17;

struct ScrollBars : ::testing::Test {
    void SetUp() override { registerLogClass(); }
    // A shown top-level window holding a 200 x 150 child with both bars.
    HWND barred(DWORD bars = WS_HSCROLL | WS_VSCROLL) {
        top = makeTop("top", WS_OVERLAPPEDWINDOW, 400, 300);
        ShowWindow(top, SW_SHOW);
        return makeChild(top, 1, 10, 10, 200, 150, WS_CHILD | WS_VISIBLE | bars);
    }
    static void setBar(HWND h, int which, int max, int page, int pos) {
        SCROLLINFO s{sizeof(SCROLLINFO), SIF_ALL, 0, max, static_cast<UINT>(page), pos, 0};
        SetScrollInfo(h, which, &s, TRUE);
    }
    // A press at the window point, as the system hands it to the window.
    static void pressAt(HWND h, POINT p) {
        POINT screen = p;
        ClientToScreen(h, &screen);
        int hit = bars::hitTest(h, p, nullptr);
        SendMessage(h, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    }
    static POINT middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The scroll requests the window heard, as (message, request, thumb).
    static std::vector<std::tuple<UINT, int, int>> requests() {
        std::vector<std::tuple<UINT, int, int>> r;
        for (const Logged& l : received())
            if (l.msg == WM_HSCROLL || l.msg == WM_VSCROLL)
                r.emplace_back(l.msg, LOWORD(l.wp), static_cast<int>(HIWORD(l.wp)));
        return r;
    }
    HWND top = nullptr;
};

TEST_F(ScrollBars, TheBarsTakeTheirEdgesFromTheClientArea) {
    HWND h = barred();
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 200 - kBar);
    EXPECT_EQ(client.bottom, 150 - kBar);
    // The window heard its client size, not its window size.
    std::vector<Logged> sizes;
    for (const Logged& l : received())
        if (l.hwnd == h && l.msg == WM_SIZE) sizes.push_back(l);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lp, MAKELPARAM(200 - kBar, 150 - kBar));

    // Hiding one bar gives its edge back and says so.
    received().clear();
    ShowScrollBar(h, SB_VERT, FALSE);
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 200);
    bool told = false;
    for (const Logged& l : received()) told = told || (l.msg == WM_SIZE && l.lp == MAKELPARAM(200, 150 - kBar));
    EXPECT_TRUE(told);

    // Where a point lies: the client, a bar, or the corner where they meet.
    ShowScrollBar(h, SB_BOTH, TRUE);
    struct Case {
        POINT p;
        int hit;
    } cases[] = {{{5, 5}, HTCLIENT}, {{190, 20}, HTVSCROLL}, {{20, 140}, HTHSCROLL}, {{190, 140}, HTNOWHERE}};
    for (const Case& c : cases) EXPECT_EQ(bars::hitTest(h, c.p, nullptr), c.hit) << c.p.x << "," << c.p.y;

    // A combo box's scroll-bar style belongs to its list, not to itself.
    HWND combo = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 100,
                                20, top, nullptr, nullptr, nullptr);
    GetClientRect(combo, &client);
    EXPECT_EQ(client.right, 100);
}

TEST_F(ScrollBars, PressesOnArrowsAndTrackAskForLinesAndPages) {
    HWND h = barred();
    setBar(h, SB_VERT, 999, 100, 450);
    setBar(h, SB_HORZ, 999, 100, 0);
    struct Case {
        const char* what;
        int bar;
        bars::Part part;
        UINT message;
        int request;
    } cases[] = {
        {"up arrow", SB_VERT, bars::kLineBack, WM_VSCROLL, SB_LINEUP},
        {"down arrow", SB_VERT, bars::kLineForward, WM_VSCROLL, SB_LINEDOWN},
        {"track above the thumb", SB_VERT, bars::kPageBack, WM_VSCROLL, SB_PAGEUP},
        {"track below the thumb", SB_VERT, bars::kPageForward, WM_VSCROLL, SB_PAGEDOWN},
        {"right arrow", SB_HORZ, bars::kLineForward, WM_HSCROLL, SB_LINERIGHT},
        {"track right of the thumb", SB_HORZ, bars::kPageForward, WM_HSCROLL, SB_PAGERIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received().clear();
        RECT part = bars::partRect(h, c.bar, c.part);
        ASSERT_LT(part.left, part.right);
        pressAt(h, middle(part));
        using R = std::tuple<UINT, int, int>;
        EXPECT_EQ(requests(), (std::vector<R>{R{c.message, c.request, 0}, R{c.message, SB_ENDSCROLL, 0}}));
    }
    // At the left end there is no track left of the thumb; and a bar whose
    // range fits its page has no thumb and asks for nothing.
    RECT none = bars::partRect(h, SB_HORZ, bars::kPageBack);
    EXPECT_EQ(none.left, none.right);
    setBar(h, SB_VERT, 50, 100, 0);
    received().clear();
    pressAt(h, middle(bars::partRect(h, SB_VERT, bars::kLineForward)));
    EXPECT_TRUE(requests().empty());
}

TEST_F(ScrollBars, TheDraggedThumbReportsEveryPositionInFull) {
    HWND h = barred(WS_VSCROLL);
    // A range far beyond 16 bits, the thumb at the top.
    setBar(h, SB_VERT, 999999, 1000, 0);
    RECT thumb = bars::partRect(h, SB_VERT, bars::kThumb);
    RECT down = bars::partRect(h, SB_VERT, bars::kLineForward);
    ASSERT_GT(thumb.bottom, thumb.top);
    POINT grab = middle(thumb);
    const int travel = down.top - kBar - (thumb.bottom - thumb.top);
    // The person drags the thumb half way, then to the very end, and lets go.
    PostMessage(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab.x, grab.y + travel / 2));
    PostMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(grab.x, grab.y + travel + 40));
    std::vector<int> tracked;
    handlers()[WM_VSCROLL] = [&](HWND w, WPARAM wp, LPARAM) {
        SCROLLINFO s{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(w, SB_VERT, &s);
        if (LOWORD(wp) != SB_ENDSCROLL) tracked.push_back(s.nTrackPos);
        return LRESULT(0);
    };
    received().clear();
    pressAt(h, grab);
    std::vector<std::tuple<UINT, int, int>> got = requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::get<1>(got[0]), SB_THUMBTRACK);
    EXPECT_EQ(std::get<1>(got[1]), SB_THUMBPOSITION);
    EXPECT_EQ(std::get<1>(got[2]), SB_ENDSCROLL);
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_NEAR(tracked[0], 999000 / 2, 999000 / travel + 1);
    EXPECT_EQ(tracked[1], 999000);  // held at the last position
    EXPECT_EQ(std::get<2>(got[1]), 999000 & 0xFFFF);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBars, TheBarsAreDrawnWithTheWindowsPaint) {
    HWND h = barred();
    setBar(h, SB_VERT, 999, 100, 0);
    UpdateWindow(top);
    UpdateWindow(h);
    // The thumb is a button face at the top of the vertical track, the track
    // below it the scroll-bar colour; the client keeps the window's colour.
    RECT thumb = bars::partRect(h, SB_VERT, bars::kThumb);
    RECT track = bars::partRect(h, SB_VERT, bars::kPageForward);
    auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    POINT inThumb = middle(thumb), inTrack = middle(track);
    EXPECT_EQ(automation::pixelAt(h, inThumb.x, inThumb.y), rgb(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(automation::pixelAt(h, inTrack.x, inTrack.y), rgb(GetSysColor(COLOR_SCROLLBAR)));
    EXPECT_EQ(automation::pixelAt(h, 50, 50), rgb(GetSysColor(COLOR_WINDOW)));
}

}  // namespace
