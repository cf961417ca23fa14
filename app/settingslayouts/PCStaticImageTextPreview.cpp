#include "settingslayouts/PCStaticImageTextPreview.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/gdi.h"
#include <cmath>

namespace {
// The background of the active design window's design; white without one.
GColor activeBackground() {
    PAppInterface* app = getApplication();
    auto* frame = dynamic_cast<PFrame*>(app ? app->getMainWindow() : nullptr);
    auto* window = frame ? dynamic_cast<UnifiedWindow*>(frame->getActiveChild()) : nullptr;
    GColor colour = GColor::White;
    if (window) window->getBackgroundColour(colour);
    return colour;
}
}  // namespace

PCStaticImageTextPreview::PCStaticImageTextPreview(PWindowObject* parent, int id)
    : PCStaticImage(parent, id, 0, 0, 0, nullptr), background_(activeBackground()) {
    // The template's placeholder shows pictures.
    if (HWND h = getHWND())
        SetWindowLong(h, GWL_STYLE,
                      static_cast<LONG>((static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & ~SS_TYPEMASK) | SS_BITMAP));
    clearPreview();
}

PCStaticImageTextPreview::~PCStaticImageTextPreview() {
    if (getHWND()) setBitmap(nullptr);
    if (bitmap_) DeleteObject(bitmap_);
}

void PCStaticImageTextPreview::clearPreview() {
    HWND h = getHWND();
    if (!h) return;
    RECT rc{};
    GetClientRect(h, &rc);
    HDC dc = GetDC(h);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, rc.right - rc.left, rc.bottom - rc.top);
    if (bitmap) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        HBRUSH brush = CreateSolidBrush(background_.getColorRef());
        FillRect(mem, &rc, brush);
        DeleteObject(brush);
        SelectObject(mem, old);
        setPreviewBitmap(bitmap);
    }
    DeleteDC(mem);
    ReleaseDC(h, dc);
}

void PCStaticImageTextPreview::setPreviewBitmap(HBITMAP bitmap) {
    if (bitmap == bitmap_) return;
    releaseIcon();
    setBitmap(bitmap);
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = bitmap;
    if (getHWND()) InvalidateRect(getHWND(), nullptr, TRUE);
}

void PCStaticImageTextPreview::fitBoxToAspect(double& left, double& right, double& bottom, double& top, int width,
                                              int height) {
    constexpr double kTiny = 0.000001;
    if (width <= 0 || height <= 0) return;
    double w = right - left, h = top - bottom;
    if (std::fabs(w) < kTiny || std::fabs(h) < kTiny) return;
    // One scale for both directions: the looser one, so the box fits whole.
    double scale = std::max(w / width, h / height);
    if (std::fabs(scale) < kTiny) return;
    double cx = (left + right) / 2, cy = (bottom + top) / 2;
    left = cx - scale * width / 2;
    right = cx + scale * width / 2;
    bottom = cy - scale * height / 2;
    top = cy + scale * height / 2;
}
