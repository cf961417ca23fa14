/*
 * Fills a memory picture with one background colour and reads it back pixel by pixel, so that a
 * test can compare, count or save what drawing left.
 */
#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"

RasterDevice::RasterDevice(int width, int height, COLORREF background) : GMemoryDevice(width, height) {
    clear(background);
}

std::vector<uint32_t> RasterDevice::snapshot() const {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(getWidth()) * getHeight());
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x) {
            COLORREF c = pixel(x, y);
            // COLORREF keeps red in the low byte, so the channels change places: RGB(255, 128, 0)
            // is 0x0080FF there and 0xFF8000 here.
            pixels.push_back(static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    return pixels;
}

int RasterDevice::countNot(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x) n += pixel(x, y) != colour;
    return n;
}

bool RasterDevice::writePng(const std::string& path) const {
    return platform::automation::writeDeviceToPng(getHDC(), path);
}
