// The property-sheet core: a dialog whose state (pages, the current one, the
// wizard buttons) lives in its window, so every kit on a sheet sees one state.
#include "win32/propsheet.h"
#include "win32/dialogtexts.h"
#include "win32/internal.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct PropSheetPageData {
    PROPSHEETPAGE psp;
    std::string templateName, title, headerTitle, headerSubTitle;
    HWND hwnd = nullptr;
    SIZE full{};       // the page's own size, in pixels
    POINT scrolled{};  // how far its controls stand left and up of their places
};

namespace {

using win32impl::find;

std::string text(LPCSTR s) { return s && !IS_INTRESOURCE(s) ? std::string(s) : std::string(); }

// Dialog units of the sheet's frame.
constexpr short kPropsheetMargin = 7, kTabHeight = 14, kButtonW = 50, kButtonH = 14, kGap = 4, kHeaderBand = 37;

struct SheetData : win32impl::ControlData {
    DWORD flags = 0;
    PFNPROPSHEETCALLBACK callback = nullptr;
    UINT start = 0;
    HINSTANCE inst = nullptr;
    HBITMAP watermark = nullptr, header = nullptr, treeImages = nullptr;
    int treeWidth = 0;   // pixels; 0: the titles form a row above the pages
    LONG treeUnits = 0;  // the tree column's width in dialog units
    bool treeFlat = false;
    std::vector<std::unique_ptr<PropSheetPageData>> pages;
    int current = -1;
    int firstTab = 0;  // the first title shown when the titles do not all fit
    bool calledBack = false, initialised = false;
    std::string caption;
    RECT area{};  // the pages' area in dialog units (left, top, right, bottom)
    // A sheet made smaller than its layout (to fit the screen) moves its
    // buttons with its edges and scrolls its page by a pair of bars.
    SIZE laid{};  // the client size the layout was made for
    SIZE now{};   // the client size the buttons were last placed for
    HWND hbar = nullptr, vbar = nullptr;
    bool wizard() const { return (flags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    bool wizard97() const { return (flags & PSH_WIZARD97) != 0; }
    bool tree() const { return treeWidth > 0 && !wizard(); }
};

SheetData* sheetOf(HWND h) {
    auto w = find(h);
    return w ? dynamic_cast<SheetData*>(w->control.get()) : nullptr;
}

// A DLGPROC's answer to a message that answers through DWLP_MSGRESULT.
INT_PTR propsheetAnswer(HWND h, LRESULT r) {
    if (auto w = find(h)) w->dlgMsgResult = r;
    return TRUE;
}

const DialogTemplate* templateOf(const PropSheetPageData& p) {
    if (p.psp.dwFlags & PSP_DLGINDIRECT) return p.psp.pResource;
    return platform::resources::findDialogTemplate(p.psp.pszTemplate);
}

bool hidesHeader(const SheetData& s, int i) {
    return s.wizard97() && i >= 0 && i < static_cast<int>(s.pages.size()) &&
           (s.pages[static_cast<size_t>(i)]->psp.dwFlags & PSP_HIDEHEADER);
}

// Where page i goes, in dialog units: below the header band for a Wizard97
// page that shows one; right of the watermark for one that hides it.
RECT pageRect(const SheetData& s, int i) {
    RECT r = s.area;
    if (s.wizard97()) {
        if (!hidesHeader(s, i))
            r.top += kHeaderBand + kGap;
        else if (s.watermark) {
            BITMAP bm{};
            if (GetObject(s.watermark, sizeof bm, &bm)) {
                RECT px{0, 0, bm.bmWidth, 0};
                LONG base = GetDialogBaseUnits();
                r.left =
                    std::min<LONG>(r.right - 1, r.left + px.right * 4 / std::max(1, static_cast<int>(LOWORD(base))));
            }
        }
    }
    return r;
}

LRESULT propsheetNotify(HWND sheet, const PropSheetPageData& p, int code, LPARAM lp = 0) {
    if (!p.hwnd) return 0;
    PSHNOTIFY n{{sheet, 0, static_cast<UINT>(code)}, lp};
    return SendMessage(p.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// Makes page i's window (hidden) when it has none; false when its template
// is missing or the window cannot be made.
bool ensurePage(HWND sheet, SheetData& s, int i) {
    auto& p = *s.pages[static_cast<size_t>(i)];
    if (p.hwnd && IsWindow(p.hwnd)) return true;
    const DialogTemplate* t = templateOf(p);
    if (!t) return false;
    DialogTemplate c = *t;
    c.style = (c.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL;
    RECT r = pageRect(s, i);
    c.x = static_cast<short>(r.left);
    c.y = static_cast<short>(r.top);
    c.cx = static_cast<short>(std::min<LONG>(c.cx, r.right - r.left));
    c.cy = static_cast<short>(std::min<LONG>(c.cy, r.bottom - r.top));
    // A page made from a named template takes a loaded language's texts, as
    // a dialog does; its caption is the tab's title.
    std::string caption;
    std::vector<std::string> itemTexts;
    std::vector<DialogItem> items;
    if (!(p.psp.dwFlags & PSP_DLGINDIRECT) && !p.templateName.empty()) {
        if (platform::dialogs::templateText(p.templateName, -1, caption)) c.caption = caption.c_str();
        items.assign(t->items, t->items + std::max(0, t->count));
        itemTexts.resize(items.size());
        for (size_t k = 0; k < items.size(); ++k)
            if (platform::dialogs::templateText(p.templateName, static_cast<WORD>(items[k].id), itemTexts[k]))
                items[k].text = itemTexts[k].c_str();
        c.items = items.data();
    }
    p.hwnd = CreateDialogIndirectParam(p.psp.hInstance ? p.psp.hInstance : s.inst, &c, sheet, p.psp.pfnDlgProc,
                                       reinterpret_cast<LPARAM>(&p.psp));
    if (!p.hwnd) return false;
    if (auto w = find(p.hwnd)) w->dlgTemplate = p.templateName;
    RECT own{};
    GetWindowRect(p.hwnd, &own);
    p.full = SIZE{own.right - own.left, own.bottom - own.top};
    return true;
}

void showButton(HWND sheet, int id, bool show, bool enable) {
    if (HWND b = GetDlgItem(sheet, id)) {
        ShowWindow(b, show ? SW_SHOWNA : SW_HIDE);
        EnableWindow(b, enable);
    }
}

PropSheetPageData* currentPage(SheetData& s) {
    return s.current >= 0 && s.current < static_cast<int>(s.pages.size())
               ? s.pages[static_cast<size_t>(s.current)].get()
               : nullptr;
}

// ---- the row of page titles ----
// A title's width in dialog units.
LONG tabWidth(const SheetData& s, size_t i) {
    return std::max<LONG>(40, static_cast<LONG>(s.pages[i]->title.size()) * 4 + 8);
}

// Where the titles go, in dialog units: the titles shown, from the first
// shown on, and, when they do not all fit the row, the pair of arrows at its
// end that scroll it.
struct TabRow {
    std::vector<std::pair<int, RECT>> tabs;
    bool arrows = false;
    RECT back{}, forward{};
    int last = -1;  // the last title shown
};

constexpr LONG kArrowW = 10;

TabRow tabRow(const SheetData& s) {
    TabRow row;
    // A sheet made narrower than its layout (to fit the screen) has a row
    // as much shorter, so that its arrows stand inside it.
    const LONG baseX = std::max<LONG>(1, LOWORD(static_cast<DWORD>(GetDialogBaseUnits())));
    const LONG shorter = std::min<LONG>(0, s.now.cx - s.laid.cx) * 4 / baseX;
    const LONG right = std::max<LONG>(s.area.right + shorter, kPropsheetMargin + 2 * kArrowW + 40);
    LONG all = 0;
    for (size_t i = 0; i < s.pages.size(); ++i) all += tabWidth(s, i);
    row.arrows = all > right - kPropsheetMargin;
    const LONG end = row.arrows ? right - 2 * kArrowW : right;
    if (row.arrows) {
        row.back = RECT{end, kPropsheetMargin, end + kArrowW, kPropsheetMargin + kTabHeight};
        row.forward = RECT{end + kArrowW, kPropsheetMargin, end + 2 * kArrowW, kPropsheetMargin + kTabHeight};
    }
    LONG x = kPropsheetMargin;
    const int first = row.arrows ? std::clamp(s.firstTab, 0, std::max(0, static_cast<int>(s.pages.size()) - 1)) : 0;
    for (size_t i = static_cast<size_t>(first); i < s.pages.size(); ++i) {
        const LONG w = tabWidth(s, i);
        // The first title shown is shown even when it alone is too wide.
        if (x + w > end && !row.tabs.empty()) break;
        row.tabs.push_back(
            {static_cast<int>(i), RECT{x, kPropsheetMargin, std::min(x + w, end), kPropsheetMargin + kTabHeight}});
        row.last = static_cast<int>(i);
        x += w;
    }
    return row;
}

// ---- the tree of page titles ----
constexpr LONG kTreeRow = 11, kTreeIndent = 10;

// One line of the tree: the page, the text it shows and its depth. A title
// "Parent::Child" nests under the nearest earlier page titled "Parent" (or
// itself nested so); without one it stands at the top as it is.
struct TreeLine {
    int page;
    std::string text;
    int depth;
};

std::vector<TreeLine> treeLines(const SheetData& s) {
    std::vector<TreeLine> lines;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        const std::string& title = s.pages[i]->title;
        TreeLine line{static_cast<int>(i), title, 0};
        const size_t cut = title.rfind("::");
        if (cut != std::string::npos && !s.treeFlat) {
            const std::string parent = title.substr(0, cut);
            for (size_t j = i; j-- > 0;)
                if (s.pages[j]->title == parent) {
                    line.text = title.substr(cut + 2);
                    line.depth = lines[j].depth + 1;
                    break;
                }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The tree column in dialog units, and line i's place in it.
RECT treeLineRect(const SheetData& s, size_t i) {
    const LONG top = kPropsheetMargin + static_cast<LONG>(i) * kTreeRow;
    return RECT{kPropsheetMargin, top, kPropsheetMargin + s.treeUnits, top + kTreeRow};
}

void drawTreeIcon(HDC dc, HBITMAP strip, int cell, int x, int y) {
    BITMAP bm{};
    if (!strip || cell < 0 || !GetObject(strip, sizeof bm, &bm) || (cell + 1) * 16 > bm.bmWidth) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, strip);
    BitBlt(dc, x, y, 16, std::min<LONG>(16, bm.bmHeight), mem, cell * 16, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// The tree: a sunken frame, each line with its picture and its text, the
// current page's line marked.
void propsheetPaintTree(HWND sheet, SheetData& s, HDC dc) {
    RECT frame{kPropsheetMargin - 2, kPropsheetMargin - 2, kPropsheetMargin + s.treeUnits + 2, s.area.bottom + 2};
    MapDialogRect(sheet, &frame);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    const auto lines = treeLines(s);
    for (size_t i = 0; i < lines.size(); ++i) {
        RECT r = treeLineRect(s, i);
        MapDialogRect(sheet, &r);
        r.left += static_cast<LONG>(lines[i].depth) * kTreeIndent * 2;
        const auto& page = *s.pages[static_cast<size_t>(lines[i].page)];
        const bool own = page.psp.hbmTreeIcon && page.psp.iTreeIcon >= 0;
        HBITMAP strip = own ? page.psp.hbmTreeIcon : s.treeImages;
        if (strip) {
            drawTreeIcon(dc, strip, own ? page.psp.iTreeIcon : 0, r.left, r.top + (r.bottom - r.top - 16) / 2);
            r.left += 18;
        }
        const bool current = lines[i].page == s.current;
        if (current) {
            SIZE extent{};
            GetTextExtentPoint32(dc, lines[i].text.c_str(), static_cast<int>(lines[i].text.size()), &extent);
            RECT mark{r.left, r.top, std::min(r.right, r.left + extent.cx + 4), r.bottom};
            FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        RECT label{r.left + 2, r.top, r.right, r.bottom};
        DrawText(dc, lines[i].text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
}

// Scrolls the row so that the current page's title is shown.
void showCurrentTab(SheetData& s) {
    if (s.current < 0 || s.tree()) return;
    if (s.current < s.firstTab) s.firstTab = s.current;
    for (TabRow row = tabRow(s); row.arrows && s.current > row.last && s.firstTab < s.current; row = tabRow(s))
        ++s.firstTab;
}

bool propsheetInside(const RECT& r, POINT at) {
    return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
}

// The keyboard goes to the shown page's first control that takes it, so
// Return there presses the sheet's default button (OK, Next or Finish)
// rather than the button that happens to come first; an edit's text is
// selected, to be typed over, and a radio group is entered at its chosen
// button. A page without such a control leaves the
// focus on the default button.
void focusPage(HWND sheet, SheetData& s) {
    HWND target = nullptr;
    if (auto* p = currentPage(s); p && p->hwnd)
        for (HWND c = GetWindow(p->hwnd, GW_CHILD); c && !target; c = GetWindow(c, GW_HWNDNEXT)) {
            const LONG style = GetWindowLong(c, GWL_STYLE);
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && IsWindowEnabled(c)) target = c;
        }
    if (!target) {
        const LRESULT def = SendMessage(sheet, DM_GETDEFID, 0, 0);
        if (HIWORD(static_cast<uintptr_t>(def))) target = GetDlgItem(sheet, LOWORD(static_cast<uintptr_t>(def)));
    }
    if (!target) return;
    // A group of radio buttons is entered at its chosen one.
    if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        for (HWND b = target; b; b = GetWindow(b, GW_HWNDNEXT)) {
            if (b != target && (GetWindowLong(b, GWL_STYLE) & WS_GROUP)) break;
            if ((SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                (GetWindowLong(b, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(b) &&
                SendMessage(b, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                target = b;
                break;
            }
        }
    SetFocus(target);
    if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(target, EM_SETSEL, 0, -1);
}

// The sheet paints its face over its whole client area, its buttons' and
// page's places too: they paint again after it, else the display would keep
// the bare face where they are (parents paint before their children).
void repaintWhole(HWND sheet) { RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

// A child sheet's page fills the sheet below the titles, to a margin on
// the other three sides.
void fitChildPage(HWND sheet, const SheetData& s, HWND page) {
    RECT area = s.area;
    MapDialogRect(sheet, &area);
    RECT client;
    GetClientRect(sheet, &client);
    const LONG margin = area.left;
    MoveWindow(page, area.left, area.top, std::max<LONG>(0, client.right - margin - area.left),
               std::max<LONG>(0, client.bottom - margin - area.top), TRUE);
}

// ---- a sheet smaller than its layout ----
// A child's rectangle in its parent's client coordinates.
RECT placeIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(parent, &tl);
    ScreenToClient(parent, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

bool isPage(const SheetData& s, HWND h) {
    for (const auto& p : s.pages)
        if (p->hwnd == h) return true;
    return false;
}

// Moves the controls of a page so that the point 'to' of the page's own
// layout stands at its visible top-left.
void scrollPageTo(PropSheetPageData& p, POINT to) {
    const int dx = to.x - p.scrolled.x, dy = to.y - p.scrolled.y;
    if (!dx && !dy) return;
    p.scrolled = to;
    for (HWND c = GetWindow(p.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = placeIn(p.hwnd, c);
        SetWindowPos(c, nullptr, r.left - dx, r.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(p.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND makeBar(HWND sheet, DWORD direction) {
    return CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | direction, 0, 0, 0, 0, sheet, nullptr, nullptr, nullptr);
}

void placeBar(HWND bar, bool needed, RECT at, int visible, int full, int position) {
    if (!bar) return;
    if (needed) {
        MoveWindow(bar, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, full - 1, static_cast<UINT>(visible), position, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
    }
    ShowWindow(bar, needed ? SW_SHOWNA : SW_HIDE);
}

// Fits the shown page of a framed sheet into the room the sheet has between
// its titles and its buttons: the page keeps its own size where that fits,
// else it is cut to the room and its controls scroll by the bars beside it.
void fitPage(HWND sheet, SheetData& s) {
    if (!s.initialised || (GetWindowLong(sheet, GWL_STYLE) & WS_CHILD)) return;
    auto* p = currentPage(s);
    if (!p || !p->hwnd) return;
    RECT a = pageRect(s, s.current);
    MapDialogRect(sheet, &a);
    // The room: the page's place, by as much narrower and lower as the sheet
    // was made narrower and lower than its layout.
    const LONG roomW = std::max<LONG>(0, a.right - a.left + std::min<LONG>(0, s.now.cx - s.laid.cx));
    const LONG roomH = std::max<LONG>(0, a.bottom - a.top + std::min<LONG>(0, s.now.cy - s.laid.cy));
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    bool needH = p->full.cx > roomW, needV = p->full.cy > roomH;
    // A bar takes room from the other direction.
    if (needH && !needV) needV = p->full.cy > roomH - bar;
    if (needV && !needH) needH = p->full.cx > roomW - bar;
    const LONG w = std::max<LONG>(1, std::min<LONG>(p->full.cx, roomW - (needV ? bar : 0)));
    const LONG h = std::max<LONG>(1, std::min<LONG>(p->full.cy, roomH - (needH ? bar : 0)));
    MoveWindow(p->hwnd, a.left, a.top, w, h, TRUE);
    if ((needH || needV) && !s.hbar) {
        s.hbar = makeBar(sheet, 0);
        s.vbar = makeBar(sheet, SBS_VERT);
    }
    const POINT to{needH ? std::clamp<LONG>(p->scrolled.x, 0, p->full.cx - w) : 0,
                   needV ? std::clamp<LONG>(p->scrolled.y, 0, p->full.cy - h) : 0};
    placeBar(s.hbar, needH, RECT{a.left, a.top + h, a.left + w, a.top + h + bar}, w, p->full.cx, to.x);
    placeBar(s.vbar, needV, RECT{a.left + w, a.top, a.left + w + bar, a.top + h}, h, p->full.cy, to.y);
    scrollPageTo(*p, to);
}

// A press on one of the page's bars: its controls follow the bar.
void scrollByBar(HWND sheet, SheetData& s, HWND bar, int request, int thumb) {
    auto* p = currentPage(s);
    if (!p || !p->hwnd || !bar || (bar != s.hbar && bar != s.vbar)) return;
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(bar, SB_CTL, &si)) return;
    const int line = 16, page = std::max(1, static_cast<int>(si.nPage) - line);
    int at = si.nPos;
    switch (request) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: at = thumb; break;
    case SB_TOP: at = si.nMin; break;
    case SB_BOTTOM: at = si.nMax; break;
    default: return;
    }
    si.fMask = SIF_POS;
    si.nPos = at;
    at = SetScrollInfo(bar, SB_CTL, &si, TRUE);
    POINT to = p->scrolled;
    (bar == s.hbar ? to.x : to.y) = at;
    scrollPageTo(*p, to);
    (void)sheet;
}

// Scrolls the shown page so that its control (or the page's child holding
// it) is wholly in view, as far as the page allows; the bars follow.
void scrollToShow(SheetData& s, HWND control) {
    auto* p = currentPage(s);
    if (!p || !p->hwnd) return;
    const bool across = s.hbar && IsWindowVisible(s.hbar), down = s.vbar && IsWindowVisible(s.vbar);
    if (!across && !down) return;
    HWND c = control;
    while (c && GetParent(c) != p->hwnd) c = GetParent(c);
    if (!c) return;
    const RECT r = placeIn(p->hwnd, c);
    RECT view{};
    GetClientRect(p->hwnd, &view);
    // One direction: the layout's span [lo, hi) shown in a view of size
    // 'size' from 'at' on, within a page of size 'full'.
    const auto show = [](LONG at, LONG lo, LONG hi, LONG size, LONG full) {
        if (hi > at + size) at = hi - size;
        if (lo < at) at = lo;
        return std::clamp<LONG>(at, 0, std::max<LONG>(0, full - size));
    };
    POINT to = p->scrolled;
    if (across) to.x = show(to.x, r.left + p->scrolled.x, r.right + p->scrolled.x, view.right - view.left, p->full.cx);
    if (down) to.y = show(to.y, r.top + p->scrolled.y, r.bottom + p->scrolled.y, view.bottom - view.top, p->full.cy);
    if (to.x == p->scrolled.x && to.y == p->scrolled.y) return;
    for (auto [bar, pos] : {std::pair{across ? s.hbar : nullptr, to.x}, std::pair{down ? s.vbar : nullptr, to.y}}) {
        if (!bar) continue;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(pos), 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
    }
    scrollPageTo(*p, to);
}

// The sheet was made another size: the buttons below the page keep their
// distance from the bottom edge, and those right of the middle from the
// right edge too, and the page is fitted to the room between.
void resized(HWND sheet, SheetData& s) {
    if (!s.initialised || (GetWindowLong(sheet, GWL_STYLE) & WS_CHILD)) return;
    RECT client{};
    GetClientRect(sheet, &client);
    const LONG dx = client.right - s.now.cx, dy = client.bottom - s.now.cy;
    if (!dx && !dy) return;
    RECT a = s.area;
    MapDialogRect(sheet, &a);
    const LONG row = a.bottom + (s.now.cy - s.laid.cy);
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == s.hbar || c == s.vbar || isPage(s, c)) continue;
        const RECT r = placeIn(sheet, c);
        if (r.top < row) continue;
        SetWindowPos(c, nullptr, r.left + (r.left >= s.now.cx / 2 ? dx : 0), r.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    s.now = SIZE{client.right, client.bottom};
    fitPage(sheet, s);
    repaintWhole(sheet);
}

// Shows page 'target', skipping pages whose activation answers -1 in the
// direction given (0: no skipping). False when no page could be shown.
bool showPage(HWND sheet, SheetData& s, int target, int direction) {
    const int n = static_cast<int>(s.pages.size());
    for (int guard = 0; target >= 0 && target < n && guard <= n; ++guard) {
        if (!ensurePage(sheet, s, target)) return false;
        LRESULT r = propsheetNotify(sheet, *s.pages[static_cast<size_t>(target)], PSN_SETACTIVE);
        if (r == -1) {
            if (direction == 0) return false;
            target += direction;
            continue;
        }
        if (r != 0) {
            // Another page by its template id.
            int by = -1;
            for (int i = 0; i < n; ++i)
                if (s.pages[static_cast<size_t>(i)]->psp.pszTemplate == MAKEINTRESOURCE(static_cast<int>(r))) by = i;
            if (by < 0 || by == target) return false;
            target = by;
            continue;
        }
        int old = s.current;
        s.current = target;
        showCurrentTab(s);
        if (GetWindowLong(sheet, GWL_STYLE) & WS_CHILD)
            fitChildPage(sheet, s, s.pages[static_cast<size_t>(target)]->hwnd);
        else
            fitPage(sheet, s);
        if (old >= 0 && old != target && old < n) ShowWindow(s.pages[static_cast<size_t>(old)]->hwnd, SW_HIDE);
        ShowWindow(s.pages[static_cast<size_t>(target)]->hwnd, SW_SHOWNA);
        repaintWhole(sheet);
        focusPage(sheet, s);
        return true;
    }
    return false;
}

// A button pressed from the keyboard takes the focus from the page as a
// click on it would, so a field that takes its text when it is left has
// done so before the page is asked to apply or to go.
void takeFocusFromPage(HWND sheet, SheetData& s, int id) {
    auto* p = currentPage(s);
    HWND button = GetDlgItem(sheet, id);
    if (!p || !p->hwnd || !button) return;
    for (HWND h = GetFocus(); h; h = GetParent(h))
        if (h == p->hwnd) {
            SetFocus(button);
            return;
        }
}

// The current page lets go: true when it may be left.
bool leaveCurrent(HWND sheet, SheetData& s) {
    auto* p = currentPage(s);
    return !p || propsheetNotify(sheet, *p, PSN_KILLACTIVE) == 0;
}

bool setCurSel(HWND sheet, SheetData& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.pages.size())) return false;
    if (index == s.current) return true;
    if (!leaveCurrent(sheet, s)) return false;
    return showPage(sheet, s, index, 0);
}

int indexOfTemplateId(const SheetData& s, LRESULT id) {
    for (size_t i = 0; i < s.pages.size(); ++i)
        if (s.pages[i]->psp.pszTemplate == MAKEINTRESOURCE(static_cast<int>(id))) return static_cast<int>(i);
    return -1;
}

void wizardStep(HWND sheet, SheetData& s, int direction) {
    auto* p = currentPage(s);
    if (!p) return;
    LRESULT r = propsheetNotify(sheet, *p, direction > 0 ? PSN_WIZNEXT : PSN_WIZBACK);
    if (r == -1) return;
    int target = r == 0 ? s.current + direction : indexOfTemplateId(s, r);
    if (target < 0 || target >= static_cast<int>(s.pages.size())) return;
    if (!leaveCurrent(sheet, s)) return;
    showPage(sheet, s, target, direction);
}

// Apply: the current page lets go, then every page made so far takes its
// values. False when one refused (an invalid page is shown).
bool applyAll(HWND sheet, SheetData& s) {
    if (!leaveCurrent(sheet, s)) return false;
    for (size_t i = 0; i < s.pages.size(); ++i) {
        if (!s.pages[i]->hwnd) continue;
        LRESULT r = propsheetNotify(sheet, *s.pages[i], PSN_APPLY);
        if (r == PSNRET_INVALID) {
            showPage(sheet, s, static_cast<int>(i), 0);
            return false;
        }
        if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
    }
    showButton(sheet, ID_APPLY_NOW, !(s.flags & PSH_NOAPPLYNOW), false);
    return true;
}

void propsheetCancel(HWND sheet, SheetData& s) {
    if (auto* p = currentPage(s); p && propsheetNotify(sheet, *p, PSN_QUERYCANCEL) != 0) return;
    for (auto& p : s.pages)
        if (p->hwnd) propsheetNotify(sheet, *p, PSN_RESET);
    EndDialog(sheet, IDCANCEL);
}

void setWizardButtons(HWND sheet, DWORD f) {
    showButton(sheet, ID_WIZBACK, true, (f & PSWIZB_BACK) != 0);
    bool finish = (f & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    auto* s = sheetOf(sheet);
    bool own = s && (s->flags & PSH_WIZARDHASFINISH);
    showButton(sheet, ID_WIZNEXT, own || !finish, (f & PSWIZB_NEXT) != 0);
    showButton(sheet, ID_WIZFINISH, own || finish, (f & PSWIZB_FINISH) != 0);
    // The button in Next's place is the one Return presses.
    if (!own) {
        auto style = [&](int id, bool isDefault) {
            if (HWND b = GetDlgItem(sheet, id))
                SendMessage(b, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        };
        style(ID_WIZNEXT, !finish);
        style(ID_WIZFINISH, finish);
    }
}

void initialise(HWND sheet, SheetData& s) {
    s.initialised = true;
    RECT client{};
    GetClientRect(sheet, &client);
    s.laid = s.now = SIZE{client.right, client.bottom};
    SetWindowText(sheet, s.caption.c_str());
    if (s.wizard()) setWizardButtons(sheet, PSWIZB_BACK | PSWIZB_NEXT);
    int start = std::min<int>(static_cast<int>(s.start), static_cast<int>(s.pages.size()) - 1);
    if (start >= 0 && !showPage(sheet, s, start, 1)) showPage(sheet, s, 0, 1);
}

// The header band of the page shown now, in client pixels; false when the
// page shows none.
bool headerBand(HWND sheet, SheetData& s, RECT& band) {
    if (!s.wizard97() || !currentPage(s) || hidesHeader(s, s.current)) return false;
    band = RECT{0, 0, s.area.right + kPropsheetMargin, kHeaderBand};
    MapDialogRect(sheet, &band);
    return true;
}

// The background: the dialog face, and a white header band with its picture
// when the sheet was given one.
void erase(HWND sheet, SheetData& s, HDC dc) {
    RECT client;
    GetClientRect(sheet, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT band;
    if (!headerBand(sheet, s, band)) return;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &band, white);
    DeleteObject(white);
    if (s.header) {
        BITMAP bm{};
        GetObject(s.header, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.header);
        BitBlt(dc, band.right - bm.bmWidth - 4, (band.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0,
               SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}

void propsheetPaint(HWND sheet, SheetData& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(sheet, &ps);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(sheet, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    auto px = [&](RECT r) {
        MapDialogRect(sheet, &r);
        return r;
    };
    RECT band;
    if (s.tree()) {
        propsheetPaintTree(sheet, s, dc);
    } else if (!s.wizard()) {
        // The page titles along the top, the current one raised; the arrows
        // that scroll a row too long for the sheet, each greyed at its end.
        const TabRow row = tabRow(s);
        for (const auto& [i, r] : row.tabs) {
            RECT tab = px(r);
            DrawEdge(dc, &tab, i == s.current ? EDGE_RAISED : EDGE_ETCHED, BF_RECT);
            DrawText(dc, s.pages[static_cast<size_t>(i)]->title.c_str(), -1, &tab,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        if (row.arrows) {
            const bool canBack = s.firstTab > 0, canForward = row.last + 1 < static_cast<int>(s.pages.size());
            for (auto [r, label, enabled] : {std::tuple{row.back, "<", canBack}, {row.forward, ">", canForward}}) {
                RECT box = px(r);
                DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
                SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
                DrawText(dc, label, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        }
    } else if (headerBand(sheet, s, band)) {
        // The titles over the band, and the line that closes it.
        auto* p = currentPage(s);
        RECT title = px(RECT{kPropsheetMargin * 3, 5, s.area.right - kPropsheetMargin, 15});
        DrawText(dc, p->headerTitle.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE);
        RECT sub = px(RECT{kPropsheetMargin * 5, 16, s.area.right - kPropsheetMargin, kHeaderBand - 2});
        DrawText(dc, p->headerSubTitle.c_str(), -1, &sub, DT_LEFT | DT_WORDBREAK);
        RECT line{band.left, band.bottom, band.right, band.bottom + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else if (s.wizard97() && currentPage(s) && s.watermark) {
        BITMAP bm{};
        GetObject(s.watermark, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.watermark);
        RECT a = px(s.area);
        BitBlt(dc, a.left, a.top, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    SelectObject(dc, oldFont);
    EndPaint(sheet, &ps);
}

// Scrolls the row of titles by one, without changing the page shown.
void scrollTabs(HWND sheet, SheetData& s, int direction) {
    const TabRow row = tabRow(s);
    if (direction < 0 && s.firstTab > 0) --s.firstTab;
    if (direction > 0 && row.last + 1 < static_cast<int>(s.pages.size())) ++s.firstTab;
    RECT strip{0, 0, s.area.right + kPropsheetMargin, kPropsheetMargin + kTabHeight + 1};
    MapDialogRect(sheet, &strip);
    RedrawWindow(sheet, &strip, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Presses a tab by a click on its title, or scrolls the row by its arrows.
void clickTabs(HWND sheet, SheetData& s, POINT at) {
    auto px = [&](RECT r) {
        MapDialogRect(sheet, &r);
        return r;
    };
    if (s.tree()) {
        const auto lines = treeLines(s);
        for (size_t i = 0; i < lines.size(); ++i)
            if (propsheetInside(px(treeLineRect(s, i)), at)) {
                setCurSel(sheet, s, lines[i].page);
                return;
            }
        return;
    }
    const TabRow row = tabRow(s);
    if (row.arrows && propsheetInside(px(row.back), at)) return scrollTabs(sheet, s, -1);
    if (row.arrows && propsheetInside(px(row.forward), at)) return scrollTabs(sheet, s, 1);
    for (const auto& [i, r] : row.tabs)
        if (propsheetInside(px(r), at)) {
            setCurSel(sheet, s, i);
            return;
        }
}

// Ctrl+Tab and Ctrl+Page Down show the next page, with Shift or Page Up the
// one before, wrapping at either end, from wherever the focus is in the
// sheet. True when the key was one of these.
bool stepByKey(HWND sheet, SheetData& s, const MSG& m) {
    if (m.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || s.wizard() || s.pages.empty()) return false;
    int direction = 0;
    if (m.wParam == VK_TAB) direction = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (m.wParam == VK_NEXT) direction = 1;
    if (m.wParam == VK_PRIOR) direction = -1;
    if (!direction) return false;
    const int n = static_cast<int>(s.pages.size());
    setCurSel(sheet, s, ((s.current < 0 ? 0 : s.current) + direction + n) % n);
    return true;
}

// What PropertySheet hands the sheet's first WM_INITDIALOG.
struct Pending {
    std::unique_ptr<SheetData> data;
};

INT_PTR sheetProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_INITDIALOG) {
        if (auto* pending = reinterpret_cast<Pending*>(lp); pending && pending->data) {
            if (auto w = find(h)) w->control = std::move(pending->data);
        }
        auto* s = sheetOf(h);
        if (!s) return TRUE;
        if (!s->calledBack) {
            s->calledBack = true;
            if ((s->flags & PSH_USECALLBACK) && s->callback) s->callback(h, PSCB_INITIALIZED, 0);
            s = sheetOf(h);
            if (!s) return TRUE;
        }
        if (!s->initialised) initialise(h, *s);
        // The sheet put the focus on its page itself.
        return FALSE;
    }
    auto* s = sheetOf(h);
    if (!s) return FALSE;
    switch (m) {
    case WM_COMMAND:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        if (LOWORD(wp) != IDCANCEL && LOWORD(wp) != IDHELP) takeFocusFromPage(h, *s, LOWORD(wp));
        switch (LOWORD(wp)) {
        case IDOK:
            if (applyAll(h, *s)) EndDialog(h, IDOK);
            return TRUE;
        case IDCANCEL: propsheetCancel(h, *s); return TRUE;
        case ID_APPLY_NOW: applyAll(h, *s); return TRUE;
        case ID_WIZBACK: wizardStep(h, *s, -1); return TRUE;
        case ID_WIZNEXT: wizardStep(h, *s, 1); return TRUE;
        case ID_WIZFINISH:
            if (auto* p = currentPage(*s); !p || propsheetNotify(h, *p, PSN_WIZFINISH) == 0) EndDialog(h, ID_WIZFINISH);
            return TRUE;
        }
        return FALSE;
    case WM_PAINT: propsheetPaint(h, *s); return TRUE;
    case WM_SIZE: resized(h, *s); return FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        scrollByBar(h, *s, reinterpret_cast<HWND>(lp), LOWORD(wp), static_cast<short>(HIWORD(wp)));
        return TRUE;
    case WM_ERASEBKGND: erase(h, *s, reinterpret_cast<HDC>(wp)); return propsheetAnswer(h, TRUE);
    case PSM_GETHEADERRECT: {
        RECT band;
        if (!lp || !headerBand(h, *s, band)) return propsheetAnswer(h, FALSE);
        *reinterpret_cast<RECT*>(lp) = band;
        return propsheetAnswer(h, TRUE);
    }
    case WM_LBUTTONDOWN:
        if (!s->wizard()) clickTabs(h, *s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return TRUE;
    case PSM_SETCURSEL: {
        int index = static_cast<int>(wp);
        if (lp)
            for (size_t i = 0; i < s->pages.size(); ++i)
                if (s->pages[i].get() == reinterpret_cast<HPROPSHEETPAGE>(lp)) index = static_cast<int>(i);
        return propsheetAnswer(h, setCurSel(h, *s, index));
    }
    case PSM_ADDPAGE:
        if (!lp) return propsheetAnswer(h, FALSE);
        s->pages.emplace_back(reinterpret_cast<HPROPSHEETPAGE>(lp));
        repaintWhole(h);
        return propsheetAnswer(h, TRUE);
    case PSM_REMOVEPAGE: {
        int index = static_cast<int>(wp);
        for (size_t i = 0; lp && i < s->pages.size(); ++i)
            if (s->pages[i].get() == reinterpret_cast<HPROPSHEETPAGE>(lp)) index = static_cast<int>(i);
        if (index < 0 || index >= static_cast<int>(s->pages.size())) return propsheetAnswer(h, FALSE);
        auto gone = std::move(s->pages[static_cast<size_t>(index)]);
        s->pages.erase(s->pages.begin() + index);
        if (index == s->current) {
            s->current = -1;
            if (!s->pages.empty()) showPage(h, *s, std::min(index, static_cast<int>(s->pages.size()) - 1), 0);
        } else if (index < s->current) {
            --s->current;
        }
        if (gone->hwnd && IsWindow(gone->hwnd)) DestroyWindow(gone->hwnd);
        repaintWhole(h);
        return propsheetAnswer(h, TRUE);
    }
    case PSM_CHANGED: showButton(h, ID_APPLY_NOW, !(s->flags & PSH_NOAPPLYNOW), true); return propsheetAnswer(h, 0);
    case PSM_UNCHANGED: showButton(h, ID_APPLY_NOW, !(s->flags & PSH_NOAPPLYNOW), false); return propsheetAnswer(h, 0);
    case PSM_APPLY: return propsheetAnswer(h, applyAll(h, *s));
    case PSM_SETTITLE: {
        std::string t = text(reinterpret_cast<LPCSTR>(lp));
        s->caption = (wp & PSH_PROPTITLE) ? "Properties for " + t : t;
        SetWindowText(h, s->caption.c_str());
        return propsheetAnswer(h, 0);
    }
    case PSM_SETWIZBUTTONS: setWizardButtons(h, static_cast<DWORD>(lp)); return propsheetAnswer(h, 0);
    case PSM_PRESSBUTTON: {
        static constexpr int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL};
        if (wp >= std::size(ids)) return propsheetAnswer(h, 0);
        int id = ids[wp];
        SendMessage(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, id)));
        return propsheetAnswer(h, 0);
    }
    case PSM_SETFINISHTEXT:
        SetDlgItemText(h, ID_WIZFINISH, reinterpret_cast<LPCSTR>(lp));
        showButton(h, ID_WIZBACK, false, false);
        showButton(h, ID_WIZNEXT, false, false);
        showButton(h, ID_WIZFINISH, true, true);
        return propsheetAnswer(h, 0);
    case PSM_GETTABCONTROL: return propsheetAnswer(h, 0);
    case PSM_ISDIALOGMESSAGE:
        return propsheetAnswer(h, lp && stepByKey(h, *s, *reinterpret_cast<const MSG*>(lp)) ? TRUE : FALSE);
    case PSM_GETCURRENTPAGEHWND: {
        auto* p = currentPage(*s);
        auto w = find(h);
        bool ended = w && w->dlgEnded;
        return propsheetAnswer(h, reinterpret_cast<LRESULT>(p && !ended ? p->hwnd : nullptr));
    }
    case PSM_SETHEADERTITLE:
    case PSM_SETHEADERSUBTITLE:
        if (wp < s->pages.size()) {
            auto& p = *s->pages[wp];
            (m == PSM_SETHEADERTITLE ? p.headerTitle : p.headerSubTitle) = text(reinterpret_cast<LPCSTR>(lp));
            repaintWhole(h);
        }
        return propsheetAnswer(h, 0);
    case PSM_HWNDTOINDEX:
        for (size_t i = 0; i < s->pages.size(); ++i)
            if (s->pages[i]->hwnd && s->pages[i]->hwnd == reinterpret_cast<HWND>(wp))
                return propsheetAnswer(h, static_cast<LRESULT>(i));
        return propsheetAnswer(h, -1);
    case PSM_INDEXTOHWND:
        return propsheetAnswer(h, wp < s->pages.size() ? reinterpret_cast<LRESULT>(s->pages[wp]->hwnd) : 0);
    case PSM_INDEXTOPAGE:
        return propsheetAnswer(h, wp < s->pages.size() ? reinterpret_cast<LRESULT>(s->pages[wp].get()) : 0);
    case PSM_GETPAGECOUNT: return propsheetAnswer(h, static_cast<LRESULT>(s->pages.size()));
    }
    return FALSE;
}

}  // namespace

HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* psp) {
    if (!psp) return nullptr;
    auto p = std::make_unique<PropSheetPageData>();
    p->psp = *psp;
    if (!(psp->dwFlags & PSP_DLGINDIRECT) && psp->pszTemplate) {
        if (IS_INTRESOURCE(psp->pszTemplate))
            p->templateName = "#" + std::to_string(reinterpret_cast<uintptr_t>(psp->pszTemplate));
        else {
            p->templateName = psp->pszTemplate;
            // The copy keeps its own name, so the caller's text may go.
            p->psp.pszTemplate = p->templateName.c_str();
        }
    }
    const DialogTemplate* t = templateOf(*p);
    p->title = (psp->dwFlags & PSP_USETITLE) ? text(psp->pszTitle) : (t ? text(t->caption) : std::string());
    if (psp->dwFlags & PSP_USEHEADERTITLE) p->headerTitle = text(psp->pszHeaderTitle);
    if (psp->dwFlags & PSP_USEHEADERSUBTITLE) p->headerSubTitle = text(psp->pszHeaderSubTitle);
    return p.release();
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
    if (!page) return FALSE;
    if (page->hwnd && IsWindow(page->hwnd)) DestroyWindow(page->hwnd);
    delete page;
    return TRUE;
}

INT_PTR PropertySheet(const PROPSHEETHEADER* header) {
    if (!header) return -1;
    const bool modeless = (header->dwFlags & PSH_MODELESS) != 0;
    Pending pending{std::make_unique<SheetData>()};
    SheetData& s = *pending.data;
    s.flags = header->dwFlags;
    s.callback = header->pfnCallback;
    s.start = header->nStartPage;
    s.inst = header->hInstance;
    s.caption = text(header->pszCaption);
    if (s.flags & PSH_WATERMARK) s.watermark = header->hbmWatermark;
    if (s.flags & PSH_HEADER) s.header = header->hbmHeader;
    s.treeWidth = std::max(0, header->treeWidth);
    s.treeImages = header->hbmTreeImages;
    s.treeFlat = header->treeFlat != FALSE;
    for (UINT i = 0; i < header->nPages && header->phpage; ++i)
        if (header->phpage[i]) s.pages.emplace_back(header->phpage[i]);

    // The frame fits the largest page.
    short w = 100, hgt = 50;
    for (auto& p : s.pages)
        if (const DialogTemplate* t = templateOf(*p)) {
            w = std::max(w, t->cx);
            short need = t->cy;
            if (s.wizard97() && !(p->psp.dwFlags & PSP_HIDEHEADER))
                need = static_cast<short>(need + kHeaderBand + kGap);
            hgt = std::max(hgt, need);
        }
    short top =
        s.wizard() ? (s.wizard97() ? 0 : kPropsheetMargin) : static_cast<short>(kPropsheetMargin + kTabHeight + 2);
    short left = s.wizard97() ? 0 : kPropsheetMargin;
    if (s.tree()) {
        // The tree column, at the dialog font's units (4 per average character
        // width of 6 pixels at 96 dpi), left of the pages.
        const LONG base = std::max<LONG>(1, LOWORD(GetDialogBaseUnits()));
        top = kPropsheetMargin;
        s.treeUnits = s.treeWidth * 4 / base;
        left = static_cast<short>(kPropsheetMargin + s.treeUnits + kGap + 2);
        hgt = std::max<short>(hgt, static_cast<short>(s.pages.size() * kTreeRow + 2));
    }
    s.area = RECT{left, top, left + w, top + hgt};
    const short cx = static_cast<short>((s.tree() ? left + kPropsheetMargin : left * 2) + w + (s.wizard97() ? 0 : 2));
    const short buttonsY = static_cast<short>(top + hgt + kPropsheetMargin);
    const short cy = static_cast<short>(buttonsY + kButtonH + kPropsheetMargin);

    std::vector<DialogItem> items;
    auto button = [&](int slot, int id, const char* label, DWORD style) {
        short x = static_cast<short>(cx - kPropsheetMargin - (slot + 1) * kButtonW - slot * kGap);
        items.push_back(
            DialogItem{WC_BUTTON, id, label, style | WS_TABSTOP | WS_VISIBLE, x, buttonsY, kButtonW, kButtonH});
    };
    const bool help = (s.flags & PSH_HASHELP) != 0;
    int slot = help ? 1 : 0;
    if (help) button(0, IDHELP, "Help", BS_PUSHBUTTON);
    if (s.wizard()) {
        button(slot, IDCANCEL, "Cancel", BS_PUSHBUTTON);
        const bool own = (s.flags & PSH_WIZARDHASFINISH) != 0;
        if (own) button(++slot, ID_WIZFINISH, "Finish", BS_PUSHBUTTON);
        button(++slot, ID_WIZNEXT, "&Next >", BS_DEFPUSHBUTTON);
        if (!own) button(slot, ID_WIZFINISH, "Finish", BS_PUSHBUTTON);
        button(++slot, ID_WIZBACK, "< &Back", BS_PUSHBUTTON);
        // Finish waits for PSM_SETWIZBUTTONS unless it has its own place.
        if (!own) items[items.size() - 2].style &= ~WS_VISIBLE;
    } else {
        if (!(s.flags & PSH_NOAPPLYNOW)) button(slot++, ID_APPLY_NOW, "&Apply", BS_PUSHBUTTON | WS_DISABLED);
        button(slot++, IDCANCEL, "Cancel", BS_PUSHBUTTON);
        button(slot, IDOK, "OK", BS_DEFPUSHBUTTON);
    }
    DialogTemplate t{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | (modeless ? 0u : WS_VISIBLE),
                     s.caption.c_str(),
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     cx,
                     cy,
                     items.data(),
                     static_cast<int>(items.size())};
    if ((s.flags & PSH_USECALLBACK) && s.callback) s.callback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&t));
    if (t.style & WS_CHILD) {
        // A child sheet: no buttons and no frame, the pages' area down to a margin.
        t.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        t.caption = "";
        t.count = 0;
        t.cy = static_cast<short>(top + hgt + kPropsheetMargin);
    }
    HWND sheet = CreateDialogIndirectParam(header->hInstance, &t, header->hwndParent, &sheetProc,
                                           reinterpret_cast<LPARAM>(&pending));
    if (!sheet) return modeless ? 0 : -1;
    if (auto wnd = find(sheet)) wnd->dlgTemplate = "PropertySheet";
    if (modeless) return reinterpret_cast<INT_PTR>(sheet);
    std::vector<std::string> names{"PropertySheet"};
    if (!s.caption.empty()) names.push_back(s.caption);
    INT_PTR r = platform::dialogs::runModal(sheet, header->hwndParent, names);
    return r == IDOK || r == ID_WIZFINISH ? 1 : 0;
}

void win32impl::showFocusOnSheet(HWND sheet, HWND control) {
    if (auto* s = sheetOf(sheet)) scrollToShow(*s, control);
}
