// Menus of the headless window manager.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/internal.h"
#include "win32/resource.h"
#include <algorithm>
#include <cstring>

namespace {
// One entry of a menu. When sub is set the entry opens that submenu and id stays 0. The stored
// flags never contain MF_BYPOSITION, which only says how a call names an item.
struct Item {
    UINT flags = 0;
    UINT id = 0;
    HMENU sub = nullptr;
    std::string text;
};
struct Menu {
    bool popup = true;
    std::vector<Item> items;
};
// One mutex guards all menus. It is not recursive: findMenu and the functions ending in Locked
// expect the caller to hold it, while the public menu functions take it themselves and must not be
// called with it held.
struct MenuState {
    std::mutex m;
    std::map<uintptr_t, Menu> menus;
    uintptr_t next = 0x70000;  // menu handles are never reused, not even after a test reset
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        menus.clear();
    }
};
MenuState& menuSt() { return platform::processState<MenuState>(); }

uintptr_t menuKey(HMENU h) { return reinterpret_cast<uintptr_t>(h); }
// The pointer is good only while the lock is held and the menu is not erased. Adding other menus
// does not move it, since map entries stay in place.
Menu* findMenu(HMENU h) {
    auto it = menuSt().menus.find(menuKey(h));
    return it == menuSt().menus.end() ? nullptr : &it->second;
}

HMENU makeMenu(bool popup) {
    std::lock_guard<std::mutex> g(menuSt().m);
    uintptr_t h = menuSt().next++;
    menuSt().menus[h].popup = popup;
    return reinterpret_cast<HMENU>(h);
}

void destroyLocked(HMENU h) {
    auto it = menuSt().menus.find(menuKey(h));
    if (it == menuSt().menus.end()) return;
    // The submenu handles are gathered first because erasing the menu destroys its items. A
    // submenu that is already gone is skipped by the lookup above.
    std::vector<HMENU> subs;
    for (auto& i : it->second.items)
        if (i.sub) subs.push_back(i.sub);
    menuSt().menus.erase(it);
    for (auto s : subs) destroyLocked(s);
}

// Whether 'inner' is 'outer' or a submenu somewhere below it.
bool containsLocked(HMENU outer, HMENU inner) {
    if (outer == inner) return true;
    Menu* m = findMenu(outer);
    if (!m) return false;
    for (auto& i : m->items)
        if (i.sub && containsLocked(i.sub, inner)) return true;
    return false;
}

// Searches depth first in item order, so a submenu is searched before the items after it. With a
// popup holding command 7 followed by a plain item 7, the one in the popup is found. Popup entries
// and separators never match by id.
const Item* findByCommandLocked(HMENU h, UINT id) {
    Menu* m = findMenu(h);
    if (!m) return nullptr;
    for (auto& i : m->items) {
        if (i.sub) {
            if (auto* f = findByCommandLocked(i.sub, id)) return f;
        } else if (!(i.flags & MF_SEPARATOR) && i.id == id) {
            return &i;
        }
    }
    return nullptr;
}

// The item by position or by command id (searched in submenus too).
const Item* findItemLocked(HMENU menu, UINT item, UINT flags) {
    if (!(flags & MF_BYPOSITION)) return findByCommandLocked(menu, item);
    Menu* m = findMenu(menu);
    // The position is unsigned, so a negative number passed by a caller becomes a huge one and
    // finds nothing.
    return m && item < m->items.size() ? &m->items[item] : nullptr;
}

// Copies the whole tree, so that the result can be used after the lock is released. Submenus
// deeper than 32 levels below the top come out empty.
std::vector<platform::automation::TrackedMenuItem> snapshotLocked(HMENU h, int depth) {
    std::vector<platform::automation::TrackedMenuItem> r;
    Menu* m = findMenu(h);
    if (!m || depth > 32) return r;
    for (auto& i : m->items) {
        platform::automation::TrackedMenuItem t;
        t.flags = i.flags;
        t.text = i.text;
        t.separator = (i.flags & MF_SEPARATOR) != 0;
        t.popup = i.sub != nullptr;
        t.id = t.separator || t.popup ? 0 : i.id;
        if (i.sub) t.submenu = snapshotLocked(i.sub, depth + 1);
        r.push_back(std::move(t));
    }
    return r;
}
}  // namespace

HMENU CreatePopupMenu() { return makeMenu(true); }
HMENU CreateMenu() { return makeMenu(false); }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCSTR text) {
    // InsertMenu cuts the position to the number of items, so the largest number means the end.
    return InsertMenu(menu, 0xFFFFFFFF, flags | MF_BYPOSITION, idOrMenu, text);
}

namespace {
// The menu, searched through its submenus, that holds the command, and the
// command's place in it.
Menu* findHolderLocked(HMENU h, UINT id, size_t& at, int depth = 0) {
    Menu* m = findMenu(h);
    if (!m || depth > 32) return nullptr;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const Item& it = m->items[i];
        if (it.sub) {
            // Only the level that finds the command writes the place, so it is an index into the
            // menu returned, not into the one the search began with.
            if (Menu* inner = findHolderLocked(it.sub, id, at, depth + 1)) return inner;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == id) {
            at = i;
            return m;
        }
    }
    return nullptr;
}
}  // namespace

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCSTR text) {
    std::lock_guard<std::mutex> g(menuSt().m);
    Menu* m = findMenu(menu);
    if (!m) return FALSE;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends: 9 in a menu of three items becomes 3.
        at = std::min<size_t>(position, m->items.size());
    } else {
        // Here the position is a command id. The menu switches to the one that holds the command,
        // perhaps a submenu, and the new item goes just before it.
        m = findHolderLocked(menu, position, at);
        if (!m) return FALSE;
    }
    // The bit has done its work in choosing the place; stored, it would show up in what
    // GetMenuState answers.
    flags &= ~MF_BYPOSITION;
    Item it;
    it.flags = flags;
    if (flags & MF_POPUP) {
        auto sub = reinterpret_cast<HMENU>(idOrMenu);
        // A menu inside itself would make every walk of it endless.
        if (!findMenu(sub) || containsLocked(sub, menu)) return FALSE;
        it.sub = sub;
    } else if (!(flags & MF_SEPARATOR)) {
        it.id = static_cast<UINT>(idOrMenu);
    }
    if (!(flags & MF_SEPARATOR) && text) it.text = text;
    // This can move the menu's other items in memory, so no Item pointer may be kept beyond the
    // lock.
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    std::lock_guard<std::mutex> g(menuSt().m);
    const Item* found = findItemLocked(menu, item, flags);
    // Answers the stored flags as they are; 0xFFFFFFFF means there is no such item.
    return found ? found->flags : 0xFFFFFFFF;
}

namespace {
// Replaces the bits of 'mask' in the item's flags with those of 'flags' and
// answers the old ones.
UINT setItemBits(HMENU menu, UINT item, UINT flags, UINT mask) {
    std::lock_guard<std::mutex> g(menuSt().m);
    // The lookup is shared with the reading functions and answers a const pointer; the items
    // themselves are not const, so writing through it is allowed.
    auto* found = const_cast<Item*>(findItemLocked(menu, item, flags));
    if (!found || (found->flags & MF_SEPARATOR)) return 0xFFFFFFFF;
    UINT old = found->flags & mask;
    // Bits outside the mask survive: enabling an item that is grayed and checked clears the gray
    // and leaves the check. The answer holds only the old bits within the mask.
    found->flags = (found->flags & ~mask) | (flags & mask);
    return old;
}
}  // namespace

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text) {
    std::lock_guard<std::mutex> g(menuSt().m);
    auto* found = const_cast<Item*>(findItemLocked(menu, item, flags));
    if (!found) return FALSE;
    flags &= ~MF_BYPOSITION;
    // An item keeps its kind: one with a submenu keeps it, and the id passed is ignored; any other
    // cannot become a popup. MF_POPUP is set or cleared to match. All other flags are replaced, so
    // a check mark not passed again is lost.
    if (found->sub) {
        found->flags = flags | MF_POPUP;
    } else {
        found->flags = flags & ~MF_POPUP;
        found->id = (flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(id);
    }
    // Null text keeps the old text.
    if (text) found->text = text;
    return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    // Both bits are replaced together, so flags with neither of them enable the item again.
    return setItemBits(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) { return setItemBits(menu, item, flags, MF_CHECKED); }

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard<std::mutex> g(menuSt().m);
    if (!findMenu(menu)) return FALSE;
    // A menu still held by another as a submenu leaves that item empty.
    for (auto& [k, m] : menuSt().menus)
        for (auto it = m.items.begin(); it != m.items.end();) {
            // The entry is removed whole, so later items of that menu move up one position. erase
            // already answers the next item, which is why only the other branch steps on.
            if (it->sub == menu)
                it = m.items.erase(it);
            else
                ++it;
        }
    // Takes the submenus below it along, so their handles stop being menus too.
    destroyLocked(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard<std::mutex> g(menuSt().m);
    return findMenu(menu) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard<std::mutex> g(menuSt().m);
    Menu* m = findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
    std::lock_guard<std::mutex> g(menuSt().m);
    Menu* m = findMenu(menu);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return 0xFFFFFFFFu;
    const Item& i = m->items[static_cast<size_t>(pos)];
    // A submenu entry gives the same answer as a position outside the menu, while a separator
    // gives 0.
    if (i.sub) return 0xFFFFFFFFu;
    return (i.flags & MF_SEPARATOR) ? 0 : i.id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
    std::lock_guard<std::mutex> g(menuSt().m);
    Menu* m = findMenu(menu);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
    // Null for a plain item as well, so null alone does not tell a wrong position from an item
    // without a submenu.
    return m->items[static_cast<size_t>(pos)].sub;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags) {
    std::string text;
    {
        std::lock_guard<std::mutex> g(menuSt().m);
        const Item* found = findItemLocked(menu, item, flags);
        if (!found) {
            if (buf && max > 0) buf[0] = 0;
            return 0;
        }
        // The text is copied under the lock, so the rest can work on it after another thread
        // changes the menu.
        text = found->text;
    }
    // Without a buffer the answer is the full length, not counting the ending zero.
    if (!buf) return static_cast<int>(text.size());
    if (max <= 0) return 0;
    // One byte is kept for the ending zero: "Open" with max 4 gives "Ope" and answers 3.
    size_t n = std::min(text.size(), static_cast<size_t>(max - 1));
    std::memcpy(buf, text.data(), n);
    buf[n] = 0;
    return static_cast<int>(n);
}

// Shows the menu and waits for a choice, from the display or from the test's script. The answer is
// the command itself with TPM_RETURNCMD, else only whether something was chosen, the command going
// to the owner as a posted WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    platform::automation::TrackedMenu t;
    {
        std::lock_guard<std::mutex> g(menuSt().m);
        if (!findMenu(menu)) return FALSE;
        // The snapshot lets the lock go before the choice is made; held any longer, it would block
        // every other menu call meanwhile.
        t.items = snapshotLocked(menu, 0);
    }
    t.owner = owner;
    t.x = x;
    t.y = y;
    t.flags = flags;
    platform::record("win32", "TrackPopupMenu", [&] { return std::to_string(x) + "," + std::to_string(y); });
    // Unscripted, a person chooses on the display where the owner is shown.
    const bool onDisplay = !platform::automation::hasPopupMenuScript() && win32impl::display() && owner &&
                           IsWindowVisible(win32impl::topLevelOf(owner));
    // The display works on the live menu by its handle; only the script gets the snapshot.
    int chosen = onDisplay ? static_cast<int>(win32impl::trackPopupOnDisplay(menu, flags, x, y, owner))
                           : platform::automation::takePopupMenu(std::move(t));
    if (flags & TPM_RETURNCMD) {
        if (onDisplay) win32impl::pointerMovesAgainAfterMenu();
        return chosen;
    }
    // 0 means nothing was chosen and posts nothing. The command is cut to 16 bits, so 0x10005
    // arrives as 5, and the high word stays 0.
    if (chosen && owner && !(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(chosen) & 0xFFFF), 0);
    if (onDisplay) win32impl::pointerMovesAgainAfterMenu();
    return chosen ? TRUE : FALSE;
}

namespace {
// Takes the item out of the menu it lies in (searched in submenus for a
// command id); answers the submenu it held, or null.
bool takeItemLocked(HMENU menu, UINT item, UINT flags, HMENU& sub) {
    Menu* m = findMenu(menu);
    if (!m) return false;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return false;
        // Read before the erase, which destroys the item and with it the only note of its submenu
        // here.
        sub = m->items[item].sub;
        m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(item));
        return true;
    }
    for (auto it = m->items.begin(); it != m->items.end(); ++it) {
        if (it->sub) {
            if (takeItemLocked(it->sub, item, flags, sub)) return true;
        } else if (!(it->flags & MF_SEPARATOR) && it->id == item) {
            // A command id matches plain items only, so there is never a submenu to hand back on
            // this path.
            sub = nullptr;
            m->items.erase(it);
            return true;
        }
    }
    return false;
}

// Works without the lock, since the functions it calls each take it; a caller must not hold it. At
// depth 32 a menu is still created but stays empty.
HMENU buildMenu(const MenuTemplateItem* items, int count, bool popup, int depth) {
    HMENU h = popup ? CreatePopupMenu() : CreateMenu();
    for (int i = 0; i < count && depth < 32; ++i) {
        const MenuTemplateItem& t = items[i];
        if (t.flags & MF_POPUP) {
            // The submenu must exist before its entry is added, because InsertMenu refuses a
            // handle that is no menu.
            HMENU sub = buildMenu(t.items, t.count, true, depth + 1);
            AppendMenu(h, t.flags, reinterpret_cast<UINT_PTR>(sub), t.text);
        } else {
            AppendMenu(h, t.flags, t.id, t.text);
        }
    }
    return h;
}
}  // namespace

// Only takes the entry out. A submenu it held stays alive under its own handle, and the caller
// must destroy it or attach it again.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    std::lock_guard<std::mutex> g(menuSt().m);
    HMENU sub = nullptr;
    return takeItemLocked(menu, item, flags, sub) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    std::lock_guard<std::mutex> g(menuSt().m);
    HMENU sub = nullptr;
    if (!takeItemLocked(menu, item, flags, sub)) return FALSE;
    // Unlike RemoveMenu, the submenu goes with its entry, along with everything below it.
    if (sub) destroyLocked(sub);
    return TRUE;
}

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
    HRSRC res = FindResource(module, name, RT_MENU);
    // The resource is the raw bytes of a MenuTemplate, as addMenuTemplate stores them, so any
    // other size cannot be one.
    if (!res || SizeofResource(module, res) != sizeof(MenuTemplate)) return nullptr;
    const void* data = LockResource(LoadResource(module, res));
    if (!data) return nullptr;
    MenuTemplate t;
    // The copy is shallow: submenu item arrays are reached through pointers and must still exist
    // when the menu is loaded.
    std::memcpy(&t, data, sizeof t);
    return buildMenu(t.items, t.count, false, 0);
}

namespace platform::resources {
// Stores the struct's own bytes; their size is what LoadMenu checks for.
void addMenuTemplate(LPCSTR name, const MenuTemplate& t) { addModuleResource(RT_MENU, name, &t, sizeof t); }
void addTestMenuTemplate(LPCSTR name, const MenuTemplate& t) { addTestResource(RT_MENU, name, &t, sizeof t); }
}  // namespace platform::resources
