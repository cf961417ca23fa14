#include "kestrow/GDevice.h"
#include "kestrow/GContext.h"
#include "kestrow/PWindowObject.h"
#include <cstdio>

namespace {
LOGFONT interfaceFont(int size) {
    LOGFONT lf{};
    lf.lfHeight = -size;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    return lf;
}
}  // namespace

GFont::GFont() : lf_(interfaceFont(11)) {}
GFont::GFont(int size, int family) : lf_(interfaceFont(size)) {
    if (family != 1) lf_.lfFaceName[0] = 0;
}
GFont::GFont(const LOGFONT& lf) : lf_(lf) {}
GFont::GFont(const GFont& o) : lf_(o.lf_) {}
GFont& GFont::operator=(const GFont& o) {
    if (this == &o) return *this;
    if (font_) DeleteObject(font_);
    font_ = nullptr;
    lf_ = o.lf_;
    return *this;
}
GFont::~GFont() {
    if (font_) DeleteObject(font_);
}
HFONT GFont::getHFONT() const {
    if (!font_) font_ = CreateFontIndirect(&lf_);
    return font_;
}

GPoint GDeviceCaps::getRes() const { return GPoint(GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, VERTRES)); }
GPoint GDeviceCaps::getLogPixels() const {
    return GPoint(GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY));
}
int GDeviceCaps::getBitsPerPixel() const { return GetDeviceCaps(dc_, BITSPIXEL); }

GDevice::~GDevice() { restoreFont(); }

void GDevice::restoreFont() {
    if (fontSelected_ && dc_) SelectObject(dc_, oldFont_);
    fontSelected_ = false;
}

void GDevice::setFont(const GFont& font) {
    if (!dc_) return;
    HGDIOBJ old = SelectObject(dc_, font.getHFONT());
    if (!fontSelected_) {
        oldFont_ = old;
        fontSelected_ = true;
    }
}

GPoint GDevice::getCellDimensions() const {
    TEXTMETRIC tm{};
    if (!dc_ || !GetTextMetrics(dc_, &tm)) return GPoint(0, 0);
    return GPoint(tm.tmAveCharWidth, tm.tmHeight);
}

GPoint GDevice::getStringSize(const PString& text) const {
    SIZE s{0, 0};
    if (dc_) GetTextExtentPoint32(dc_, text.c_str(), text.length(), &s);
    return GPoint(s.cx, s.cy);
}

void GDevice::setTextColor(COLORREF c) {
    if (dc_) SetTextColor(dc_, c);
}
void GDevice::setBackgroundMode(int mode) {
    if (dc_) SetBkMode(dc_, mode);
}
void GDevice::drawText(const PString& text, const RECT& r, UINT format) {
    RECT rc = r;
    if (dc_) DrawText(dc_, text.c_str(), text.length(), &rc, format);
}
void GDevice::moveTo(int x, int y) {
    if (dc_) MoveToEx(dc_, x, y, nullptr);
}
void GDevice::lineTo(int x, int y) {
    if (dc_) LineTo(dc_, x, y);
}
void GDevice::fillRectangle(const RECT& r, COLORREF c) {
    if (!dc_) return;
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc_, &r, b);
    DeleteObject(b);
}

GContext::GContext(PWindowObject* window) : GDevice(nullptr), window_(window) {
    owned_ = window ? window->getHWND() : nullptr;
    setHDC(GetDC(owned_));
    ownsDC_ = true;
}

GContext::~GContext() {
    if (!ownsDC_) return;
    // The font goes back before the context is released.
    restoreFont();
    ReleaseDC(owned_, getHDC());
    setHDC(nullptr);
}
