// A drawing device over a picture in memory: what is drawn on it stays in
// its bitmap and can be copied onto another device.
#pragma once
#include "imaging/Image.h"
#include "kestrow/GDevice.h"

class GMemoryDevice : public GDevice {
public:
    // A picture of the size (at least 1 x 1), cleared to white; the device
    // area is the whole picture.
    GMemoryDevice(int width, int height);
    ~GMemoryDevice() override;
    GMemoryDevice(const GMemoryDevice&) = delete;
    GMemoryDevice& operator=(const GMemoryDevice&) = delete;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Fills the whole picture with the colour.
    void clear(COLORREF colour = RGB(255, 255, 255));
    // The picture's pixels (0x00RRGGBB, rows top to bottom).
    imaging::Image getImage() const;
    // Copies the picture onto the device context with its top-left corner
    // at (x, y).
    void copyTo(HDC dc, int x, int y) const;

private:
    int width_, height_;
    HBITMAP bitmap_;
    HGDIOBJ oldBitmap_;
};
