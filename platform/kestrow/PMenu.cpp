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
    if (!m && module) m = LoadMenu(nullptr, name.c_str());
    if (!m) return 0;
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
    return pos >= 0 && DeleteMenu(menu_, static_cast<UINT>(pos), MF_BYPOSITION) ? 1 : 0;
}

int PMenu::deleteMenuItem(int id) { return DeleteMenu(menu_, static_cast<UINT>(id), MF_BYCOMMAND) ? 1 : 0; }

int PMenu::addString(int id, const PString& text) {
    return AppendMenu(menu_, MF_STRING, static_cast<UINT_PTR>(static_cast<UINT>(id)), text.c_str()) ? 1 : 0;
}

int PMenu::addSeparator() { return AppendMenu(menu_, MF_SEPARATOR, 0, nullptr) ? 1 : 0; }

int PMenu::addMenu(PMenu* submenu, const PString& title) {
    if (!submenu || !submenu->menu_) return 0;
    if (!AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->menu_), title.c_str())) return 0;
    submenu->owned_ = false;
    return 1;
}

int PMenu::getMenuItemCount() const { return GetMenuItemCount(menu_); }

int PMenu::getMenuItemID(int pos) const { return static_cast<int>(GetMenuItemID(menu_, pos)); }

PString PMenu::getMenuString(int pos) const {
    int n = GetMenuString(menu_, static_cast<UINT>(pos), nullptr, 0, MF_BYPOSITION);
    if (n <= 0) return PString();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    GetMenuString(menu_, static_cast<UINT>(pos), buf.data(), n + 1, MF_BYPOSITION);
    return PString(buf.data());
}

int PMenu::trackMenu(const GPoint& point, PWindowObject* owner) {
    HWND h = owner ? owner->getHWND() : nullptr;
    int id = TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, h, nullptr);
    if (id && owner) owner->postCommandEvent(id);
    return id;
}

void PWindowObject::createCoolMenu(PMenu* menu, int imagesResourceId, int firstCommandId) {
    // The drawn look of the library's menus (pictures beside items) is not
    // observable here; the preparation is recorded.
    platform::record("kestrow", "createCoolMenu", [&] {
        std::string args =
            std::string(getClassName()) + "," + std::to_string(menu ? GetMenuItemCount(menu->getHMENU()) : -1);
        if (imagesResourceId) args += "," + std::to_string(imagesResourceId) + "," + std::to_string(firstCommandId);
        return args;
    });
}
