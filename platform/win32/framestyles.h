// Styles and metrics of top-level frames that only a few callers use: the
// caption's minimise and maximise boxes, a class taking double clicks, and
// the height of a caption button.
#pragma once
#include "win32/windows.h"

enum : DWORD {
    WS_MINIMIZEBOX = 0x00020000u,  // on a top-level window (a child's WS_GROUP)
    WS_MAXIMIZEBOX = 0x00010000u,  // on a top-level window (a child's WS_TABSTOP)
};
enum : UINT { CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8 };
enum : int { SM_CYSIZE = 31 };
