// A device-independent bitmap's description as the centre-line tracers read
// it: rows bottom-up, each rowLength bytes; 32 bits a pixel (blue, green,
// red and a fourth byte) or 1 bit a pixel (most significant bit leftmost,
// a set bit white). The pixel memory is not owned.
#pragma once
#include "win32/dibsection.h"
#include <cstddef>
#include <cstdint>

struct DibBits {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowLength = 0;
    uint8_t* bits = nullptr;

    bool empty() const { return !bits || width <= 0 || height <= 0; }
    // The row length of a 1-bit bitmap of that width: whole 32-bit words.
    static int monoRowLength(int width) { return ((width + 31) / 32) * 4; }
    // The memory of a bottom-up DIB section, once pending drawing is done;
    // empty for another bitmap.
    static DibBits ofSection(HBITMAP bitmap) {
        GdiFlush();
        DIBSECTION ds{};
        if (!bitmap || GetObject(bitmap, sizeof ds, &ds) != int(sizeof ds) || ds.dsBmih.biHeight <= 0) return {};
        return DibBits{ds.dsBm.bmWidth, ds.dsBm.bmHeight, ds.dsBm.bmBitsPixel, ds.dsBm.bmWidthBytes,
                       static_cast<uint8_t*>(ds.dsBm.bmBits)};
    }
};

// A 1-bit DIB section, all clear at first: palette entry 0 black, 1 white.
// Without memory for it, it is empty (0 x 0).
class MonoBitmap {
public:
    MonoBitmap(int width, int height) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = height;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        info.colours[1] = RGBQUAD{255, 255, 255, 0};
        void* memory = nullptr;
        if (width > 0 && height > 0)
            section_ = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &memory,
                                        nullptr, 0);
        if (section_) {
            width_ = width;
            height_ = height;
            data_ = static_cast<uint8_t*>(memory);
        }
    }
    ~MonoBitmap() {
        if (section_) DeleteObject(section_);
    }
    MonoBitmap(const MonoBitmap&) = delete;
    MonoBitmap& operator=(const MonoBitmap&) = delete;

    HBITMAP handle() const { return section_; }
    DibBits bits() { return DibBits{width_, height_, 1, DibBits::monoRowLength(width_), data_}; }
    // Pixel (x, y), y = 0 the top row.
    bool get(int x, int y) const { return data_[byteOf(x, y)] & (0x80 >> (x % 8)); }
    void set(int x, int y, bool on) {
        uint8_t& b = data_[byteOf(x, y)];
        b = on ? uint8_t(b | (0x80 >> (x % 8))) : uint8_t(b & ~(0x80 >> (x % 8)));
    }

private:
    size_t byteOf(int x, int y) const {
        return size_t(height_ - 1 - y) * size_t(DibBits::monoRowLength(width_)) + size_t(x / 8);
    }
    HBITMAP section_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint8_t* data_ = nullptr;
};
