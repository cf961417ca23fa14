/*
 * Searches a menu one level deep for the pop-up that holds a command. Lookup and removal share one
 * position search, so both settle on the same first match; the outline-mode test stands apart and
 * only reads the window's state.
 */
#include "designwin/MenuPopups.h"
#include "designwin/PchWin.h"
#include "kestrow/PMenu.h"

namespace {

constexpr unsigned short kCascade = 267;

// The position of the first pop-up whose own items include the command, or -1.
int findPopupPosition(const PMenu& menu, unsigned short commandId) {
    const int count = menu.getMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        // An item that opens a pop-up has no command id and reports -1, so plain commands are
        // passed over here.
        if (menu.getMenuItemID(pos) != -1) continue;
        HMENU sub = menu.getSubMenu(pos);
        if (!sub) continue;
        const int n = GetMenuItemCount(sub);
        for (int i = 0; i < n; ++i)
            if (GetMenuItemID(sub, i) == commandId) return pos;
    }
    return -1;
}

}  // namespace

HMENU findPopupHolding(const PMenu& menu, unsigned short commandId) {
    int pos = findPopupPosition(menu, commandId);
    return pos >= 0 ? menu.getSubMenu(pos) : menu.getHMENU();
}

void removePopupHolding(PMenu& menu, unsigned short commandId) {
    int pos = findPopupPosition(menu, commandId);
    if (pos >= 0) menu.deleteMenuByPosition(pos);
}

HMENU getWindowMenu(const PMenu& menu) { return findPopupHolding(menu, kCascade); }

int isInOutlineMode(DesignWin* window) {
    auto* stitchLayer = dynamic_cast<PchWin*>(window);
    return window && !(stitchLayer && stitchLayer->getStitchMode()) ? 1 : 0;
}
