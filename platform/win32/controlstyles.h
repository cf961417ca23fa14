// The flags and styles by which the standard controls draw: the rest of the
// DrawText and DrawEdge flags, the static control's kinds and styles, and the
// sunken client edge. Kept beside gdi.h and controls.h for the drawing code
// and its callers that name them.
//
// DrawText (gdi.h) lays its text out in the rectangle: lines broken at line
// feeds (unless DT_SINGLELINE) and, with DT_WORDBREAK, between words; a line
// too wide cut with "..." under the ellipsis flags; clipped to the rectangle
// unless DT_NOCLIP. An "&" marks the next letter, which is underlined ("&&"
// is one "&", a trailing "&" is drawn), unless DT_NOPREFIX; DT_HIDEPREFIX
// drops the marks without underlining. DT_CALCRECT measures into the
// rectangle and draws nothing.
//
// DrawEdge (gdi.h) draws the classic two-pixel edge on the sides the BF_
// flags name: an outer line (light above and left when raised, dark when
// sunken) and an inner one of the softer shades.
#pragma once
#include "win32/windows.h"

inline constexpr UINT DT_EXPANDTABS = 0x40;
inline constexpr UINT DT_NOPREFIX = 0x800;
inline constexpr UINT DT_EDITCONTROL = 0x2000;  // a word wider than the line is broken between letters
inline constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
inline constexpr UINT DT_HIDEPREFIX = 0x100000;

inline constexpr UINT EDGE_BUMP = 0x9;
inline constexpr UINT BF_LEFT = 0x1;
inline constexpr UINT BF_RIGHT = 0x4;
inline constexpr UINT BF_BOTTOM = 0x8;
inline constexpr UINT BF_MIDDLE = 0x800;   // fills the inside with the button face
inline constexpr UINT BF_ADJUST = 0x2000;  // shrinks the rectangle by the edge drawn

// A control drawn in a sunken two-pixel border.
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200u;

// ---- statics: the kinds (SS_TYPEMASK) and styles controls.h leaves out ----
inline constexpr DWORD SS_BLACKRECT = 0x4;
inline constexpr DWORD SS_GRAYRECT = 0x5;
inline constexpr DWORD SS_WHITERECT = 0x6;
inline constexpr DWORD SS_GRAYFRAME = 0x8;
inline constexpr DWORD SS_WHITEFRAME = 0x9;
inline constexpr DWORD SS_SIMPLE = 0xB;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;
inline constexpr DWORD SS_OWNERDRAW = 0xD;  // the parent draws it (WM_DRAWITEM, ODT_STATIC)
inline constexpr DWORD SS_ETCHEDHORZ = 0x10;
inline constexpr DWORD SS_ETCHEDVERT = 0x11;
inline constexpr DWORD SS_ETCHEDFRAME = 0x12;
inline constexpr DWORD SS_NOPREFIX = 0x80;  // "&" is drawn as it stands
inline constexpr DWORD SS_SUNKEN = 0x1000;
inline constexpr DWORD SS_ENDELLIPSIS = 0x4000;
inline constexpr DWORD SS_PATHELLIPSIS = 0x8000;
inline constexpr DWORD SS_WORDELLIPSIS = 0xC000;
inline constexpr DWORD SS_ELLIPSISMASK = 0xC000;
