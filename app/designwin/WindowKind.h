// Which layers a design window has: the tests the dispatcher, the menus and
// the strips ask of the active window.
#pragma once

class IDesignWin;

// 1 when the window has an outline layer (outline and unified windows).
int isOutlineWindow(IDesignWin* window);
// 1 when the window has a stitch layer (stitch and unified windows).
int isStitchWindow(IDesignWin* window);
