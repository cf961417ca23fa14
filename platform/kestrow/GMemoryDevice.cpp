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
