// The scroll bars of a window (its horizontal and vertical bar): range, page
// and position, which the window's owner sets and reads. A window with
// WS_HSCROLL or WS_VSCROLL shows the bar along its bottom or right edge,
// outside its client area; the user's presses on it (arrows a line, the
// track a page, the thumb dragged) arrive as WM_HSCROLL and WM_VSCROLL.
#pragma once
#include "win32/wintypes.h"

enum : UINT { WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115 };
enum : UINT { WM_NCLBUTTONDOWN = 0x00A1 };
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
// A scroll bar control ("SCROLLBAR") standing upright.
inline constexpr DWORD SBS_VERT = 0x1;
// Where a point of a window lies, as a non-client press names it.
enum : int { HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTHSCROLL = 6, HTVSCROLL = 7 };
// The request of a scroll message (low word of its first parameter; the high
// word holds the thumb's position for the two thumb requests).
enum : int {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8
};
enum : UINT {
    SIF_RANGE = 0x1,
    SIF_PAGE = 0x2,
    SIF_POS = 0x4,
    SIF_DISABLENOSCROLL = 0x8,
    SIF_TRACKPOS = 0x10,
    SIF_ALL = 0x17
};

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};

// Sets what the mask names (SB_CTL: of a scroll bar control, which keeps its
// own range and position for its owner); the page is held within the range and the
// position within nMin .. nMax - page + 1. Answers the position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
// FALSE for a window that does not exist or a bar never set.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int GetScrollPos(HWND hwnd, int bar);
// Shows or hides the bar (SB_HORZ, SB_VERT or SB_BOTH): the window's style
// follows and it hears its new client size (WM_SIZE) when that changed.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

namespace platform::scrollbars {
// The parts of a bar, from its start: the part a point (window coordinates)
// lies on.
enum Part { kNone, kLineBack, kPageBack, kThumb, kPageForward, kLineForward };
// HTHSCROLL, HTVSCROLL or HTCLIENT/HTNOWHERE for the point in window
// coordinates, and the bar's part there.
int hitTest(HWND hwnd, POINT p, Part* part);
// The rectangle of a part in window coordinates (empty when the bar is not
// shown or the part has no room).
RECT partRect(HWND hwnd, int bar, Part part);
}  // namespace platform::scrollbars
