#include "kestrow/GMemoryDevice.h"
#include <algorithm>
#include <vector>

GMemoryDevice::GMemoryDevice(int width, int height)
    : GDevice(CreateCompatibleDC(nullptr)), width_(std::max(1, width)), height_(std::max(1, height)) {
    bitmap_ = CreateCompatibleBitmap(getHDC(), width_, height_);
    oldBitmap_ = SelectObject(getHDC(), bitmap_);
    setDeviceArea(RECT{0, 0, width_, height_});
    clear();
}

GMemoryDevice::~GMemoryDevice() {
    HDC dc = getHDC();
    restoreFont();
    restorePen();
    SelectObject(dc, oldBitmap_);
    DeleteObject(bitmap_);
    setHDC(nullptr);
    DeleteDC(dc);
}

void GMemoryDevice::clear(COLORREF colour) { fillRectangle(RECT{0, 0, width_, height_}, colour); }

void GMemoryDevice::copyTo(HDC dc, int x, int y) const { BitBlt(dc, x, y, width_, height_, getHDC(), 0, 0, SRCCOPY); }

imaging::Image GMemoryDevice::getImage() const {
    imaging::Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(size_t(width_) * size_t(height_));
    // The bitmap's rows read in one call (bottom row first), not a pixel at
    // a time: a picture of a large design has millions of them.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> rows(size_t(width_) * size_t(height_));
    if (GetDIBits(getHDC(), bitmap_, 0, UINT(height_), rows.data(), &info, DIB_RGB_COLORS) != height_) return {};
    for (int y = 0; y < height_; ++y) {
        const uint32_t* from = rows.data() + size_t(height_ - 1 - y) * size_t(width_);
        uint32_t* to = image.pixels.data() + size_t(y) * size_t(width_);
        for (int x = 0; x < width_; ++x) to[x] = from[x] & 0xFFFFFF;
    }
    return image;
}
