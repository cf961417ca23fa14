// List boxes in which several rows may be selected: the styles and messages
// beyond the one-row list of controls.h.
#pragma once
#include "win32/windows.h"

// Several rows may be selected: a click toggles its row (multiple), or
// selects it alone, Ctrl+click toggling it (extended).
inline constexpr DWORD LBS_MULTIPLESEL = 0x8;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
inline constexpr DWORD LBS_HASSTRINGS = 0x40;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x800;
enum : UINT {
    LB_SETSEL = 0x0185,       // wp TRUE/FALSE, lp the row (-1: every row); several-row lists only
    LB_GETSEL = 0x0187,       // > 0 when the row wp is selected
    LB_GETSELCOUNT = 0x0190,  // several-row lists: how many rows are selected
    LB_GETSELITEMS = 0x0191,  // fills lp (int[wp]) with the selected rows, ascending; answers how many
};
