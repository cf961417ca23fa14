// The caption of a child window that has one (WS_CAPTION), as the design
// windows inside the main window have: a band along the window's top,
// above its client area, showing the window's text in the caption font,
// in the active caption's colours while the window is told it is active
// (WM_NCACTIVATE) and greyed otherwise. Top-level windows get theirs from
// the desktop's window manager instead.
#include "win32/controlstyles.h"
#include "win32/gdi.h"
#include "win32/internal.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <vector>

namespace win32impl {

int captionHeightOf(const Window& w) {
    return w.parent && (w.style & WS_CHILD) && (w.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION)
                                                                                    : 0;
}

int captionHeight(HWND hwnd) {
    auto w = find(hwnd);
    return w ? captionHeightOf(*w) : 0;
}

void paintCaption(HWND hwnd) {
    auto w = find(hwnd);
    const int height = w ? captionHeightOf(*w) : 0;
    if (!height || !IsWindowVisible(hwnd)) return;
    const bool active = w->captionActive;
    RECT window;
    GetWindowRect(hwnd, &window);
    HDC dc = makeWindowDC(hwnd, true);
    if (!dc) return;
    RECT band{0, 0, window.right - window.left, height};
    FillRect(dc, &band, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    NONCLIENTMETRICS m{};
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    HFONT font = CreateFontIndirect(&m.lfCaptionFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNFACE));
    char title[256] = {};
    GetWindowText(hwnd, title, sizeof title);
    RECT text{4, 0, band.right - 4, height};
    DrawText(dc, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    releaseWindowDC(dc);
}

void repaintWindowsAbove(HWND painted, const RECT& area) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    // The area on the screen, then each window drawn later over it: the
    // later siblings of the window and of each of its parents.
    POINT tl{area.left, area.top}, br{area.right, area.bottom};
    if (!ClientToScreen(painted, &tl) || !ClientToScreen(painted, &br)) return;
    std::vector<HWND> above;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        for (auto w = find(painted); w && w->parent; w = find(w->parent)) {
            auto parent = find(w->parent);
            if (!parent) break;
            // Only a window that keeps clear of its siblings (WS_CLIPSIBLINGS,
            // as the frames of designs do) yields to the ones above it.
            if (!(w->style & WS_CLIPSIBLINGS)) continue;
            auto self = std::find(parent->children.begin(), parent->children.end(), w->handle);
            if (self == parent->children.end()) continue;
            for (auto it = self + 1; it != parent->children.end(); ++it) {
                auto s = find(*it);
                if (!s || !(s->style & WS_VISIBLE)) continue;
                above.push_back(*it);
            }
        }
    }
    for (HWND sibling : above) {
        RECT on;
        if (!GetWindowRect(sibling, &on)) continue;
        RECT overlap{std::max(on.left, tl.x), std::max(on.top, tl.y), std::min(on.right, br.x),
                     std::min(on.bottom, br.y)};
        if (overlap.right <= overlap.left || overlap.bottom <= overlap.top) continue;
        if (!IsWindowVisible(sibling)) continue;
        // Its caption is drawn again with it.
        POINT a{overlap.left, overlap.top}, b{overlap.right, overlap.bottom};
        ScreenToClient(sibling, &a);
        ScreenToClient(sibling, &b);
        RECT part{a.x, a.y, b.x, b.y};
        if (part.top < 0) paintCaption(sibling);
        part.top = std::max<LONG>(0, part.top);
        RedrawWindow(sibling, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void dragByCaption(HWND hwnd, POINT from) {
    HWND parent = GetParent(hwnd);
    RECT r{};
    if (!parent || !GetWindowRect(hwnd, &r)) return;
    POINT start{r.left, r.top};
    ScreenToClient(parent, &start);
    // Each pointer message carries where the pointer was when it came, on
    // the screen: the window follows that, not its own moving corner.
    auto follow = [&](POINT at) {
        SetWindowPos(hwnd, nullptr, start.x + at.x - from.x, start.y + at.y - from.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    SetCapture(hwnd);
    MSG m;
    for (;;) {
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.hwnd == hwnd && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
            follow(m.pt);
            if (m.message == WM_LBUTTONUP) break;
            continue;
        }
        // Escape puts the window back where the drag began.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            follow(from);
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace win32impl
