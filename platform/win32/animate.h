// Animation controls: the control holds which clip is open and whether it
// plays; no frame is drawn.
#pragma once
#include "win32/windows.h"

#define ANIMATE_CLASS "SysAnimate32"
inline constexpr DWORD ACS_CENTER = 0x1;
inline constexpr DWORD ACS_TRANSPARENT = 0x2;
inline constexpr DWORD ACS_AUTOPLAY = 0x4;
enum : UINT {
    ACM_OPEN = WM_USER + 100,  // lParam: the clip's resource (MAKEINTRESOURCE) or null to close
    ACM_PLAY = WM_USER + 101,  // wParam: repeats (-1 without end); lParam MAKELPARAM(from, to)
    ACM_STOP = WM_USER + 102,
    ACM_ISPLAYING = WM_USER + 104
};
