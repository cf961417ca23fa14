#include "kestrow/PImageList.h"
#include "win32/resource.h"

int PImageList::add(const GBitmap& strip, COLORREF transparent) {
    if (!strip.isValid() || width_ <= 0 || height_ <= 0) return 0;
    int n = strip.getWidth() / width_;
    for (int i = 0; i < n; ++i) images_.push_back(Image{strip, i * width_, transparent});
    return n;
}

void PImageList::draw(HDC dc, int index, int x, int y) const {
    if (index < 0 || index >= getCount()) return;
    const Image& im = images_[static_cast<size_t>(index)];
    int h = height_ < im.strip.getHeight() ? height_ : im.strip.getHeight();
    im.strip.drawPart(dc, x, y, im.offset, 0, width_, h, 1, im.transparent);
}

void PImageList::remove(int index) {
    if (index >= 0 && index < getCount()) images_.erase(images_.begin() + index);
}

int PImageList::addResource(HINSTANCE module, int resourceId, COLORREF transparent) {
    GBitmap strip = GBitmap::copyOfResource(module, resourceId, transparent);
    if (!strip.isValid()) return 0;
    return add(strip, transparent);
}
