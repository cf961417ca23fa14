// A scroll bar control draws itself over its whole area and tells its
// parent of each press (with itself as the message's last parameter) and of
// the end of the scroll.
#include "win32/automation.h"
#include "win32/scrollbar.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace w32test;

namespace {

TEST(ScrollBarControl, TellsItsParentOfPressesAndDrawsItsArrows) {
    registerLogClass();
    HWND top = makeTop("bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 260);
    HWND bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 20, 200, top,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(9)), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 4, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    std::vector<std::pair<int, LPARAM>> heard;
    handlers()[WM_VSCROLL] = [&](HWND, WPARAM wp, LPARAM lp) -> LRESULT {
        heard.push_back({LOWORD(wp), lp});
        return 0;
    };
    const LPARAM self = reinterpret_cast<LPARAM>(bar);
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 195));  // the lower arrow
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 150));  // the track below the thumb
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));    // the upper arrow
    handlers().erase(WM_VSCROLL);
    EXPECT_EQ(heard, (std::vector<std::pair<int, LPARAM>>{{SB_LINEDOWN, self},
                                                          {SB_ENDSCROLL, self},
                                                          {SB_PAGEDOWN, self},
                                                          {SB_ENDSCROLL, self},
                                                          {SB_LINEUP, self},
                                                          {SB_ENDSCROLL, self}}));
    // Drawn: the arrows' glyphs are dark on the button face.
    TempDir dir;
    ASSERT_TRUE(platform::automation::renderWindowToPng(top, (dir.path / "bar.png").string()));
    RECT at;
    GetWindowRect(bar, &at);
    POINT corner{at.left, at.top};
    ScreenToClient(top, &corner);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t c = platform::automation::pixelAt(top, corner.x + x, corner.y + y);
            dark += ((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80 ? 1 : 0;
        }
    EXPECT_GT(dark, 3);
    DestroyWindow(top);
}

}  // namespace
