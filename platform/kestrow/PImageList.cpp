/*
 * Keeps each picture as a strip and an offset into it, and cuts the pixels out only when one is
 * drawn. The system's image list is a second form of the same pictures, built by getHandle on
 * demand and kept in handle_. Whatever changes the pictures must reset handle_, or controls would
 * be given the old ones.
 */
#include "kestrow/PImageList.h"
#include "kestrow/PSysColorManager.h"
#include "win32/gdi.h"
#include "win32/resource.h"

int PImageList::add(const GBitmap& strip, COLORREF transparent) {
    if (!strip.isValid() || width_ <= 0 || height_ <= 0) return 0;
    // A remainder narrower than an image is left out: a strip 50 wide cut at 16 gives three
    // images, at 0, 16 and 32.
    int n = strip.getWidth() / width_;
    for (int i = 0; i < n; ++i) images_.push_back(Image{strip, i * width_, transparent});
    if (n > 0) handle_.reset();
    return n;
}

void PImageList::draw(HDC dc, int index, int x, int y) const {
    if (index < 0 || index >= getCount()) return;
    const Image& im = images_[static_cast<size_t>(index)];
    int h = height_ < im.strip.getHeight() ? height_ : im.strip.getHeight();
    im.strip.drawPart(dc, x, y, im.offset, 0, width_, h, 1, im.transparent);
}

void PImageList::drawGreyed(HDC dc, int index, int x, int y) const {
    if (!dc || index < 0 || index >= getCount()) return;
    const Image& im = images_[static_cast<size_t>(index)];
    const int h = height_ < im.strip.getHeight() ? height_ : im.strip.getHeight();
    const COLORREF face = PSysColorManager::getFace3D();
    // Read at once: a device for each pixel was most of a toolbar's paint.
    const std::vector<COLORREF> pixels = im.strip.getPixels(im.offset, 0, width_, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < width_; ++i) {
            const COLORREF c = pixels[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)];
            // Skipped pixels leave the device as it was, so the background shows through.
            if (c == static_cast<COLORREF>(-1) || c == im.transparent) continue;
            // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 76,
            // and with a face channel of 192 it is drawn as 134.
            const int lightness = (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
            auto toward = [lightness](int faceChannel) { return static_cast<BYTE>((lightness + faceChannel) / 2); };
            SetPixel(dc, x + i, y + j, RGB(toward(GetRValue(face)), toward(GetGValue(face)), toward(GetBValue(face))));
        }
}

void PImageList::remove(int index) {
    if (index < 0 || index >= getCount()) return;
    images_.erase(images_.begin() + index);
    handle_.reset();
}

int PImageList::addResource(HINSTANCE module, int resourceId, COLORREF transparent) {
    GBitmap strip = GBitmap::copyOfResource(module, resourceId, transparent);
    if (!strip.isValid()) return 0;
    return add(strip, transparent);
}

HIMAGELIST PImageList::getHandle() const {
    if (handle_) return handle_.get();
    HIMAGELIST list = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, getCount(), 0);
    if (!list) return nullptr;
    // From here handle_ owns the list and frees it, so a handle obtained earlier must not be used
    // after the pictures change.
    handle_.reset(list, [](HIMAGELIST l) { ImageList_Destroy(l); });
    for (const Image& im : images_) {
        // Each picture on its own bitmap of the list's size, its transparent
        // colour round what the strip lacks.
        GBitmap one(width_, height_, im.transparent);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, one.getHandle());
        const int h = height_ < im.strip.getHeight() ? height_ : im.strip.getHeight();
        im.strip.drawPart(dc, 0, 0, im.offset, 0, width_, h);
        // A bitmap can be selected into only one device context at a time, so it leaves this one
        // before the image list reads it.
        SelectObject(dc, old);
        DeleteDC(dc);
        ImageList_AddMasked(list, one.getHandle(), im.transparent);
    }
    return list;
}
