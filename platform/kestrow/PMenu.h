// Menus of the window library over the window system's menus.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "win32/windows.h"

class PWindowObject;

class PMenu {
public:
    PMenu() = default;
    // Destroys the menu it made, unless the menu was handed to another one as
    // a submenu (that one destroys it).
    ~PMenu();
    PMenu(const PMenu&) = delete;
    PMenu& operator=(const PMenu&) = delete;

    // Makes a new empty pop-up menu (a menu bar when popup is 0), replacing
    // any menu made before; 1 on success.
    int create(int popup = 1);
    // Replaces any menu made before with the menu resource of that name
    // (the module's); 1 when it was found.
    int loadMenu(HINSTANCE module, const PString& name);
    // Shows another menu (a submenu of one this or another object holds),
    // which this object does not destroy.
    void attachMenu(HMENU menu);
    int isValid() const { return IsMenu(menu_) ? 1 : 0; }
    // The submenu at the position, or null.
    HMENU getSubMenu(int pos) const { return GetSubMenu(menu_, pos); }
    // Takes the item at the position out (a submenu it held is destroyed).
    int deleteMenuByPosition(int pos);
    // Takes the command item out, wherever it lies; 1 when there was one.
    int deleteMenuItem(int id);
    // Appends a command item; 1 on success.
    int addString(int id, const PString& text);
    int addSeparator();
    // Puts a command item before the item with the command beforeId,
    // wherever it lies; 1 on success.
    int insertString(int beforeId, int id, const PString& text);
    // Removes the pop-ups (at every level) that hold no item.
    void deleteEmptyMenus();
    // Removes separators that begin or end a pop-up or follow another one,
    // at every level.
    void syncSeparators();
    // Appends the submenu under the title. The submenu's menu then belongs to
    // this menu; the submenu object still reads it.
    int addMenu(PMenu* submenu, const PString& title);
    // Puts the submenu under the title before the item with the command
    // beforeId, wherever it lies; the submenu's menu then belongs to this
    // menu, as with addMenu. 1 on success.
    int insertMenu(int beforeId, PMenu* submenu, const PString& title);
    // -1 without a menu.
    int getMenuItemCount() const;
    // The state of an item, by command id wherever it lies in the submenus
    // (flags 0) or by position (MF_BYPOSITION); 1 when there was such an item.
    int grayItem(int item, int flags = 0);
    int enableItem(int item, int flags = 0);
    int disableItem(int item, int flags = 0);
    int check(int item, int flags = 0);
    int unCheck(int item, int flags = 0);
    // 1 when the item is checked; 0 when it is not or there is no such item.
    int isChecked(int item, int flags = 0) const;
    // The command id at the position: 0 for a separator, -1 for a submenu or
    // a position outside the menu.
    int getMenuItemID(int pos) const;
    PString getMenuString(int pos) const;
    // Shows the menu at the point (screen coordinates) for the owner until
    // the user chooses or dismisses it. A chosen command is posted to the
    // owner as a command event, as the window system does; answers the
    // command id, 0 when none was chosen.
    int trackMenu(const GPoint& point, PWindowObject* owner);

    HMENU getHMENU() const { return menu_; }

private:
    HMENU menu_ = nullptr;
    bool owned_ = false;
};
