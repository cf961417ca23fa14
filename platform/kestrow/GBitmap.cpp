/*
 * Holds a GDI bitmap together with its size behind a shared pointer, and reads, changes and draws
 * it through short-lived memory devices. A picture comes from a size and a colour, from a module's
 * resource or from a handle taken over; until one of these succeeds the object is empty, and its
 * reading and drawing calls then give defaults or do nothing. Since copies share the data, a pixel
 * set through one shows in the others.
 */
#include "kestrow/GBitmap.h"
#include "core/platform.h"
#include <sstream>

struct GBitmap::Data {
    HBITMAP handle = nullptr;
    int width = 0;
    int height = 0;
    // Runs when the last sharing copy lets go, so the handle is deleted once.
    ~Data() {
        if (handle) DeleteObject(handle);
    }
};

namespace {
// Runs fn with a memory device that has the bitmap selected; the device is
// deleted afterwards so the bitmap is free again.
template <class Fn>
auto withDC(HBITMAP bmp, Fn fn) {
    // GDI lets a bitmap be selected into only one device at a time, so fn must not open a second
    // one on the same bitmap. It must also return a value, which is why some callers end with a
    // plain 0.
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, bmp);
    auto r = fn(mem);
    DeleteDC(mem);
    return r;
}
}  // namespace

GBitmap::GBitmap(int width, int height, COLORREF fill) {
    if (width <= 0 || height <= 0) return;
    auto d = std::make_shared<Data>();
    d->handle = CreateBitmap(width, height, 1, 32, nullptr);
    if (!d->handle) return;
    d->width = width;
    d->height = height;
    data_ = d;
    // CreateBitmap without bits leaves the pixels undefined, so the fill is what gives them their
    // colour.
    withDC(d->handle, [&](HDC mem) {
        RECT r{0, 0, width, height};
        HBRUSH b = CreateSolidBrush(fill);
        FillRect(mem, &r, b);
        DeleteObject(b);
        return 0;
    });
}

int GBitmap::load(HINSTANCE module, const PString& name) {
    platform::record("kestrow", "GBitmap::load", [&] {
        std::ostringstream args;
        args << name.str() << "@" << reinterpret_cast<uintptr_t>(module);
        return args.str();
    });
    return adopt(LoadBitmap(module, name.c_str()));
}

int GBitmap::load(HINSTANCE module, int id) {
    platform::record("kestrow", "GBitmap::load", [&] {
        std::ostringstream args;
        args << "#" << id << "@" << reinterpret_cast<uintptr_t>(module);
        return args.str();
    });
    return adopt(LoadBitmap(module, MAKEINTRESOURCE(id)));
}

GBitmap GBitmap::copyOfResource(HINSTANCE module, int id, COLORREF fill) {
    HBITMAP bmp = LoadBitmap(module, MAKEINTRESOURCE(id));
    if (!bmp) return GBitmap();
    BITMAP info{};
    GetObject(bmp, sizeof info, &info);
    GBitmap copy(info.bmWidth, info.bmHeight, fill);
    if (copy.isValid()) {
        HDC src = CreateCompatibleDC(nullptr);
        HDC dst = CreateCompatibleDC(nullptr);
        SelectObject(src, bmp);
        SelectObject(dst, copy.getHandle());
        BitBlt(dst, 0, 0, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);
        // Both devices go first, because a bitmap still selected into one can't be deleted.
        DeleteDC(dst);
        DeleteDC(src);
    }
    DeleteObject(bmp);
    return copy;
}

int GBitmap::adopt(HBITMAP bmp) {
    // The former picture is let go before the null check, so a failed load leaves this object
    // empty; other copies keep theirs.
    data_.reset();
    if (!bmp) return 0;
    BITMAP info{};
    GetObject(bmp, sizeof info, &info);
    auto d = std::make_shared<Data>();
    d->handle = bmp;
    d->width = info.bmWidth;
    d->height = info.bmHeight;
    data_ = d;
    return 1;
}

int GBitmap::getWidth() const { return data_ ? data_->width : 0; }
int GBitmap::getHeight() const { return data_ ? data_->height : 0; }
HBITMAP GBitmap::getHandle() const { return data_ ? data_->handle : nullptr; }

// A one by one part has exactly one entry, even for an empty bitmap, so front() has something to
// return.
COLORREF GBitmap::getPixel(int x, int y) const { return getPixels(x, y, 1, 1).front(); }

std::vector<COLORREF> GBitmap::getPixels(int x, int y, int w, int h) const {
    std::vector<COLORREF> pixels;
    if (w <= 0 || h <= 0) return pixels;
    // Each entry starts as -1, which no RGB value equals because its top byte is zero. Reading
    // (-1, 0, 2, 1) leaves the first entry at -1 and puts pixel (0, 0) in the second.
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), static_cast<COLORREF>(-1));
    if (!data_) return pixels;
    withDC(data_->handle, [&](HDC mem) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (x + i >= 0 && y + j >= 0 && x + i < data_->width && y + j < data_->height)
                    pixels[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] =
                        GetPixel(mem, x + i, y + j);
        return 0;
    });
    return pixels;
}

void GBitmap::setPixel(int x, int y, COLORREF c) {
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height) return;
    withDC(data_->handle, [&](HDC mem) { return SetPixel(mem, x, y, c); });
}

void GBitmap::draw(HDC dc, int x, int y) const {
    if (data_) drawPart(dc, x, y, 0, 0, data_->width, data_->height);
}

void GBitmap::drawPart(HDC dc, int x, int y, int sx, int sy, int w, int h, int useTransparent,
                       COLORREF transparent) const {
    if (!data_ || !dc || w <= 0 || h <= 0) return;
    withDC(data_->handle, [&](HDC mem) {
        if (!useTransparent) return BitBlt(dc, x, y, w, h, mem, sx, sy, SRCCOPY);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // GetPixel answers -1 outside the picture, so a part reaching over its edge leaves
                // those device pixels as they were.
                COLORREF c = GetPixel(mem, sx + i, sy + j);
                if (c != static_cast<COLORREF>(-1) && c != transparent) SetPixel(dc, x + i, y + j, c);
            }
        return TRUE;
    });
}
