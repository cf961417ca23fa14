// Menus of the headless window manager: pop-up menus with command items,
// separators and submenus, tracked through the automation seam (a scripted
// command stands for the user's choice).
#pragma once
#include "win32/wintypes.h"

// ---- item flags ----
enum : UINT {
    MF_STRING = 0x0000,
    MF_BYCOMMAND = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_OWNERDRAW = 0x0100,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800
};

// ---- TrackPopupMenu flags ----
enum : UINT {
    TPM_LEFTALIGN = 0x0000,
    TPM_LEFTBUTTON = 0x0000,
    TPM_TOPALIGN = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008,
    TPM_VCENTERALIGN = 0x0010,
    TPM_BOTTOMALIGN = 0x0020,
    TPM_NONOTIFY = 0x0080,
    TPM_RETURNCMD = 0x0100
};

// Asks the window that holds the MDI children to refresh its window menu;
// it answers the menu bar holding that menu (null when there is none).
constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// Draws a window's menu bar (see SetMenu) again after its items changed (recorded).
BOOL DrawMenuBar(HWND hwnd);

HMENU CreatePopupMenu();
// The window menu of a top-level window with WS_SYSMENU, made on first
// request with its Close item (SC_CLOSE); the window's owner may add items,
// whose commands come as WM_SYSCOMMAND. Alt+Space opens it. revert drops the
// window's copy (null answer). Null for any other window.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
HMENU CreateMenu();
// A popup item (MF_POPUP) passes the submenu (its handle in idOrMenu) to the
// menu: destroying the menu destroys the submenu too.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCSTR text);
// The same item put before the one at the position (MF_BYPOSITION; at or
// past the end it is appended) or before the item with that command id,
// wherever it lies in the submenus (FALSE when there is none).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCSTR text);
// The item's flags (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, ...), by
// command id or by position; 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Replaces the item (by command id, searched in submenus too, or by
// position): its flags, its command id and, when text is given, its text; a
// pop-up item keeps its submenu. FALSE when there is no such item.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text);
// Greys, disables or enables the item (MF_GRAYED, MF_DISABLED or MF_ENABLED,
// by command id, searched in submenus too, or by position); answers its
// previous MF_GRAYED | MF_DISABLED bits, or 0xFFFFFFFF when there is no such
// item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Checks (MF_CHECKED) or unchecks the item, found as EnableMenuItem finds it;
// answers its previous MF_CHECKED bit, or 0xFFFFFFFF when there is no such
// item.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// -1 for an invalid menu.
int GetMenuItemCount(HMENU menu);
// The command id at the position; 0 for a separator, 0xFFFFFFFF for a
// submenu, an invalid menu or a position outside it.
UINT GetMenuItemID(HMENU menu, int pos);
// The submenu at the position, or null.
HMENU GetSubMenu(HMENU menu, int pos);
// Copies the item's text (at most max - 1 characters, terminated) and answers
// the number copied; with a null buffer answers the text's length. The item
// is found by command id (MF_BYCOMMAND, searched in submenus too) or by
// position (MF_BYPOSITION). 0 when there is no such item.
int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags);
// The user's choice is the next command scripted with
// platform::automation::expectPopupMenu, or none (0) without a script. With
// TPM_RETURNCMD the chosen command is answered; otherwise a chosen command is
// posted to the owner as WM_COMMAND and the answer is nonzero when one was
// chosen. FALSE for an invalid menu.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
// Takes the item (by command id, searched in submenus too, or by position)
// out of its menu; a submenu it held is kept for whoever holds its handle.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// The same, destroying a submenu the item held.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);

// ---- menu resources ----
#define RT_MENU MAKEINTRESOURCE(4)
// One item of a menu resource: a command (id and text), a separator
// (MF_SEPARATOR) or a pop-up (MF_POPUP) whose items follow in 'items'.
struct MenuTemplateItem {
    UINT flags;
    UINT id;
    const char* text;
    const MenuTemplateItem* items;  // pop-ups only; static data of the program
    int count;
};
// A menu resource: the items of its bar, each usually a pop-up.
struct MenuTemplate {
    const MenuTemplateItem* items;
    int count;
};
// A new menu (a bar) made from the RT_MENU resource of that name; null when
// there is none.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);

namespace platform::resources {
// Adds a menu resource of the program module (the template's items are
// static data and are not copied); a test's own menu lasts until the reset.
void addMenuTemplate(LPCSTR name, const MenuTemplate& t);
void addTestMenuTemplate(LPCSTR name, const MenuTemplate& t);
}  // namespace platform::resources
