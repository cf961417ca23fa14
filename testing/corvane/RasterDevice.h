// A drawing device over a picture in memory with the window system's true
// bitwise raster operations: what XOR feedback leaves behind shows in its
// pixels, and two equal snapshots prove that a drawing erased itself.
#pragma once
#include "kestrow/GMemoryDevice.h"
#include <cstdint>
#include <string>
#include <vector>

class RasterDevice : public GMemoryDevice {
public:
    // A picture of the size, every pixel the colour; the device area is
    // (0, 0, width, height).
    RasterDevice(int width, int height, COLORREF background = RGB(255, 255, 255));

    // The pixels row by row, 0x00RRGGBB each.
    std::vector<uint32_t> snapshot() const;
    COLORREF pixel(int x, int y) const { return GetPixel(getHDC(), x, y); }
    // How many pixels are not the colour.
    int countNot(COLORREF colour) const;
    bool writePng(const std::string& path) const;
};
