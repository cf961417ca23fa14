// A picture of the window library as printing and previews hand it around:
// read from a picture file or taken from a bitmap (a bitmap resource of the
// program, say), measured, and turned into a device bitmap of any size.
// GDevice::zoomImage draws it on any device, a printer's included.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "imaging/Image.h"

class GBitmap;

class PImage {
public:
    PImage() = default;
    explicit PImage(const imaging::Image& image) : image_(image) {}

    // Reads the picture file (any kind the imaging layer reads); answers 0,
    // or -1 when it cannot be read, leaving the picture empty.
    int load(const PString& path);
    // Takes the bitmap's pixels; answers 0, or -1 for an empty bitmap,
    // leaving the picture empty.
    int load(const GBitmap& bitmap);

    // 1 for a picture with pixels, -1 for an empty one.
    int isValid() const { return image_.isValid() ? 1 : -1; }
    // 0 for an empty picture.
    int getWidth() const { return image_.isValid() ? image_.width : 0; }
    int getHeight() const { return image_.isValid() ? image_.height : 0; }

    // The picture scaled (nearest pixel) to size into a new device bitmap
    // that replaces *bitmap; answers 0, or -1 (bitmap untouched) for an
    // empty picture, no bitmap or a size without area.
    int makeBitmap(GBitmap* bitmap, const GPoint& size) const;

    // The pixels, 0x00RRGGBB rows top to bottom.
    const imaging::Image& getImage() const { return image_; }

private:
    imaging::Image image_;
};
