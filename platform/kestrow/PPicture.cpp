/*
 * Holds one decoded image as 0x00RRGGBB words, row by row from the top, and converts it from and
 * to files and system bitmaps.
 */
#include "kestrow/PPicture.h"
#include <vector>

int PPicture::load(const PString& path) { return imaging::loadImageFile(path.str(), image_) ? 1 : 0; }

int PPicture::save(const PString& path, int) const { return imaging::savePcxFile(path.str(), image_) ? 1 : 0; }

int PPicture::createFromBitmap(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // A bitmap still selected into another device context cannot be selected here.
    if (!old) {
        DeleteDC(dc);
        return 0;
    }
    imaging::Image img;
    img.width = bm.bmWidth;
    img.height = bm.bmHeight;
    img.pixels.resize(size_t(img.width) * size_t(img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // COLORREF keeps red in its lowest byte, so the channels are swapped: 0x000080FF
            // becomes 0xFF8000.
            img.pixels[size_t(y) * size_t(img.width) + size_t(x)] =
                (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    image_ = std::move(img);
    return 1;
}

HBITMAP PPicture::makeBitmap() const { return makeBitmap(image_.width, image_.height); }

HBITMAP PPicture::makeBitmap(int w, int h) const {
    if (!image_.isValid() || w <= 0 || h <= 0) return nullptr;
    // 0x00RRGGBB words are a 32-bit bitmap's own bytes B, G, R, x.
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two columns stretched to four read 0, 0, 1, 1. The 64-bit product cannot overflow,
            // and x below w keeps sx below the width.
            int sx = int(int64_t(x) * image_.width / w), sy = int(int64_t(y) * image_.height / h);
            px[size_t(y) * size_t(w) + size_t(x)] = image_.pixels[size_t(sy) * size_t(image_.width) + size_t(sx)];
        }
    return CreateBitmap(w, h, 1, 32, px.data());
}
