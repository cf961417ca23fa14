#include "kestrow/GMemoryDevice.h"
#include <algorithm>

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
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            COLORREF c = GetPixel(getHDC(), x, y);
            image.pixels[size_t(y) * size_t(width_) + size_t(x)] =
                (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    return image;
}
