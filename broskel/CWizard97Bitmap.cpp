/*
 * Keeps a bitmap as a device-independent copy in memory: a header with its colour table, the pixel
 * rows and, for images of at most 8 bits per pixel, a palette. Loading goes from resource to GDI
 * bitmap to this copy, and drawing stretches the copy over a target rectangle. The three buffers
 * belong together, so a failure after allocation clears them all.
 */
#include "broskel/CWizard97Bitmap.h"
#include "broskel/CWizard97Palette.h"
#include "win32/resource.h"
#include <cstring>
#include <new>

CWizard97Bitmap::CWizard97Bitmap() = default;
CWizard97Bitmap::~CWizard97Bitmap() = default;

void CWizard97Bitmap::clear() {
    info_.reset();
    bits_.reset();
    palette_.reset();
}

const BITMAPINFO* CWizard97Bitmap::GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(info_.get()); }

const RGBQUAD* CWizard97Bitmap::GetColorTable() const {
    return info_ && GetColorCount() > 0 && GetInfo()->bmiHeader.biBitCount <= 8
               ? reinterpret_cast<const RGBQUAD*>(info_.get() + sizeof(BITMAPINFOHEADER))
               : nullptr;
}

int CWizard97Bitmap::GetWidth() const { return info_ ? GetInfo()->bmiHeader.biWidth : 0; }
int CWizard97Bitmap::GetHeight() const { return info_ ? GetInfo()->bmiHeader.biHeight : 0; }

int CWizard97Bitmap::GetColorCount() const {
    if (!info_) return 0;
    const BITMAPINFOHEADER& h = GetInfo()->bmiHeader;
    // An explicit count in the header wins. Otherwise the depth decides: 4 bits give 16 colours,
    // 24 bits give 0 because such pixels carry their colour themselves.
    if (h.biClrUsed) return static_cast<int>(h.biClrUsed);
    return h.biBitCount <= 8 ? 1 << h.biBitCount : 0;
}

bool CWizard97Bitmap::LoadBitmapResource(UINT id) { return LoadBitmapResource(MAKEINTRESOURCE(static_cast<int>(id))); }

bool CWizard97Bitmap::LoadBitmapResource(LPCTSTR name) {
    // A missing resource returns before anything is replaced, so an image loaded earlier stays in
    // place.
    if (!FindResource(nullptr, name, RT_BITMAP)) return false;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(name)) return false;
    HDC screen = ::GetDC(nullptr);
    bool ok = CreateFromBitmap(CDC::FromHandle(screen), &bitmap);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

bool CWizard97Bitmap::CreateFromBitmap(CDC* dc, CBitmap* bitmap) {
    BITMAP bm{};
    if (!bitmap || !::GetObject(bitmap->GetSafeHandle(), sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    const int bitCount = bm.bmBitsPixel <= 8 ? bm.bmBitsPixel : 24;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes. Depths below 8 are sized as if they were 8, which is more than GetDIBits needs for
    // them.
    const size_t row = ((static_cast<size_t>(bm.bmWidth) * (bm.bmBitsPixel <= 8 ? 8 : 24) + 31) / 32) * 4;
    const int colours = bm.bmBitsPixel == 1 ? 2 : bm.bmBitsPixel == 4 ? 16 : bm.bmBitsPixel == 8 ? 256 : 0;
    bits_.reset(new (std::nothrow) uint8_t[row * static_cast<size_t>(bm.bmHeight)]);
    // The colour table follows the header directly, where GetColorTable looks for it, at 4 bytes
    // per colour. The block starts zeroed, so header fields not set below are 0.
    info_.reset(new (std::nothrow) uint8_t[sizeof(BITMAPINFOHEADER) + 4 * static_cast<size_t>(colours)]());
    palette_.reset();
    if (!bits_ || !info_) {
        clear();
        return false;
    }
    BITMAPINFOHEADER& h = reinterpret_cast<BITMAPINFO*>(info_.get())->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = bm.bmPlanes;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(((bm.bmBitsPixel * bm.bmWidth + 31) / 32) * 4 * bm.bmHeight);
    // Fills the pixels and, for up to 8 bits, the colour table in info_. It returns the number of
    // rows copied, so fewer than the height means an incomplete image.
    int read = ::GetDIBits(dc ? dc->GetSafeHdc() : nullptr, bitmap->GetSafeHandle(), 0, static_cast<UINT>(bm.bmHeight),
                           bits_.get(), reinterpret_cast<BITMAPINFO*>(info_.get()), DIB_RGB_COLORS);
    if (read < bm.bmHeight) {
        clear();
        return false;
    }
    // Must come after GetDIBits, because the palette is built from the colour table which that
    // call fills.
    if (h.biBitCount <= 8) palette_ = std::make_unique<CWizard97Palette>(*this);
    return true;
}

void CWizard97Bitmap::Draw(CDC* dc, int x, int y, int width, int height) {
    if (!dc) return;
    HDC hdc = dc->GetSafeHdc();
    HPALETTE old = nullptr;
    if (palette_ && palette_->GetSafeHandle()) {
        old = ::SelectPalette(hdc, static_cast<HPALETTE>(palette_->GetSafeHandle()), FALSE);
        ::RealizePalette(hdc);
        ::SetStretchBltMode(hdc, COLORONCOLOR);
    }
    if (info_ && bits_)
        ::StretchDIBits(hdc, x, y, width, height, 0, 0, GetWidth(), GetHeight(), bits_.get(), GetInfo(), DIB_RGB_COLORS,
                        SRCCOPY);
    // Puts the previous palette back, so the device context doesn't go on holding one that this
    // object will delete.
    if (palette_ && palette_->GetSafeHandle()) ::SelectPalette(hdc, old, FALSE);
}

bool isHighColorDisplay() {
    HDC screen = ::GetDC(nullptr);
    if (!screen) return false;
    int bits = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    // A 256-colour screen has 8 bits and already counts as high colour here.
    return bits > 7;
}
