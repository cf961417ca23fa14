/*
 * Wraps one system menu handle and a flag that says whether this object must destroy it. Making or
 * loading a menu sets the flag; attaching one, or handing this one to a parent menu, clears it,
 * since the system destroys submenus together with their parent. Item changes go straight to the
 * system by command id or position, while the two clean-up passes walk the tree of pop-ups. A
 * command chosen from a tracked menu is posted to the owner window.
 */
#include "kestrow/PMenu.h"
#include "core/platform.h"
#include "kestrow/PWindowObject.h"
#include <vector>

PMenu::~PMenu() {
    if (menu_ && owned_) DestroyMenu(menu_);
}

int PMenu::create(int popup) {
    if (menu_ && owned_) DestroyMenu(menu_);
    menu_ = popup ? CreatePopupMenu() : CreateMenu();
    owned_ = menu_ != nullptr;
    return menu_ ? 1 : 0;
}

int PMenu::loadMenu(HINSTANCE module, const PString& name) {
    HMENU m = LoadMenu(module, name.c_str());
    // When the module lacks the menu, the program's own resources are tried.
    if (!m && module) m = LoadMenu(nullptr, name.c_str());
    if (!m) return 0;
    // The old menu goes only once the new one is loaded, so a failed load leaves this object as it
    // was.
    if (menu_ && owned_) DestroyMenu(menu_);
    menu_ = m;
    owned_ = true;
    return 1;
}

void PMenu::attachMenu(HMENU menu) {
    if (menu_ && owned_) DestroyMenu(menu_);
    menu_ = menu;
    owned_ = false;
}

int PMenu::deleteMenuByPosition(int pos) {
    // A negative position is stopped here, before the cast would make a huge unsigned number of
    // it.
    return pos >= 0 && DeleteMenu(menu_, static_cast<UINT>(pos), MF_BYPOSITION) ? 1 : 0;
}

int PMenu::deleteMenuItem(int id) { return DeleteMenu(menu_, static_cast<UINT>(id), MF_BYCOMMAND) ? 1 : 0; }

int PMenu::addString(int id, const PString& text) {
    // The id passes through UINT so that a negative one is not sign-extended to 64 bits.
    return AppendMenu(menu_, MF_STRING, static_cast<UINT_PTR>(static_cast<UINT>(id)), text.c_str()) ? 1 : 0;
}

int PMenu::insertString(int beforeId, int id, const PString& text) {
    return InsertMenu(menu_, static_cast<UINT>(beforeId), MF_BYCOMMAND | MF_STRING,
                      static_cast<UINT_PTR>(static_cast<UINT>(id)), text.c_str())
               ? 1
               : 0;
}

namespace {
// Depth first, so that a pop-up emptied below is removed above.
void deleteEmpty(HMENU menu, int depth) {
    // Runs from the end so that a removal does not move the positions still to visit. The depth
    // limit ends the walk should menus contain each other. Separators count as items, so a pop-up
    // holding nothing else stays.
    for (int pos = GetMenuItemCount(menu) - 1; pos >= 0 && depth < 32; --pos) {
        HMENU sub = GetSubMenu(menu, pos);
        if (!sub) continue;
        deleteEmpty(sub, depth + 1);
        if (GetMenuItemCount(sub) == 0) DeleteMenu(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    }
}

bool isSeparator(HMENU menu, int pos) {
    return (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

void syncSeparatorsOf(HMENU menu, int depth) {
    if (depth >= 32) return;
    for (int pos = GetMenuItemCount(menu) - 1; pos >= 0; --pos)
        if (HMENU sub = GetSubMenu(menu, pos)) syncSeparatorsOf(sub, depth + 1);
    for (int pos = GetMenuItemCount(menu) - 1; pos >= 0; --pos) {
        // Read anew each turn because removals shorten the menu: with an item and two separators,
        // the last separator goes first, which makes the other one the last, and it goes too.
        const int count = GetMenuItemCount(menu);
        if (!isSeparator(menu, pos)) continue;
        if (pos == 0 || pos == count - 1 || isSeparator(menu, pos - 1))
            DeleteMenu(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    }
    // A separator that became the last one after the others went.
    int last = GetMenuItemCount(menu) - 1;
    if (last >= 0 && isSeparator(menu, last)) DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
}
}  // namespace

void PMenu::deleteEmptyMenus() { deleteEmpty(menu_, 0); }

void PMenu::syncSeparators() { syncSeparatorsOf(menu_, 0); }

int PMenu::addSeparator() { return AppendMenu(menu_, MF_SEPARATOR, 0, nullptr) ? 1 : 0; }

int PMenu::addMenu(PMenu* submenu, const PString& title) {
    if (!submenu || !submenu->menu_) return 0;
    if (!AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->menu_), title.c_str())) return 0;
    // Given up only after the append succeeded; on failure the submenu object still has to destroy
    // its menu. From here on its handle is valid only as long as the parent menu keeps the
    // submenu.
    submenu->owned_ = false;
    return 1;
}

int PMenu::insertMenu(int beforeId, PMenu* submenu, const PString& title) {
    if (!submenu || !submenu->menu_) return 0;
    if (!InsertMenu(menu_, static_cast<UINT>(beforeId), MF_BYCOMMAND | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(submenu->menu_), title.c_str()))
        return 0;
    submenu->owned_ = false;
    return 1;
}

int PMenu::grayItem(int item, int flags) {
    // The system answers the item's former state, where 0 is a valid one (it was enabled); only -1
    // means there is no such item. Flags 0 equals MF_BYCOMMAND, which searches the submenus too.
    return EnableMenuItem(menu_, static_cast<UINT>(item), static_cast<UINT>(flags) | MF_GRAYED) != 0xFFFFFFFF;
}

int PMenu::enableItem(int item, int flags) {
    return EnableMenuItem(menu_, static_cast<UINT>(item), static_cast<UINT>(flags) | MF_ENABLED) != 0xFFFFFFFF;
}

int PMenu::disableItem(int item, int flags) {
    return EnableMenuItem(menu_, static_cast<UINT>(item), static_cast<UINT>(flags) | MF_DISABLED) != 0xFFFFFFFF;
}

int PMenu::check(int item, int flags) {
    return CheckMenuItem(menu_, static_cast<UINT>(item), static_cast<UINT>(flags) | MF_CHECKED) != 0xFFFFFFFF;
}

int PMenu::unCheck(int item, int flags) {
    return CheckMenuItem(menu_, static_cast<UINT>(item), static_cast<UINT>(flags) | MF_UNCHECKED) != 0xFFFFFFFF;
}

int PMenu::isChecked(int item, int flags) const {
    UINT state = GetMenuState(menu_, static_cast<UINT>(item), static_cast<UINT>(flags));
    // The failure value has all bits set and would pass for checked, so it is ruled out first.
    return state != 0xFFFFFFFF && (state & MF_CHECKED) ? 1 : 0;
}

int PMenu::getMenuItemCount() const { return GetMenuItemCount(menu_); }

int PMenu::getMenuItemID(int pos) const { return static_cast<int>(GetMenuItemID(menu_, pos)); }

PString PMenu::getMenuString(int pos) const {
    // Without a buffer the call answers just the length, terminator not included.
    int n = GetMenuString(menu_, static_cast<UINT>(pos), nullptr, 0, MF_BYPOSITION);
    if (n <= 0) return PString();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    GetMenuString(menu_, static_cast<UINT>(pos), buf.data(), n + 1, MF_BYPOSITION);
    return PString(buf.data());
}

int PMenu::trackMenu(const GPoint& point, PWindowObject* owner) {
    HWND h = owner ? owner->getHWND() : nullptr;
    int id = TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, h, nullptr);
    // TPM_RETURNCMD makes the system return the command instead of sending it, so the owner gets
    // it by this post.
    if (id && owner) owner->postCommandEvent(id);
    return id;
}

void PWindowObject::createCoolMenu(PMenu* menu, int imagesResourceId, int firstCommandId) {
    // The drawn look of the library's menus (pictures beside items) is not
    // observable here; the preparation is recorded.
    platform::record("kestrow", "createCoolMenu", [&] {
        // The record reads class name, item count (-1 for no menu) and, with images, their
        // resource and first command: "Name,5,120,400".
        std::string args =
            std::string(getClassName()) + "," + std::to_string(menu ? GetMenuItemCount(menu->getHMENU()) : -1);
        if (imagesResourceId) args += "," + std::to_string(imagesResourceId) + "," + std::to_string(firstCommandId);
        return args;
    });
}
