/*
 * Stores the range, page and position of scroll bars by window and bar, and draws the bars, finds
 * the part under a point and answers presses on them. Painting, hit tests and presses all work out
 * a Layout afresh from the stored numbers and the window's size, so they agree on where each part
 * lies. A press does not change the stored position: it sends WM_HSCROLL or WM_VSCROLL, and the
 * position moves only when SetScrollInfo is called. A drag changes just the track position, which
 * the thumb is drawn from. The table has its own lock, which must be free when a message is sent
 * or a bar is painted.
 */
#include "win32/scrollbar.h"
#include "core/platform.h"
#include "win32/internal.h"
#include "win32/windows.h"
#include <algorithm>
#include <map>
#include <mutex>
#include <strings.h>
#include <utility>

namespace {
struct Bars {
    std::mutex m;
    // The int is the bar: SB_HORZ, SB_VERT or SB_CTL. An entry appears with the first
    // SetScrollInfo; before that GetScrollInfo fails.
    std::map<std::pair<HWND, int>, SCROLLINFO> bars;
    void resetState() { bars.clear(); }
};
Bars& bars() { return platform::processState<Bars>(); }

// The highest position that still shows a full page. The range includes both ends: 0 to 99 with a
// page of 10 gives 90, and a page of 0 counts as 1 and gives 99.
int lastPosition(const SCROLLINFO& s) {
    int page = static_cast<int>(s.nPage);
    return std::max(s.nMin, s.nMax - std::max(page, 1) + 1);
}
}  // namespace

namespace {
// Takes over the fields named in the mask and keeps the rest; a new entry starts with all zeros.
// The order matters, as the page is limited by the new range and the position by both. The caller
// has checked info.
int storeScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info) {
    Bars& b = bars();
    std::lock_guard<std::mutex> g(b.m);
    SCROLLINFO& s = b.bars[{hwnd, bar}];
    s.cbSize = sizeof(SCROLLINFO);
    if (info->fMask & SIF_RANGE) {
        s.nMin = info->nMin;
        s.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
    // A page cannot be larger than the range: 150 on 0 to 99 becomes 100, which leaves 0 as the
    // only position.
    s.nPage = std::min<UINT>(s.nPage, static_cast<UINT>(s.nMax - s.nMin + 1));
    if (info->fMask & SIF_POS) s.nPos = info->nPos;
    // Done even when no position was given, since a smaller range can strand the old one: position
    // 90 becomes 40 when the range shrinks to 0 to 49 with a page of 10.
    s.nPos = std::clamp(s.nPos, s.nMin, lastPosition(s));
    // The thumb is drawn from nTrackPos, so setting it here brings the thumb back to the stored
    // position.
    s.nTrackPos = s.nPos;
    return s.nPos;
}
}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (!info || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL)) return 0;
    // The lock is taken and freed inside this call. Painting below reads the table through
    // GetScrollInfo and would block if the lock were still held.
    int position = storeScrollInfo(hwnd, bar, info);
    if (redraw && IsWindowVisible(hwnd)) {
        // A control is all client area and repaints through WM_PAINT; a window's own bars lie
        // outside the client area and are painted at once.
        if (bar == SB_CTL)
            InvalidateRect(hwnd, nullptr, TRUE);
        else
            win32impl::paintScrollBars(hwnd);
    }
    return position;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (!info || !IsWindow(hwnd)) return FALSE;
    Bars& b = bars();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.bars.find({hwnd, bar});
    // No entry yet: info is left as it came, which scrollbarMeasure relies on for its zeros.
    if (it == b.bars.end()) return FALSE;
    UINT mask = info->fMask;
    const SCROLLINFO& s = it->second;
    if (mask & SIF_RANGE) {
        info->nMin = s.nMin;
        info->nMax = s.nMax;
    }
    if (mask & SIF_PAGE) info->nPage = s.nPage;
    if (mask & SIF_POS) info->nPos = s.nPos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = s.nTrackPos;
    return TRUE;
}

// Answers 0 both for position 0 and for a bar that has no entry.
int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO s{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &s) ? s.nPos : 0;
}

namespace win32impl {
int scrollBarsOf(const Window& w) {
    // A combo box's scroll style is meant for its list, so the box itself gets no bars.
    if (strcasecmp(w.className.c_str(), "combobox") == 0) return 0;
    // Bit 1 stands for the horizontal bar and bit 2 for the vertical one; layoutOf tests the same
    // bits.
    return ((w.style & WS_HSCROLL) ? 1 : 0) | ((w.style & WS_VSCROLL) ? 2 : 0);
}
}  // namespace win32impl

namespace {
using platform::scrollbars::Part;

// A bar's geometry along its length: both arrows, the track between them and
// the thumb on it (no thumb when everything fits or the track is too short).
struct Layout {
    RECT bar{};
    bool vertical = false;
    // Pixels along the bar, counted from its start, so thumbStart includes the first arrow.
    // thumbLength 0 means there is no thumb.
    int length = 0, arrow = 0, thumbStart = 0, thumbLength = 0;
    int scrollable = 0;  // positions beyond the first
    SCROLLINFO info{};
};

// The rest of a bar's layout once its rectangle and direction are known.
void scrollbarMeasure(HWND hwnd, int which, Layout& l) {
    // The arrows are as long as the bar is thick.
    l.length = l.vertical ? l.bar.bottom - l.bar.top : l.bar.right - l.bar.left;
    // At most half the length, so the arrows of a short bar meet but do not overlap: a bar 20 long
    // and 16 thick gets two arrows of 10 and no track.
    l.arrow = std::min<int>(l.vertical ? l.bar.right - l.bar.left : l.bar.bottom - l.bar.top, l.length / 2);
    l.info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // When nothing is stored the zeros stay: one position and a page taken as 1 leave nothing to
    // scroll.
    GetScrollInfo(hwnd, which, &l.info);
    // Counted in 64 bits, because a range over most of the int values would overflow an int.
    const long long count = static_cast<long long>(l.info.nMax) - l.info.nMin + 1;
    const long long page = std::max<long long>(l.info.nPage, 1);
    l.scrollable = static_cast<int>(std::max<long long>(0, count - page));
    const int track = l.length - 2 * l.arrow;
    const int minimum = 8;
    if (l.scrollable > 0 && track >= minimum) {
        // The thumb takes the page's share of the track, but at least 8 pixels. With arrows of 16
        // and a track of 200, a page of 10 out of 100 gives a thumb of 20.
        l.thumbLength = static_cast<int>(
            std::clamp<long long>(track * std::min(page, count) / std::max<long long>(count, 1), minimum, track));
        const long long at = static_cast<long long>(l.info.nTrackPos) - l.info.nMin;
        // Spreads the positions over the room the thumb can move in. In the same bar, position 45
        // of 90 gives 16 + 180 * 45 / 90 = 106, and position 90 gives 196, where the thumb ends
        // exactly at the second arrow.
        l.thumbStart = l.arrow + static_cast<int>((track - l.thumbLength) * at / l.scrollable);
    }
}

bool layoutOf(HWND hwnd, int which, Layout& l) {
    auto w = win32impl::find(hwnd);
    if (!w) return false;
    int bars = win32impl::scrollBarsOf(*w);
    int mask = which == SB_HORZ ? 1 : 2;
    if (!(bars & mask)) return false;
    const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    l.vertical = which == SB_VERT;
    // When both bars are shown, each stops before the corner where they meet. In a window of 200 x
    // 100 with bars 16 thick, the vertical one covers 184 to 200 across and 0 to 84 down, the
    // horizontal one 0 to 184 across and 84 to 100 down.
    if (l.vertical)
        l.bar = RECT{std::max(0, width - cx), 0, width, std::max(0, height - ((bars & 1) ? cy : 0))};
    else
        l.bar = RECT{0, std::max(0, height - cy), std::max(0, width - ((bars & 2) ? cx : 0)), height};
    scrollbarMeasure(hwnd, which, l);
    return true;
}

// A scroll bar control is a bar over its whole client area.
bool controlLayout(HWND hwnd, Layout& l) {
    if (!GetClientRect(hwnd, &l.bar)) return false;
    l.vertical = (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
    scrollbarMeasure(hwnd, SB_CTL, l);
    return true;
}

RECT scrollbarSpan(const Layout& l, int from, int to) {
    // Nothing between the two ends, as for the page-back part when the thumb is at its start,
    // gives an empty rectangle.
    if (to <= from) return RECT{0, 0, 0, 0};
    return l.vertical ? RECT{l.bar.left, l.bar.top + from, l.bar.right, l.bar.top + to}
                      : RECT{l.bar.left + from, l.bar.top, l.bar.left + to, l.bar.bottom};
}

// With a thumb the five parts cover the bar without gaps: for the bar of 232 at position 45 they
// are 0-16, 16-106, 106-126, 126-216 and 216-232. Without a thumb the track belongs to no part,
// and a press there does nothing.
RECT partOf(const Layout& l, Part part) {
    const bool thumb = l.thumbLength > 0;
    const int trackEnd = l.length - l.arrow;
    switch (part) {
    case Part::kLineBack: return scrollbarSpan(l, 0, l.arrow);
    case Part::kLineForward: return scrollbarSpan(l, trackEnd, l.length);
    case Part::kThumb: return thumb ? scrollbarSpan(l, l.thumbStart, l.thumbStart + l.thumbLength) : RECT{0, 0, 0, 0};
    case Part::kPageBack: return thumb ? scrollbarSpan(l, l.arrow, l.thumbStart) : RECT{0, 0, 0, 0};
    case Part::kPageForward: return thumb ? scrollbarSpan(l, l.thumbStart + l.thumbLength, trackEnd) : RECT{0, 0, 0, 0};
    default: return RECT{0, 0, 0, 0};
    }
}

bool scrollbarInside(const RECT& r, POINT p) {
    // Left and top count as inside, right and bottom do not, so neighbouring parts share no pixel
    // and an empty rectangle holds no point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The part of the bar under the point (the parts never overlap); kNone off
// them.
Part partAt(const Layout& l, POINT p) {
    for (Part candidate : {Part::kLineBack, Part::kPageBack, Part::kThumb, Part::kPageForward, Part::kLineForward})
        if (scrollbarInside(partOf(l, candidate), p)) return candidate;
    return Part::kNone;
}

void paintBar(HDC dc, const Layout& l) {
    RECT track = l.bar;
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    const UINT inactive = l.scrollable > 0 ? 0u : static_cast<UINT>(DFCS_INACTIVE);
    RECT back = partOf(l, Part::kLineBack), forward = partOf(l, Part::kLineForward);
    DrawFrameControl(dc, &back, DFC_SCROLL, (l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    DrawFrameControl(dc, &forward, DFC_SCROLL, (l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    RECT thumb = partOf(l, Part::kThumb);
    // partOf gives an all-zero rectangle when there is no thumb, so testing the width is enough
    // for both directions.
    if (thumb.right > thumb.left) DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

// The request goes to the window of the bar, or for a scroll bar control to
// its parent with the control as the message's last parameter.
void sendScroll(HWND hwnd, int which, int request, int position) {
    const bool control = which == SB_CTL;
    const bool vertical = control ? (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0 : which == SB_VERT;
    HWND to = control ? GetParent(hwnd) : hwnd;
    if (!to) return;
    // SendMessage returns only after the receiver has handled the request, and that code may
    // destroy the window; callers therefore check IsWindow before they go on. Only the low 16 bits
    // of the position fit: 70000 arrives as 4464, and the full value can be read with
    // GetScrollInfo and SIF_TRACKPOS.
    SendMessage(to, vertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(request), static_cast<WORD>(position & 0xFFFF)),
                control ? reinterpret_cast<LPARAM>(hwnd) : 0);
}

void setTrackPosition(HWND hwnd, int which, int position) {
    Bars& b = bars();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.bars.find({hwnd, which});
    // A bar without an entry is left without one, so tracking does not make GetScrollInfo start to
    // succeed.
    if (it != b.bars.end()) it->second.nTrackPos = position;
}

// The thumb follows the pointer until the button comes up, as the system's
// own loop does: other messages are dispatched meanwhile, and the window
// hears every new position (SB_THUMBTRACK) and the last (SB_THUMBPOSITION).
void dragThumb(HWND hwnd, int which, const Layout& start, POINT from) {
    // How far into the thumb the press was. Taking it off each later point keeps the thumb from
    // jumping to the pointer.
    const int grab = (start.vertical ? from.y - start.bar.top : from.x - start.bar.left) - start.thumbStart;
    const int travel = start.length - 2 * start.arrow - start.thumbLength;
    int position = start.info.nPos;
    // Turns a point back into a position, the reverse of thumbStart. With the thumb at 106 and a
    // press at 110, grab is 4; a move to 150 gives 150 - 4 - 16 = 130 and position 130 * 90 / 180
    // = 65. Points past the ends give the first or last position. Range and page are those from
    // the start of the drag.
    auto positionAt = [&](POINT p) {
        const int along = (start.vertical ? p.y - start.bar.top : p.x - start.bar.left) - grab - start.arrow;
        // A thumb that fills the track cannot move; this also keeps the division below from a zero
        // divisor.
        if (travel <= 0) return start.info.nPos;
        const long long at = static_cast<long long>(std::clamp(along, 0, travel)) * start.scrollable / travel;
        return start.info.nMin + static_cast<int>(at);
    };
    // With the capture the window still gets the moves and the button-up when the pointer is
    // outside it.
    SetCapture(hwnd);
    MSG m;
    for (;;) {
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            // 0 means WM_QUIT, which this loop has now taken from the queue. It is posted again so
            // that the program's outer loop ends as well.
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.hwnd == hwnd && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
            position = positionAt(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
            // Set before the message goes out, so that a handler asking for SIF_TRACKPOS reads the
            // new position.
            setTrackPosition(hwnd, which, position);
            const bool done = m.message == WM_LBUTTONUP;
            sendScroll(hwnd, which, done ? SB_THUMBPOSITION : SB_THUMBTRACK, position);
            if (done) break;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        // A dispatched message may have destroyed the window or given the capture away. The drag
        // then ends without SB_THUMBPOSITION.
        if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
    }
    // Released only if it is still ours; another window may have taken it by now.
    if (GetCapture() == hwnd) ReleaseCapture();
}
}  // namespace

namespace win32impl {
void paintScrollBars(HWND hwnd) {
    // Both layouts are worked out before the device context is made, so a window without bars
    // costs none.
    Layout bar[2];
    bool shown[2] = {layoutOf(hwnd, SB_HORZ, bar[0]), layoutOf(hwnd, SB_VERT, bar[1])};
    if (!shown[0] && !shown[1]) return;
    HDC dc = makeWindowDC(hwnd, true);
    if (!dc) return;
    for (int i = 0; i < 2; ++i)
        if (shown[i]) paintBar(dc, bar[i]);
    if (shown[0] && shown[1]) {
        // The square where the bars meet.
        RECT corner{bar[0].bar.right, bar[1].bar.bottom, bar[1].bar.right, bar[0].bar.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    releaseWindowDC(dc);
}

LRESULT scrollBarControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Layout l;
        // BeginPaint and EndPaint run even without a layout, because they mark the area as
        // painted; otherwise WM_PAINT would keep coming.
        if (controlLayout(hwnd, l)) paintBar(dc, l);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // paintBar fills the whole bar, so erasing first would only make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
        Layout l;
        if (!controlLayout(hwnd, l) || l.scrollable <= 0) return 0;
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        switch (partAt(l, p)) {
        case Part::kLineBack: sendScroll(hwnd, SB_CTL, SB_LINEUP, 0); break;
        case Part::kLineForward: sendScroll(hwnd, SB_CTL, SB_LINEDOWN, 0); break;
        case Part::kPageBack: sendScroll(hwnd, SB_CTL, SB_PAGEUP, 0); break;
        case Part::kPageForward: sendScroll(hwnd, SB_CTL, SB_PAGEDOWN, 0); break;
        case Part::kThumb: dragThumb(hwnd, SB_CTL, l, p); break;
        // Reached when the track is too short for a thumb and the press falls between the arrows.
        // Nothing was sent, so no SB_ENDSCROLL follows.
        default: return 0;
        }
        // The parent's handler may have destroyed the control, so it is checked before its handle
        // is used again.
        if (IsWindow(hwnd)) sendScroll(hwnd, SB_CTL, SB_ENDSCROLL, 0);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void pressScrollBar(HWND hwnd, int hit, POINT screen) {
    if (hit != HTHSCROLL && hit != HTVSCROLL) return;
    const int which = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
    Layout l;
    if (!layoutOf(hwnd, which, l)) return;
    POINT p = screen;
    // layoutOf counts from the window's top-left corner, so this relies on the client area
    // starting at that same corner.
    ScreenToClient(hwnd, &p);
    const Part part = partAt(l, p);
    if (l.scrollable <= 0 || part == Part::kNone) return;
    switch (part) {
    case Part::kLineBack: sendScroll(hwnd, which, SB_LINEUP, 0); break;
    case Part::kLineForward: sendScroll(hwnd, which, SB_LINEDOWN, 0); break;
    case Part::kPageBack: sendScroll(hwnd, which, SB_PAGEUP, 0); break;
    case Part::kPageForward: sendScroll(hwnd, which, SB_PAGEDOWN, 0); break;
    // Only the thumb is left here, since kNone has returned above.
    default: dragThumb(hwnd, which, l, p); break;
    }
    if (IsWindow(hwnd)) sendScroll(hwnd, which, SB_ENDSCROLL, 0);
}
}  // namespace win32impl

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    auto w = win32impl::find(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
    RECT before;
    GetClientRect(hwnd, &before);
    const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    RECT after;
    GetClientRect(hwnd, &after);
    // WM_SIZE is sent only when the client area really changed, so showing a bar that is already
    // there does not make the window lay itself out again.
    if (after.right != before.right || after.bottom != before.bottom)
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(after.right, after.bottom));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

namespace platform::scrollbars {
int hitTest(HWND hwnd, POINT p, Part* part) {
    // Set first, so that the caller gets kNone from each return that finds no bar.
    if (part) *part = kNone;
    RECT client;
    if (!GetClientRect(hwnd, &client)) return HTNOWHERE;
    if (scrollbarInside(client, p)) return HTCLIENT;
    for (int which : {SB_HORZ, SB_VERT}) {
        Layout l;
        if (!layoutOf(hwnd, which, l) || !scrollbarInside(l.bar, p)) continue;
        if (part) *part = partAt(l, p);
        return which == SB_HORZ ? HTHSCROLL : HTVSCROLL;
    }
    // The square where two bars meet belongs to neither of them and also ends here.
    return HTNOWHERE;
}

RECT partRect(HWND hwnd, int bar, Part part) {
    Layout l;
    return layoutOf(hwnd, bar, l) ? partOf(l, part) : RECT{0, 0, 0, 0};
}
}  // namespace platform::scrollbars
