/*
 * Fills a picture from a file or a bitmap and makes device bitmaps of it, with PPicture converting
 * both ways and a failed load dropping the earlier picture.
 */
#include "kestrow/PImage.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PPicture.h"

int PImage::load(const PString& path) {
    imaging::Image read;
    if (!imaging::loadImageFile(path.str(), read) || !read.isValid()) {
        image_ = imaging::Image();
        return -1;
    }
    image_ = std::move(read);
    return 0;
}

int PImage::load(const GBitmap& bitmap) {
    PPicture picture;
    // The order counts: the handle is asked for only once the bitmap is known to be valid.
    if (!bitmap.isValid() || !picture.createFromBitmap(bitmap.getHandle()) || !picture.isValid()) {
        image_ = imaging::Image();
        return -1;
    }
    image_ = picture.getImage();
    return 0;
}

int PImage::makeBitmap(GBitmap* bitmap, const GPoint& size) const {
    if (!bitmap || !image_.isValid() || size.x <= 0 || size.y <= 0) return -1;
    HBITMAP made = PPicture(image_).makeBitmap(size.x, size.y);
    if (!made) return -1;
    bitmap->adopt(made);
    return 0;
}
