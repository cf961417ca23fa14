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
    HBITMAP bmp = LoadBitmap(module, MAKEINTRESOURCE(resourceId));
    if (!bmp) return 0;
    BITMAP info{};
    GetObject(bmp, sizeof info, &info);
    GBitmap strip(info.bmWidth, info.bmHeight, transparent);
    if (strip.isValid()) {
        HDC src = CreateCompatibleDC(nullptr);
        HDC dst = CreateCompatibleDC(nullptr);
        SelectObject(src, bmp);
        SelectObject(dst, strip.getHandle());
        BitBlt(dst, 0, 0, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);
        DeleteDC(dst);
        DeleteDC(src);
    }
    DeleteObject(bmp);
    return add(strip, transparent);
}
