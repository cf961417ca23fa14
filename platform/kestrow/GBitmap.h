// A bitmap of the window library: a 32-bit picture that GDI draws into and
// out of. Copies share one picture; the last copy frees it.
#pragma once
#include "besko/PString.h"
#include "win32/windows.h"
#include <memory>
#include <vector>

class GBitmap {
public:
    GBitmap() = default;
    // A new picture of the size, every pixel the colour.
    GBitmap(int width, int height, COLORREF fill);

    // Loads the bitmap resource of that name from the module. A missing
    // resource leaves the bitmap empty and answers 0.
    int load(HINSTANCE module, const PString& name);
    // The same for a numbered resource.
    int load(HINSTANCE module, int id);
    // A 32-bit copy of the numbered bitmap resource, drawn over the fill
    // colour; empty when the module has no such resource.
    static GBitmap copyOfResource(HINSTANCE module, int id, COLORREF fill);
    // Takes the bitmap over (it frees it); 0 for null, leaving it empty.
    int adopt(HBITMAP bmp);

    int isValid() const { return data_ ? 1 : 0; }
    int getWidth() const;
    int getHeight() const;
    HBITMAP getHandle() const;
    COLORREF getPixel(int x, int y) const;
    // The pixels of the part (x, y, w, h), row by row, read through one
    // device; -1 for those outside the picture.
    std::vector<COLORREF> getPixels(int x, int y, int w, int h) const;
    void setPixel(int x, int y, COLORREF c);

    // Copies the part (sx, sy, w, h) to the device at (x, y); pixels of the
    // transparent colour are left out when one is given.
    void draw(HDC dc, int x, int y) const;
    void drawPart(HDC dc, int x, int y, int sx, int sy, int w, int h, int useTransparent = 0,
                  COLORREF transparent = 0) const;

    // The same picture (not merely equal pixels).
    bool operator==(const GBitmap& o) const { return data_ == o.data_; }
    bool operator!=(const GBitmap& o) const { return !(*this == o); }

private:
    struct Data;
    std::shared_ptr<Data> data_;
};
