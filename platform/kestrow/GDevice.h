// Drawing devices of the window library: a device over one device context
// (window, memory or screen), its capabilities, and fonts.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "win32/windows.h"

// A font; its system font is made on first use and freed with the object.
class GFont {
public:
    // The system's interface font.
    GFont();
    // size: character height in pixels; family 1 is the interface face, any
    // other value the default face.
    GFont(int size, int family);
    explicit GFont(const LOGFONT& lf);
    GFont(const GFont& o);
    GFont& operator=(const GFont& o);
    ~GFont();

    HFONT getHFONT() const;
    const LOGFONT& getLogFont() const { return lf_; }

private:
    LOGFONT lf_{};
    mutable HFONT font_ = nullptr;
};

// What a device can do.
class GDeviceCaps {
public:
    explicit GDeviceCaps(HDC dc) : dc_(dc) {}
    // Pixels across (x) and down (y).
    GPoint getRes() const;
    // Dots per inch across and down.
    GPoint getLogPixels() const;
    int getBitsPerPixel() const;

private:
    HDC dc_;
};

class GDevice {
public:
    explicit GDevice(HDC dc = nullptr) : dc_(dc) {}
    GDevice(const GDevice&) = delete;
    GDevice& operator=(const GDevice&) = delete;
    // Puts back the font that setFont replaced.
    virtual ~GDevice();

    HDC getHDC() const { return dc_; }
    // Selects the font (the caller keeps it alive while the device draws).
    void setFont(const GFont& font);
    // The average character width (x) and the cell height (y) of the font.
    GPoint getCellDimensions() const;
    // The extent of the text in the current font.
    GPoint getStringSize(const PString& text) const;
    GDeviceCaps getDeviceCaps() const { return GDeviceCaps(dc_); }
    void setTextColor(COLORREF c);
    // 1 transparent, 2 opaque.
    void setBackgroundMode(int mode);
    void drawText(const PString& text, const RECT& r, UINT format);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void fillRectangle(const RECT& r, COLORREF c);

protected:
    void setHDC(HDC dc) { dc_ = dc; }
    // Selects back the font setFont replaced.
    void restoreFont();

private:
    HDC dc_;
    HGDIOBJ oldFont_ = nullptr;
    bool fontSelected_ = false;
};
