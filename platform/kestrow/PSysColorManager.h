// The system's 3-D furniture colours as the window library's bars and frames
// paint with them, read from the system each time so a colour change shows on
// the next paint.
#pragma once
#include "win32/windows.h"

class PSysColorManager {
public:
    static COLORREF getFace3D();       // button and bar faces
    static COLORREF getHighlight3D();  // lit edges
    static COLORREF getShadow3D();     // shaded edges
    static COLORREF getDarkShadow3D();
    static COLORREF getLight3D();
    static COLORREF getButtonText();
    static COLORREF getGrayText();
};

// A rectangle filled with one colour.
void fillSolidRect(HDC dc, const RECT& r, COLORREF color);
// A raised or sunken one-pixel frame: the top and left lines in the first
// colour, the right and bottom lines in the second.
void draw3DRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
