// A picture of the window library: read from a file (PCX, JPEG, PNG, BMP ...),
// made from a bitmap, saved as PCX, and turned into bitmaps of any size.
#pragma once
#include "besko/PString.h"
#include "imaging/Image.h"
#include "win32/windows.h"

class PPicture {
public:
    PPicture() = default;
    explicit PPicture(const imaging::Image& image) : image_(image) {}
    // 1 when the file was read; 0 leaves the picture as it was.
    int load(const PString& path);
    // Writes the picture as PCX (mode 1 replaces an existing file); 1 on success.
    int save(const PString& path, int mode = 1) const;
    // Takes the bitmap's pixels; 0 for no bitmap.
    int createFromBitmap(HBITMAP bitmap);
    // A new bitmap (the caller frees it) of the picture, or scaled to w x h
    // (nearest pixel); null for an empty picture or size.
    HBITMAP makeBitmap() const;
    HBITMAP makeBitmap(int w, int h) const;
    int getWidth() const { return image_.width; }
    int getHeight() const { return image_.height; }
    int isValid() const { return image_.isValid() ? 1 : 0; }
    const imaging::Image& getImage() const { return image_; }

private:
    imaging::Image image_;
};
