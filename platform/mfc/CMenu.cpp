/*
 * Holds a menu of the window system, and separately draws menu items with a picture beside their
 * text. CMenu owns one handle and destroys it when it makes another menu or is itself destroyed,
 * unless the handle was detached. CMenuSpawn keeps two tables by command, pictures and texts: a
 * tool-bar resource fills the first and a walk over a menu the second. Both must be filled before
 * MeasureItem and DrawItem run, since these look up each item by its command alone.
 */
#include "mfc/CMenu.h"
#include "mfc/CWnd.h"
#include <algorithm>
#include <cctype>

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreatePopupMenu() {
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

BOOL CMenu::CreateMenu() {
    DestroyMenu();
    m_hMenu = ::CreateMenu();
    return m_hMenu != nullptr;
}

// Refuses while a menu is held, as overwriting the handle would leave that menu with no owner.
BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !IsMenu(menu)) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrMenu, LPCSTR text) {
    return ::AppendMenu(m_hMenu, flags, idOrMenu, text);
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    BOOL done = ::DestroyMenu(m_hMenu);
    // Cleared even when the call fails, so the destructor does not try the same handle again.
    m_hMenu = nullptr;
    return done;
}

// With TPM_RETURNCMD in the flags the result is the chosen command, not a success flag.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT* rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window ? window->GetSafeHwnd() : nullptr, rect);
}

void CMenu::DrawItem(DRAWITEMSTRUCT*) {}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

namespace {

const COLORREF kTransparent = RGB(192, 192, 192);
constexpr int kGap = 4;
constexpr UINT kItemChecked = 0x8;  // ODS_CHECKED: the item's check mark

// The text as shown: the marked character's '&' dropped ("&&" is one '&'),
// split at the tab into the label and its key.
void splitText(const std::string& text, std::string& label, std::string& key) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it; a '&' that ends the text has nothing to
        // mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    size_t tab = shown.find('\t');
    // Without a tab, find gives npos and substr takes the whole text. "&Open\tCtrl+O" gives the
    // label "Open" and the key "Ctrl+O".
    label = shown.substr(0, tab);
    key = tab == std::string::npos ? std::string() : shown.substr(tab + 1);
}

// Empty text measures 0 by 0, which MeasureItem uses to tell that an item has no key.
SIZE extent(HDC dc, const std::string& s) {
    SIZE size{0, 0};
    if (!s.empty()) GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size;
}

}  // namespace

CMenuSpawn::CMenuSpawn(HINSTANCE module, int) : module_(module) {}

bool CMenuSpawn::AddToolBarResource(UINT id, UINT) {
    ToolBarData data;
    if (!LoadToolBarData(module_, static_cast<int>(id), data)) return false;
    bitmapId_ = id;
    imageWidth_ = data.imageWidth;
    imageHeight_ = data.imageHeight;
    int image = 0;
    // A zero entry is a separator and uses up no picture: items 100, 0, 101 give picture 0 to
    // command 100 and picture 1 to 101.
    for (uint16_t command : data.items)
        if (command) images_[command] = image++;
    return true;
}

bool CMenuSpawn::LoadToolBarResource(UINT id, WORD firstCommand) {
    ToolBarData data;
    if (!LoadToolBarData(module_, static_cast<int>(id), data)) return false;
    // Cleared only once the resource has loaded, so a failed call leaves the known pictures in
    // place.
    images_.clear();
    if (data.items.empty()) {
        // The resource gives pictures only: one per command from the first on.
        HBITMAP strip = LoadBitmap(module_, MAKEINTRESOURCE(id));
        BITMAP info{};
        if (strip) GetObject(strip, sizeof info, &info);
        if (strip) DeleteObject(strip);
        // A strip 64 wide with pictures 16 wide gives 4, for firstCommand to firstCommand + 3. A
        // strip that did not load leaves info zeroed and the count 0; the test guards the
        // division.
        const int count = data.imageWidth > 0 ? info.bmWidth / data.imageWidth : 0;
        for (int i = 0; i < count; ++i) images_[static_cast<UINT>(firstCommand + i)] = i;
        bitmapId_ = id;
        imageWidth_ = data.imageWidth;
        imageHeight_ = data.imageHeight;
        return true;
    }
    return AddToolBarResource(id);
}

// A negative index is ignored and keeps the command's earlier picture.
void CMenuSpawn::AddImageItem(int imageIndex, WORD command) {
    if (imageIndex >= 0) images_[command] = imageIndex;
}

// Records the text of each command item, going down into pop-ups and stopping at 32 levels. An
// item that opens a pop-up is itself left as it is. Texts are stored by command, so of two items
// with the same command the later one's text serves both.
void CMenuSpawn::remap(HMENU menu, bool ownerDraw, int depth) {
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count && depth < 32; ++pos) {
        if (HMENU sub = GetSubMenu(menu, pos)) {
            remap(sub, ownerDraw, depth + 1);
            continue;
        }
        UINT id = GetMenuItemID(menu, pos);
        UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
        if (id == 0 || (state & MF_SEPARATOR)) continue;
        // Holds 511 characters and the closing zero; a longer text is cut.
        char text[512] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        texts_[id] = text;
        // The text is read before this step because ModifyMenu replaces the item's content.
        // Passing the old state bits back keeps the item checked or greyed.
        if (ownerDraw)
            ModifyMenu(menu, static_cast<UINT>(pos), MF_BYPOSITION | (state & 0xFFFF) | MF_OWNERDRAW, id, nullptr);
    }
}

void CMenuSpawn::RemapMenu(HMENU menu, int) { remap(menu, true, 0); }

void CMenuSpawn::RefreshMenu(HMENU menu) { remap(menu, false, 0); }

void CMenuSpawn::EnableMenuItems(HMENU menu, HWND window) {
    if (window) SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
}

// Searches this menu's own items, not its pop-ups, and ignores case. The first match wins, so of
// two items marking the same character the upper one is run.
bool CMenuSpawn::FindKeyboardShortcut(HMENU menu, UINT character, UINT, LRESULT& result) {
    result = 0;
    const int wanted = std::tolower(static_cast<unsigned char>(character));
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        char text[512] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        for (const char* p = text; *p && p[1]; ++p) {
            if (*p != '&') continue;
            // "&&" is a literal '&', so both are passed over: "Cut && &Paste" answers to 'p'.
            if (p[1] == '&') {
                ++p;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(p[1])) == wanted) {
                result = MAKELRESULT(pos, 2);
                return true;
            }
            // The first real mark decides; later ones in the same text do not count.
            break;
        }
    }
    return false;
}

int CMenuSpawn::imageOf(UINT command) const {
    auto it = images_.find(command);
    return it == images_.end() ? -1 : it->second;
}

// The pointer leads into the table, so its text changes when a menu holding this command is
// remapped or refreshed.
const std::string* CMenuSpawn::textOf(UINT command) const {
    auto it = texts_.find(command);
    return it == texts_.end() ? nullptr : &it->second;
}

void CMenuSpawn::MeasureItem(MEASUREITEMSTRUCT* item, HWND window) {
    if (!item || item->CtlType != ODT_MENU) return;
    std::string label, key;
    if (const std::string* text = textOf(item->itemID)) splitText(*text, label, key);
    HDC dc = GetDC(window);
    SIZE l = extent(dc, label), k = extent(dc, key);
    ReleaseDC(window, dc);
    // With pictures 16 wide, a label of 40 and a key of 30, the width is 16 + 8 + 40 + 16 + 30 =
    // 110; without a key it is 64. The layout must agree with the offsets DrawItem uses.
    item->itemWidth = static_cast<UINT>(imageWidth_ + 2 * kGap + l.cx + (k.cx ? 4 * kGap + k.cx : 0));
    item->itemHeight = static_cast<UINT>(std::max<LONG>(imageHeight_ + kGap, l.cy + kGap));
}

void CMenuSpawn::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_MENU || !item->hDC) return;
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool grayed = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // The whole item is painted first, because the picture skips its background pixels and the
    // text is drawn transparently.
    FillRect(dc, &r, back);
    DeleteObject(back);

    const int image = imageOf(item->itemID);
    if (image >= 0 && bitmapId_) {
        if (HBITMAP strip = LoadBitmap(module_, MAKEINTRESOURCE(bitmapId_))) {
            HDC src = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(src, strip);
            // Centres the picture in height: in an item 21 high, a picture 15 high starts 3 below
            // the top.
            const int x0 = r.left + 2, y0 = r.top + (r.bottom - r.top - imageHeight_) / 2;
            // Light grey is the pictures' background: it lets the item show.
            for (int y = 0; y < imageHeight_; ++y)
                for (int x = 0; x < imageWidth_; ++x) {
                    // Pictures lie side by side in the strip, so picture 2 of width 16 starts at x
                    // 32. An index past the strip's end reads CLR_INVALID and draws nothing.
                    COLORREF c = GetPixel(src, image * imageWidth_ + x, y);
                    if (c != kTransparent && c != CLR_INVALID) SetPixel(dc, x0 + x, y0 + y, c);
                }
            // The strip must leave the context before it is deleted, as GDI does not delete a
            // bitmap that is still selected.
            SelectObject(src, old);
            DeleteDC(src);
            DeleteObject(strip);
        }
    }

    std::string label, key;
    if (const std::string* text = textOf(item->itemID)) splitText(*text, label, key);
    SetBkMode(dc, TRANSPARENT);
    // Grey wins over the highlight colour, so a disabled item still looks disabled while selected.
    SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    if ((item->itemState & kItemChecked) && image < 0) {
        // A checked item without a picture shows the tick in its place.
        const int x = r.left + 2 + imageWidth_ / 2 - 5, mid = (r.top + r.bottom) / 2;
        POINT tick[6] = {{x, mid},         {x + 3, mid + 3}, {x + 9, mid - 3},
                         {x + 9, mid - 1}, {x + 3, mid + 5}, {x, mid + 2}};
        // Takes the text colour just set, so the tick follows the greyed and selected states; the
        // null pen below keeps an outline from thickening it.
        HBRUSH mark = CreateSolidBrush(GetTextColor(dc));
        HGDIOBJ oldBrush = SelectObject(dc, mark);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, tick, 6);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(mark);
    }
    const SIZE l = extent(dc, label), k = extent(dc, key);
    const int y = r.top + (r.bottom - r.top - l.cy) / 2;
    TextOut(dc, r.left + imageWidth_ + 2 * kGap, y, label.c_str(), static_cast<int>(label.size()));
    // The key ends kGap before the right edge, which lines up the keys of all items of the same
    // width.
    if (!key.empty()) TextOut(dc, r.right - kGap - k.cx, y, key.c_str(), static_cast<int>(key.size()));
}
