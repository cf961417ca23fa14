// List boxes in which several rows may be selected: the styles and messages
// beyond the one-row list of controls.h.
#pragma once
#include "win32/windows.h"

// Several rows may be selected: a click toggles its row (multiple), or
// selects it alone, Ctrl+click toggling it (extended).
inline constexpr DWORD LBS_MULTIPLESEL = 0x8;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
inline constexpr DWORD LBS_HASSTRINGS = 0x40;
// The list keeps the height it was given (rows cut at its bottom).
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x800;
// A check list: every row carries a check box drawn at its left (0 clear,
// 1 checked, 2 mixed); a click on the box turns 0 and 1 into each other
// (2 becomes 0) and, with LBS_NOTIFY, tells the parent CLBN_CHKCHANGE.
// These two messages are this window system's own.
enum : UINT {
    LBX_SETCHECK = WM_USER + 0x4C01,  // wp the row (-1: none, the list only becomes a check list), lp the state
    LBX_GETCHECK = WM_USER + 0x4C02,  // the row wp's state; 0 outside the rows
};
inline constexpr WORD CLBN_CHKCHANGE = 40;
enum : UINT {
    LB_SETSEL = 0x0185,       // wp TRUE/FALSE, lp the row (-1: every row); several-row lists only
    LB_GETSEL = 0x0187,       // > 0 when the row wp is selected
    LB_GETSELCOUNT = 0x0190,  // several-row lists: how many rows are selected
    LB_GETSELITEMS = 0x0191,  // fills lp (int[wp]) with the selected rows, ascending; answers how many
};
