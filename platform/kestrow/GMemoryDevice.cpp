#include "kestrow/GMemoryDevice.h"
#include <algorithm>
#include <cstddef>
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
    // Read into the picture itself and turned the right way up in place:
    // a large picture is not held twice.
    if (GetDIBits(getHDC(), bitmap_, 0, UINT(height_), image.pixels.data(), &info, DIB_RGB_COLORS) != height_)
        return {};
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(image.pixels.begin() + std::ptrdiff_t(y) * width_,
                         image.pixels.begin() + std::ptrdiff_t(y + 1) * width_,
                         image.pixels.begin() + std::ptrdiff_t(height_ - 1 - y) * width_);
    for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
    return image;
}
