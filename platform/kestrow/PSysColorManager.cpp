/*
 * Reads system colours on demand and fills rectangles with them. draw3DRect builds its frame from
 * four thin calls to fillSolidRect, which skips a null device context and empty or inverted
 * rectangles.
 */
#include "kestrow/PSysColorManager.h"

COLORREF PSysColorManager::getFace3D() { return GetSysColor(COLOR_3DFACE); }
COLORREF PSysColorManager::getHighlight3D() { return GetSysColor(COLOR_3DHIGHLIGHT); }
COLORREF PSysColorManager::getShadow3D() { return GetSysColor(COLOR_3DSHADOW); }
COLORREF PSysColorManager::getDarkShadow3D() { return GetSysColor(COLOR_3DDKSHADOW); }
COLORREF PSysColorManager::getLight3D() { return GetSysColor(COLOR_3DLIGHT); }
COLORREF PSysColorManager::getButtonText() { return GetSysColor(COLOR_BTNTEXT); }
COLORREF PSysColorManager::getGrayText() { return GetSysColor(COLOR_GRAYTEXT); }

void fillSolidRect(HDC dc, const RECT& r, COLORREF color) {
    if (!dc || r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void draw3DRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // The last two strips own the top right and bottom left corners. For a rectangle 0,0 to 10,10
    // the first colour covers x 0 to 8 and y 0 to 8, the second all of column 9 and row 9.
    fillSolidRect(dc, RECT{r.left, r.top, r.left + w - 1, r.top + 1}, topLeft);
    fillSolidRect(dc, RECT{r.left, r.top, r.left + 1, r.top + h - 1}, topLeft);
    fillSolidRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    fillSolidRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}
