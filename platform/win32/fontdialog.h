// The font dialog: a face among the system's scalable families, a style
// (regular, italic, bold, bold italic) and a size in points. Shown as the
// dialog template "ChooseFont", which the dialog scripts work in tests and a
// person works on the display.
#pragma once
#include "win32/fonts.h"

enum : DWORD {
    CF_SCREENFONTS = 0x1,
    CF_INITTOLOGFONTSTRUCT = 0x40,
    CF_SCALABLEONLY = 0x20000,
    CF_NOSCRIPTSEL = 0x800000,
};

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LOGFONT* lpLogFont = nullptr;  // read with CF_INITTOLOGFONTSTRUCT, filled when chosen
    int iPointSize = 0;            // the chosen size in tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};

// The dialog's controls.
enum : int { kFontFaceList = 1136, kFontStyleList = 1137, kFontSizeEdit = 1138 };

// TRUE when the person chose a font (the LOGFONT then holds it: the face,
// weight 400 or 700, italic, and the height as minus the size in pixels of
// the screen); FALSE when cancelled, the LOGFONT untouched.
BOOL ChooseFontA(CHOOSEFONT* choice);
inline BOOL ChooseFont(CHOOSEFONT* choice) { return ChooseFontA(choice); }

// a * b / c rounded to the nearest, -1 when c is 0.
int MulDiv(int a, int b, int c);
