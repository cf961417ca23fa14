// A picture with the colour table it was made with (empty for a picture of
// true colours), as a backdrop image is kept.
#pragma once
#include "kestrow/GBitmap.h"
#include "kestrow/GColor.h"
#include <vector>

class GImage {
public:
    GImage() = default;
    GImage(GBitmap bitmap, std::vector<GColor> palette) : bitmap_(std::move(bitmap)), palette_(std::move(palette)) {}
    const GBitmap& bitmap() const { return bitmap_; }
    // The picture's colour table, in index order.
    const std::vector<GColor>& palette() const { return palette_; }

private:
    GBitmap bitmap_;
    std::vector<GColor> palette_;
};
