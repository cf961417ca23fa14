#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"

RasterDevice::RasterDevice(int width, int height, COLORREF background)
    : GDevice(CreateCompatibleDC(nullptr)), width_(width), height_(height) {
    bitmap_ = CreateCompatibleBitmap(getHDC(), width, height);
    oldBitmap_ = SelectObject(getHDC(), bitmap_);
    setDeviceArea(RECT{0, 0, width, height});
    fillRectangle(RECT{0, 0, width, height}, background);
}

RasterDevice::~RasterDevice() {
    HDC dc = getHDC();
    restoreFont();
    restorePen();
    SelectObject(dc, oldBitmap_);
    DeleteObject(bitmap_);
    setHDC(nullptr);
    DeleteDC(dc);
}

std::vector<uint32_t> RasterDevice::snapshot() const {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            COLORREF c = pixel(x, y);
            pixels.push_back(static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    return pixels;
}

int RasterDevice::countNot(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) n += pixel(x, y) != colour;
    return n;
}

bool RasterDevice::writePng(const std::string& path) const {
    return platform::automation::writeDeviceToPng(getHDC(), path);
}
