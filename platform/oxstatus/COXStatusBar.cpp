/*
 * Keeps a list of panes and paints them side by side along the bottom of a parent window. Calls
 * change the list, and the result is drawn when the next paint message comes. The layout is worked
 * out afresh from the list and the client width each time a pane's place is needed, so no
 * positions are stored. SetIndicators has to come first, because it makes the panes that the other
 * calls address by index.
 */
#include "oxstatus/COXStatusBar.h"
#include "core/platform.h"
#include "mfc/CGdi.h"
#include "win32/controlstyles.h"
#include <algorithm>

namespace {
// Pixels between panes, and inside a pane around its text or icon.
constexpr int kGap = 2, kInset = 3;
// A progress pane's width when none is set.
constexpr int kBarWidth = 120;
}  // namespace

BEGIN_MESSAGE_MAP(COXStatusBar, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL COXStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent) return FALSE;
    RECT r;
    ::GetClientRect(parent->GetSafeHwnd(), &r);
    // A parent 300 pixels high gives a top of 280; one lower than the bar gives 0, and the bar
    // fills it.
    r.top = r.bottom > kHeight ? r.bottom - kHeight : 0;
    // A window class accepts a system colour number plus one in place of a brush, so there is no
    // brush to delete.
    const HBRUSH face = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    return CWnd::Create(AfxRegisterWndClass(0, nullptr, face), "", style | WS_CHILD, r, parent, id);
}

int COXStatusBar::naturalWidth(const Pane& pane) const {
    // A set width counts the content only: 100 takes 106 pixels with its insets.
    if (pane.width > 0) return pane.width + 2 * kInset;
    if (pane.hasBar) return kBarWidth;
    // Without a window there is no device context to measure the text in.
    if (!m_hWnd) return 2 * kInset;
    HDC dc = ::GetDC(m_hWnd);
    // The text must be measured in the font OnPaint draws with, or the pane would not fit it.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, pane.text.c_str(), static_cast<int>(pane.text.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return extent.cx + 2 * kInset;
}

RECT COXStatusBar::PaneRect(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return RECT{0, 0, 0, 0};
    // Before the window exists the client counts as 0 wide and 20 high: panes with a set width
    // still get a rectangle, stretching ones come out empty.
    RECT client{0, 0, 0, kHeight};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    std::vector<int> widths;
    int fixed = 0, stretching = 0;
    for (const Pane& p : panes_) {
        widths.push_back((p.style & SBPS_STRETCH) ? 0 : naturalWidth(p));
        fixed += widths.back();
        stretching += (p.style & SBPS_STRETCH) ? 1 : 0;
    }
    // There is a gap before, between and after the panes. In a client 400 wide, fixed panes of 106
    // and 56 and one stretching pane have 4 gaps, 8 pixels, which leaves 400 − 162 − 8 = 230 to
    // stretch.
    const int gaps = kGap * static_cast<int>(panes_.size() + 1);
    const int spare = std::max(0, static_cast<int>(client.right - client.left) - fixed - gaps);
    int left = client.left + kGap;
    for (size_t i = 0; i < panes_.size(); ++i) {
        int w = widths[i];
        // Several stretching panes share the spare width equally; the remainder of the division
        // stays empty at the right.
        if (panes_[i].style & SBPS_STRETCH) w = stretching ? spare / stretching : 0;
        if (static_cast<int>(i) == index)
            return RECT{left, client.top + kGap, left + w, std::max<LONG>(client.top + kGap, client.bottom - kGap)};
        left += w + kGap;
    }
    return RECT{0, 0, 0, 0};
}

void COXStatusBar::redraw(int index) {
    if (!m_hWnd) return;
    RECT r = PaneRect(index);
    ::InvalidateRect(m_hWnd, &r, FALSE);
}

void COXStatusBar::OnPaint() {
    // Its constructor begins the painting and its destructor ends it, which marks the area as
    // done; otherwise the paint message would keep coming.
    CPaintDC dc(this);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The invalidations ask for no erasing, so the old content is covered here before any pane is
    // drawn.
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc.m_hDC, &client, face);
    ::DeleteObject(face);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);
    for (size_t i = 0; i < panes_.size(); ++i) {
        const Pane& p = panes_[i];
        RECT r = PaneRect(static_cast<int>(i));
        // An empty pane, such as a stretching one with no spare width, gets no edge either.
        if (r.right <= r.left) continue;
        ::DrawEdge(dc.m_hDC, &r, BDR_SUNKENOUTER, BF_RECT);
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        if (p.hasBar) {
            // A maximum of 0 must not reach the division below.
            if (p.barMax > 0 && p.barPos > 0) {
                RECT done = inner;
                const long span = inner.right - inner.left;
                // A position beyond the maximum fills the bar and no more. Multiplying before
                // dividing keeps the fraction: 30 of 40 in 118 pixels gives 3540 / 40 = 88.
                done.right = inner.left + static_cast<LONG>(span * std::min(p.barPos, p.barMax) / p.barMax);
                HBRUSH bar = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
                ::FillRect(dc.m_hDC, &done, bar);
                ::DeleteObject(bar);
            }
            // A bar takes the whole pane, so its icon and text are not drawn.
            continue;
        }
        int textLeft = inner.left + kInset - 1;
        if (p.icon) {
            // The handle is used as a bitmap, both for its size and as the source of the copy.
            BITMAP size{};
            ::GetObject(reinterpret_cast<HGDIOBJ>(p.icon), sizeof size, &size);
            HDC pic = ::CreateCompatibleDC(dc.m_hDC);
            HGDIOBJ oldPic = ::SelectObject(pic, reinterpret_cast<HGDIOBJ>(p.icon));
            // Centres the picture: 12 high in 14 pixels starts 1 down. A taller one starts at the
            // top and is cut off below.
            const int top = inner.top + std::max<int>(0, (inner.bottom - inner.top - size.bmHeight) / 2);
            const int w = std::min<int>(size.bmWidth, inner.right - textLeft);
            ::BitBlt(dc.m_hDC, textLeft, top, w, std::min<int>(size.bmHeight, inner.bottom - top), pic, 0, 0, SRCCOPY);
            ::SelectObject(pic, oldPic);
            ::DeleteDC(pic);
            textLeft += size.bmWidth + kInset;
        }
        // Colour 1 is SetPaneText's default and 0 a new pane's; both mean the system's button text
        // colour, so an explicit black follows the system too.
        if (!p.text.empty()) {
            RECT text{textLeft, inner.top, inner.right - kInset + 1, inner.bottom};
            ::SetTextColor(dc.m_hDC, p.textColor == 1 || p.textColor == 0 ? ::GetSysColor(COLOR_BTNTEXT) : p.textColor);
            ::DrawText(dc.m_hDC, p.text.c_str(), static_cast<int>(p.text.size()), &text,
                       DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    ::SelectObject(dc.m_hDC, oldFont);
}

BOOL COXStatusBar::SetIndicators(const UINT* ids, int count, const std::vector<std::string>& texts) {
    if (!ids || count <= 0) return FALSE;
    // The old panes go with their styles, widths, icons and bars, which must be set again. Bad
    // arguments return before this and keep them.
    panes_.clear();
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        if (static_cast<size_t>(i) < texts.size()) p.text = texts[static_cast<size_t>(i)];
        panes_.push_back(p);
    }
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

int COXStatusBar::CommandToIndex(UINT id) const {
    // With duplicate ids the leftmost pane is found.
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

void COXStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return;
    panes_[static_cast<size_t>(index)].id = id;
    panes_[static_cast<size_t>(index)].style = style;
    panes_[static_cast<size_t>(index)].width = width;
    // A new width or style can shift the other panes, so the whole bar is repainted.
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

BOOL COXStatusBar::SetPaneText(int index, LPCTSTR text, COLORREF color, BOOL update) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    panes_[static_cast<size_t>(index)].text = text ? text : "";
    panes_[static_cast<size_t>(index)].textColor = color;
    platform::record("oxstatus", "SetPaneText", [&] { return std::to_string(index) + ":" + (text ? text : ""); });
    // Without update the text is stored and recorded all the same, and appears with the next
    // repaint.
    if (update) redraw(index);
    return TRUE;
}

void COXStatusBar::SetPaneStyle(int index, UINT style) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return;
    panes_[static_cast<size_t>(index)].style = style;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Has to be called before SetBarProgress, which refuses a pane without a bar. It asks for no
// repaint itself.
BOOL COXStatusBar::SetUpBar(int index, BOOL percent) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    panes_[static_cast<size_t>(index)].hasBar = true;
    panes_[static_cast<size_t>(index)].barPercent = percent != FALSE;
    return TRUE;
}

BOOL COXStatusBar::SetBarProgress(int index, int max, int pos) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size() || !panes_[static_cast<size_t>(index)].hasBar)
        return FALSE;
    // The values are stored as given; OnPaint limits them when it draws.
    panes_[static_cast<size_t>(index)].barMax = max;
    panes_[static_cast<size_t>(index)].barPos = pos;
    platform::record("oxstatus", "SetBarProgress",
                     [&] { return std::to_string(index) + ":" + std::to_string(pos) + "/" + std::to_string(max); });
    redraw(index);
    return TRUE;
}

BOOL COXStatusBar::SetPaneIcon(int index, HICON icon) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    // Only the handle is kept, and it is not destroyed here, so the caller must keep it alive
    // while the pane shows it. Null removes the icon.
    panes_[static_cast<size_t>(index)].icon = icon;
    redraw(index);
    return TRUE;
}
