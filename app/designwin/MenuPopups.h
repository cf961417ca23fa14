// Finding pop-ups of a menu by a command they hold: the main window takes its
// Window pop-up this way, the design windows pick a pop-up out of a context
// menu and drop whole sub-menus from theirs.
#pragma once
#include "win32/wintypes.h"

class DesignWin;
class PMenu;

// The first pop-up among the menu's items whose own items (one level down,
// not deeper) include the command; the menu itself when none does. A handle
// to the same window-system menu, not a duplicate of its items.
HMENU findPopupHolding(const PMenu& menu, unsigned short commandId);
// Removes from the menu the first pop-up whose own items include the
// command, destroying it; nothing changes when none does.
void removePopupHolding(PMenu& menu, unsigned short commandId);
// The pop-up that holds Cascade (267): the frame's window-list menu.
HMENU getWindowMenu(const PMenu& menu);
// True when the design window is not in stitch mode.
int isInOutlineMode(DesignWin* window);
