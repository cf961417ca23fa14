// Menus a person works on the display: the menu bar along the top of a
// top-level window with a menu, and the pop-ups it opens (or that
// TrackPopupMenu opens). A pop-up is a window of its own; while one is open
// the thread runs the menu's loop: the mouse picks rows, the arrows, Return,
// Escape and the items' underlined letters work the keyboard, and a press
// anywhere else closes the menu. The owner hears WM_INITMENU,
// WM_INITMENUPOPUP before each pop-up shows, WM_MENUSELECT as the selection
// moves, and the chosen command. An owner-drawn item (MF_OWNERDRAW) is
// measured and drawn by the owner (WM_MEASUREITEM, WM_DRAWITEM with
// ODT_MENU) in the row the pop-up gives it.
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/internal.h"
#include "win32/menu.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <cctype>
#include <cstring>

namespace win32impl {
namespace {

constexpr UINT kInitMenu = 0x0116;  // WM_INITMENU
constexpr const char* kPopupClass = "#32768";
constexpr int kBarPad = 7;  // each side of a bar item's text
constexpr int kRowHeight = 19;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckWidth = 20;  // the check mark's column before a label
constexpr int kArrowWidth = 18;  // the submenu arrow's column after it
constexpr int kAccelGap = 24;    // between a label and its key
constexpr int kBorder = 2;
constexpr UINT kItemChecked = 0x8;  // ODS_CHECKED: an owner-drawn item's check mark

// An item's text as shown: the label without its '&' marks (a doubled one
// stays), the underlined letter, and the key after a tab.
struct Label {
    std::string text;
    int mnemonic = -1;  // index in text
    std::string keys;
};

Label labelOf(const std::string& raw) {
    Label l;
    const size_t tab = raw.find('\t');
    const std::string body = raw.substr(0, tab);
    if (tab != std::string::npos) l.keys = raw.substr(tab + 1);
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '&' && i + 1 < body.size()) {
            ++i;
            if (body[i] != '&' && l.mnemonic < 0) l.mnemonic = static_cast<int>(l.text.size());
        }
        l.text += body[i];
    }
    return l;
}

char mnemonicOf(const Label& l) {
    return l.mnemonic < 0 ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(l.text[l.mnemonic])));
}

HFONT menuFont() {
    NONCLIENTMETRICS m{};
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    return CreateFontIndirect(&m.lfMenuFont);
}

int menuwindowWidthOf(HDC dc, const std::string& s) {
    SIZE sz{0, 0};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    return static_cast<int>(sz.cx);
}

// Measuring needs a DC with the menu font; drawing selects it too.
struct FontDC {
    HDC dc;
    HFONT font = menuFont();
    HGDIOBJ old;
    bool owned;
    explicit FontDC(HDC target = nullptr) : dc(target ? target : CreateCompatibleDC(nullptr)), owned(!target) {
        old = SelectObject(dc, font);
    }
    ~FontDC() {
        SelectObject(dc, old);
        DeleteObject(font);
        if (owned) DeleteDC(dc);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
};

// A label at (x, y) with its letter underlined.
void drawLabel(HDC dc, const Label& l, int x, int y, int height) {
    RECT r{x, y, x + menuwindowWidthOf(dc, l.text) + 1, y + height};
    DrawText(dc, l.text.c_str(), static_cast<int>(l.text.size()), &r,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (l.mnemonic < 0) return;
    SIZE full{0, 0};
    GetTextExtentPoint32(dc, "Ag", 2, &full);
    const int before = menuwindowWidthOf(dc, l.text.substr(0, static_cast<size_t>(l.mnemonic)));
    const int letter = menuwindowWidthOf(dc, l.text.substr(static_cast<size_t>(l.mnemonic), 1));
    const int base = y + (height + static_cast<int>(full.cy)) / 2;
    RECT line{x + before, base, x + before + letter, base + 1};
    HBRUSH b = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &line, b);
    DeleteObject(b);
}

// ---- the bar ----

struct BarItem {
    int left = 0, right = 0;
    Label label;
    UINT flags = 0;
};

std::vector<BarItem> barItems(HWND top) {
    std::vector<BarItem> items;
    HMENU menu = GetMenu(top);
    const int count = GetMenuItemCount(menu);
    if (count <= 0) return items;
    FontDC f;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const UINT pos = static_cast<UINT>(i);
        char text[256] = {};
        GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
        BarItem item;
        item.label = labelOf(text);
        item.flags = GetMenuState(menu, pos, MF_BYPOSITION);
        item.left = x;
        item.right = x + 2 * kBarPad + menuwindowWidthOf(f.dc, item.label.text);
        x = item.right;
        items.push_back(std::move(item));
    }
    return items;
}

int barItemAt(HWND top, int x) {
    std::vector<BarItem> items = barItems(top);
    for (size_t i = 0; i < items.size(); ++i)
        if (x >= items[i].left && x < items[i].right) return static_cast<int>(i);
    return -1;
}

// ---- pop-ups and the menu's loop ----

struct Row {
    UINT flags = 0;
    UINT id = 0;
    HMENU sub = nullptr;
    Label label;
    int top = 0, bottom = 0;
    bool ownerDrawn() const { return (flags & (MF_OWNERDRAW | MF_SEPARATOR)) == MF_OWNERDRAW; }
    bool selectable() const { return !(flags & MF_SEPARATOR); }
    bool usable() const { return !(flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }
};

struct Popup {
    HMENU menu = nullptr;
    HWND hwnd = nullptr;
    std::vector<Row> rows;
    int hot = -1;
};

struct Tracker {
    HWND owner = nullptr;
    HWND bar = nullptr;  // the window whose menu bar is tracked; null for a pop-up menu
    int barIndex = -1;
    std::vector<Popup> open;
    bool ended = false;
    UINT chosen = 0;
    int switchTo = -1;         // the bar item to go on with when this one closes
    bool switchByKey = false;  // the keyboard moved to it, not a press on the bar
};

// The menu being tracked on this thread, if any: its pop-ups paint from it
// and the bar shows its item pressed.
thread_local Tracker* tracking = nullptr;

Popup* popupOf(HWND hwnd) {
    if (!tracking) return nullptr;
    for (Popup& p : tracking->open)
        if (p.hwnd == hwnd) return &p;
    return nullptr;
}

void paintPopup(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    if (Popup* p = popupOf(hwnd)) {
        FontDC f(dc);
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < p->rows.size(); ++i) {
            const Row& row = p->rows[i];
            if (row.flags & MF_SEPARATOR) {
                RECT line{kBorder + 1, (row.top + row.bottom) / 2 - 1, r.right - kBorder - 1,
                          (row.top + row.bottom) / 2 + 1};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            const bool hot = static_cast<int>(i) == p->hot;
            RECT band{kBorder, row.top, r.right - kBorder, row.bottom};
            if (row.ownerDrawn()) {
                UINT state = hot ? static_cast<UINT>(ODS_SELECTED) : 0u;
                if (row.flags & MF_GRAYED) state |= ODS_GRAYED;
                if (row.flags & MF_DISABLED) state |= ODS_DISABLED;
                if (row.flags & MF_CHECKED) state |= kItemChecked;
                DRAWITEMSTRUCT item{ODT_MENU, 0,    row.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(p->menu),
                                    dc,       band, 0};
                SendMessage(tracking->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
                SetBkMode(dc, TRANSPARENT);
                if (!row.sub) continue;
            } else if (hot) {
                FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            SetTextColor(dc, GetSysColor(!row.usable() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            const int height = row.bottom - row.top;
            if (!row.ownerDrawn()) drawLabel(dc, row.label, kBorder + kCheckWidth, row.top, height);
            if (!row.ownerDrawn() && !row.label.keys.empty()) {
                RECT keys{kBorder, row.top, r.right - kBorder - kArrowWidth, row.bottom};
                DrawText(dc, row.label.keys.c_str(), -1, &keys, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            HBRUSH mark = CreateSolidBrush(GetTextColor(dc));
            HGDIOBJ oldBrush = SelectObject(dc, mark);
            HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
            const int mid = row.top + height / 2;
            if ((row.flags & MF_CHECKED) && !row.ownerDrawn()) {
                POINT tick[6] = {{kBorder + 5, mid},      {kBorder + 8, mid + 3}, {kBorder + 14, mid - 3},
                                 {kBorder + 14, mid - 1}, {kBorder + 8, mid + 5}, {kBorder + 5, mid + 2}};
                Polygon(dc, tick, 6);
            }
            if (row.sub) {
                const int x = r.right - kBorder - kArrowWidth / 2 - 2;
                POINT arrow[3] = {{x, mid - 4}, {x + 4, mid}, {x, mid + 4}};
                Polygon(dc, arrow, 3);
            }
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
            DeleteObject(mark);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT popupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        paintPopup(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void registerPopupClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kPopupClass, &wc)) return;
    wc.lpfnWndProc = popupProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

// The owner hears which item the selection is on (its command, or its
// position for a submenu), or that the menu closed.
void tellSelection(Tracker& t, const Popup& p) {
    if (p.hot < 0) return;
    const Row& row = p.rows[static_cast<size_t>(p.hot)];
    UINT flags = row.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    const UINT item = row.sub ? static_cast<UINT>(p.hot) : row.id;
    SendMessage(t.owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(p.menu));
}

void setHot(Tracker& t, Popup& p, int hot) {
    if (p.hot == hot) return;
    p.hot = hot;
    InvalidateRect(p.hwnd, nullptr, TRUE);
    tellSelection(t, p);
}

void closeFrom(Tracker& t, size_t level) {
    while (t.open.size() > level) {
        HWND h = t.open.back().hwnd;
        t.open.pop_back();
        if (IsWindow(h)) DestroyWindow(h);
    }
}

// Opens the menu at the screen point; 'index' is its position in the menu
// above it (told with WM_INITMENUPOPUP). A pop-up that would leave the
// screen moves back onto it; 'alignRight' and 'alignBottom' put the point at
// that corner instead.
void openPopup(Tracker& t, HMENU menu, int index, POINT at, bool alignRight, bool alignBottom) {
    SendMessage(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, 0));
    Popup p;
    p.menu = menu;
    int width = 0, y = kBorder;
    {
        FontDC f;
        int labels = 0, keys = 0, owned = 0;
        const int count = std::max(0, GetMenuItemCount(menu));
        for (int i = 0; i < count; ++i) {
            const UINT pos = static_cast<UINT>(i);
            Row row;
            row.flags = GetMenuState(menu, pos, MF_BYPOSITION);
            row.sub = GetSubMenu(menu, i);
            row.id = row.sub ? 0 : GetMenuItemID(menu, i);
            char text[256] = {};
            GetMenuString(menu, pos, text, sizeof text, MF_BYPOSITION);
            row.label = labelOf(text);
            row.top = y;
            if (row.ownerDrawn()) {
                MEASUREITEMSTRUCT item{ODT_MENU, 0, row.id, 0, 0, 0};
                SendMessage(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
                y += item.itemHeight > 0 ? static_cast<int>(std::min<UINT>(item.itemHeight, 200)) : kRowHeight;
                owned = std::max(owned, static_cast<int>(std::min<UINT>(item.itemWidth, 2000)));
            } else {
                y += (row.flags & MF_SEPARATOR) ? kSeparatorHeight : kRowHeight;
                labels = std::max(labels, menuwindowWidthOf(f.dc, row.label.text));
                if (!row.label.keys.empty()) keys = std::max(keys, menuwindowWidthOf(f.dc, row.label.keys));
            }
            row.bottom = y;
            p.rows.push_back(std::move(row));
        }
        width = 2 * kBorder + std::max(kCheckWidth + labels + (keys ? kAccelGap + keys : 0), owned) + kArrowWidth;
    }
    const int height = y + kBorder;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int x = alignRight ? at.x - width : at.x, top = alignBottom ? at.y - height : at.y;
    x = std::max(0, std::min(x, screenW - width));
    top = std::max(0, std::min(top, screenH - height));
    registerPopupClass();
    HWND owner = topLevelOf(t.owner);
    // Never activated, and no business of a window manager's: it would
    // frame the menu and place it below where it opens.
    p.hwnd = CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP | WS_BORDER, x, top, width,
                            height, owner, nullptr, nullptr, nullptr);
    if (!p.hwnd) return;
    t.open.push_back(std::move(p));
    // It paints its rows from the first paint on, before its loop runs.
    Tracker* outer = tracking;
    tracking = &t;
    ShowWindow(t.open.back().hwnd, SW_SHOWNA);
    UpdateWindow(t.open.back().hwnd);
    tracking = outer;
}

int rowAt(const Popup& p, int y) {
    for (size_t i = 0; i < p.rows.size(); ++i)
        if (y >= p.rows[i].top && y < p.rows[i].bottom) return static_cast<int>(i);
    return -1;
}

// Opens the submenu of the row (the selection on its first usable row when
// the keyboard opened it), or chooses its command.
void activate(Tracker& t, size_t level, int index, bool byKeyboard) {
    Popup& p = t.open[level];
    const Row row = p.rows[static_cast<size_t>(index)];
    if (!row.usable()) return;
    if (!row.sub) {
        t.chosen = row.id;
        t.ended = true;
        return;
    }
    if (t.open.size() > level + 1 && t.open[level + 1].menu == row.sub) return;
    closeFrom(t, level + 1);
    RECT r;
    GetWindowRect(p.hwnd, &r);
    openPopup(t, row.sub, index, POINT{r.right - kBorder, r.top + row.top - kBorder}, false, false);
    if (byKeyboard && t.open.size() > level + 1) {
        Popup& sub = t.open[level + 1];
        for (size_t i = 0; i < sub.rows.size(); ++i)
            if (sub.rows[i].selectable()) {
                setHot(t, sub, static_cast<int>(i));
                break;
            }
    }
}

// The next selectable row from the hot one, up or down, wrapping.
int stepFrom(const Popup& p, int step) {
    const int n = static_cast<int>(p.rows.size());
    int i = p.hot;
    for (int tries = 0; tries < n; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        if (p.rows[static_cast<size_t>(i)].selectable()) return i;
    }
    return p.hot;
}

void menuwindowEnd(Tracker& t) {
    t.chosen = 0;
    t.ended = true;
}

void switchBar(Tracker& t, int step) {
    const int count = GetMenuItemCount(GetMenu(t.bar));
    if (count <= 1) return;
    t.switchTo = ((t.barIndex + step) % count + count) % count;
    t.switchByKey = true;
    menuwindowEnd(t);
}

void menuwindowOnKey(Tracker& t, int vk) {
    if (t.open.empty()) {
        menuwindowEnd(t);
        return;
    }
    const size_t level = t.open.size() - 1;
    Popup& p = t.open[level];
    switch (vk) {
    case VK_ESCAPE:
        if (level == 0)
            menuwindowEnd(t);
        else
            closeFrom(t, level);
        return;
    case VK_UP: setHot(t, p, stepFrom(p, -1)); return;
    case VK_DOWN: setHot(t, p, stepFrom(p, 1)); return;
    case VK_RIGHT:
        if (p.hot >= 0 && p.rows[static_cast<size_t>(p.hot)].sub)
            activate(t, level, p.hot, true);
        else if (t.bar)
            switchBar(t, 1);
        return;
    case VK_LEFT:
        if (level > 0)
            closeFrom(t, level);
        else if (t.bar)
            switchBar(t, -1);
        return;
    case VK_RETURN:
    case VK_SPACE:
        if (p.hot >= 0) activate(t, level, p.hot, true);
        return;
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        for (size_t i = 0; i < p.rows.size(); ++i)
            if (p.rows[i].selectable() && mnemonicOf(p.rows[i].label) == static_cast<char>(vk)) {
                setHot(t, p, static_cast<int>(i));
                activate(t, level, static_cast<int>(i), true);
                return;
            }
    }
}

bool isPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDBLCLK || msg == WM_NCLBUTTONDOWN;
}

bool isMouse(UINT msg) { return msg == WM_MOUSEMOVE || isPress(msg) || msg == WM_LBUTTONUP || msg == WM_RBUTTONUP; }

// The menu's loop sees every message first: keys and the mouse work the
// menu; the rest (paint, timers) runs as usual.
bool menuMessage(Tracker& t, MSG& m) {
    if (m.message == kDisplayMenuBar) {
        const int index = m.hwnd == t.bar ? barItemAt(t.bar, static_cast<int>(m.wParam)) : -1;
        if (index >= 0 && index != t.barIndex) t.switchTo = index;
        t.switchByKey = false;
        menuwindowEnd(t);
        return true;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        menuwindowOnKey(t, static_cast<int>(m.wParam));
        return true;
    }
    if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP || m.message == WM_CHAR || m.message == WM_SYSCHAR)
        return true;
    if (!isMouse(m.message)) return false;
    for (size_t level = 0; level < t.open.size(); ++level) {
        Popup& p = t.open[level];
        if (p.hwnd != m.hwnd) continue;
        const int index = rowAt(p, GET_Y_LPARAM(m.lParam));
        if (m.message == WM_MOUSEMOVE) {
            if (index >= 0 && !p.rows[static_cast<size_t>(index)].selectable()) return true;
            setHot(t, p, index);
            // Resting on a submenu opens it; on another row closes the deeper ones.
            if (index >= 0 && p.rows[static_cast<size_t>(index)].sub)
                activate(t, level, index, false);
            else
                closeFrom(t, level + 1);
        } else if (m.message == WM_LBUTTONUP && index >= 0) {
            activate(t, level, index, false);
        }
        return true;
    }
    // A press outside the menu closes it and goes nowhere else.
    if (isPress(m.message)) menuwindowEnd(t);
    return true;
}

UINT runMenu(Tracker& t) {
    Tracker* outer = tracking;
    tracking = &t;
    runModalLoop(
        topLevelOf(t.owner), [&t] { return t.ended || t.open.empty(); }, [&t](bool) { menuwindowEnd(t); },
        [&t](MSG& m) { return menuMessage(t, m); });
    closeFrom(t, 0);
    tracking = outer;
    SendMessage(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    return t.ended ? t.chosen : 0;
}

}  // namespace

void paintMenuBar(HWND hwnd) {
    const int height = menuBarHeight(hwnd);
    if (!height || !IsWindowVisible(hwnd)) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    HDC dc = makeWindowDC(hwnd, true);
    if (!dc) return;
    RECT bar{0, 0, window.right - window.left, height};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    RECT line{0, height - 1, bar.right, height};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    const int pressed = tracking && tracking->bar == hwnd ? tracking->barIndex : -1;
    {
        FontDC f(dc);
        SetBkMode(dc, TRANSPARENT);
        std::vector<BarItem> items = barItems(hwnd);
        for (size_t i = 0; i < items.size(); ++i) {
            const BarItem& item = items[i];
            const bool hot = static_cast<int>(i) == pressed;
            if (hot) {
                RECT band{item.left, 0, item.right, height - 1};
                FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            const bool grey = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
            SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            drawLabel(dc, item.label, item.left + kBarPad, 0, height - 1);
        }
    }
    releaseWindowDC(dc);
}

namespace {
// The lone Alt press of this thread: Alt went down and nothing else was
// pressed since.
thread_local bool altAlone = false;

// Tracks the bar's item at the index, and the items the person moves on to;
// a chosen command goes to the window. Opened by the keyboard, the pop-up's
// first row is selected.
void trackMenuBarItem(HWND top, int index, bool byKeyboard) {
    if (tracking || !IsWindow(top) || !IsWindowEnabled(top)) return;
    HMENU menu = GetMenu(top);
    if (!menu || index < 0 || index >= GetMenuItemCount(menu)) return;
    SendMessage(top, kInitMenu, reinterpret_cast<WPARAM>(menu), 0);
    UINT chosen = 0;
    while (index >= 0 && IsWindow(top)) {
        Tracker t;
        t.owner = top;
        t.bar = top;
        t.barIndex = index;
        const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
        if (state & (MF_GRAYED | MF_DISABLED)) break;
        HMENU sub = GetSubMenu(menu, index);
        if (!sub) {
            // A command on the bar itself.
            chosen = GetMenuItemID(menu, index);
            break;
        }
        std::vector<BarItem> items = barItems(top);
        POINT at{items[static_cast<size_t>(index)].left, menuBarHeight(top)};
        RECT window;
        GetWindowRect(top, &window);
        at.x += window.left;
        at.y += window.top;
        tracking = &t;  // the bar shows the item pressed while its pop-up opens
        paintMenuBar(top);
        tracking = nullptr;
        openPopup(t, sub, index, at, false, false);
        if (byKeyboard && !t.open.empty()) {
            Popup& p = t.open.front();
            setHot(t, p, stepFrom(p, 1));
        }
        chosen = runMenu(t);
        index = t.switchTo;
        // A menu opened by the keyboard goes on as it began; a press on
        // the bar goes on as the mouse does.
        byKeyboard = byKeyboard && t.switchByKey;
    }
    if (IsWindow(top)) paintMenuBar(top);
    if (chosen && IsWindow(top)) PostMessage(top, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    pointerMovesAgainAfterMenu();
}

// The bar item whose title underlines the letter (upper case); the first
// item for 0; -1 when none does.
int barItemOfLetter(HWND top, char letter) {
    std::vector<BarItem> items = barItems(top);
    if (items.empty()) return -1;
    if (!letter) return 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (mnemonicOf(items[i].label) == letter) return static_cast<int>(i);
    return -1;
}
}  // namespace

void trackMenuBarAt(HWND top, int x) { trackMenuBarItem(top, barItemAt(top, x), false); }

bool keyMenu(HWND top, char letter) {
    if (!IsWindow(top) || !GetMenu(top) || tracking) return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const int index = barItemOfLetter(top, letter);
    if (index < 0) return false;
    if (display() && IsWindowVisible(top)) {
        trackMenuBarItem(top, index, true);
        return true;
    }
    // Headless, the pop-up is tracked as any pop-up menu is (a test's script
    // answers it), below the bar's title.
    HMENU menu = GetMenu(top);
    HMENU sub = GetSubMenu(menu, index);
    SendMessage(top, kInitMenu, reinterpret_cast<WPARAM>(menu), 0);
    if (!sub) {
        PostMessage(top, WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, index), 0), 0);
        return true;
    }
    SendMessage(top, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, 0));
    RECT window;
    GetWindowRect(top, &window);
    const std::vector<BarItem> items = barItems(top);
    TrackPopupMenu(sub, TPM_LEFTALIGN, window.left + items[static_cast<size_t>(index)].left,
                   window.top + menuBarHeight(top), 0, top, nullptr);
    return true;
}

void noteMenuKeys(const MSG& m) {
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Alt held down repeats: it is still alone.
        if (m.wParam == VK_MENU)
            altAlone = altAlone || !(m.lParam & (LPARAM(1) << 30));
        else
            altAlone = false;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL: altAlone = false; break;
    default: break;
    }
}

bool takeLoneAlt() {
    const bool alone = altAlone;
    altAlone = false;
    return alone;
}

UINT trackPopupOnDisplay(HMENU menu, UINT flags, int x, int y, HWND owner) {
    if (tracking || !IsMenu(menu)) return 0;
    Tracker t;
    t.owner = owner;
    openPopup(t, menu, 0, POINT{x, y}, (flags & TPM_RIGHTALIGN) != 0, (flags & TPM_BOTTOMALIGN) != 0);
    return runMenu(t);
}

}  // namespace win32impl
