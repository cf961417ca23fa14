/*
 * Renders the selected segments into an off-screen bitmap and later combines that bitmap with a
 * device at a shifted place. A successful build stores the bitmap together with the device
 * position of its top-left corner; invert adds a pixel shift to that position and does nothing
 * while the bitmap is empty.
 */
#include "seltools/SelectionPicture.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "win32/gdi.h"
#include <algorithm>

namespace {
// A picture larger than this is not made; the part the canvas shows is.
constexpr long long kSelectionPictureMostPixels = 16LL * 1024 * 1024;
}  // namespace

int SelectionPicture::build(DozWin* window, PSelection* selection, GDevice& device, double margin, int drawFlag) {
    image_ = GBitmap();
    DPoint lo, hi;
    if (!window || !selection || !selection->getMinMax(lo, hi)) return 0;
    const auto deviceRect = [&](double m) {
        // Either axis may run backwards on the device, so the corners are sorted; the 1 is added
        // because a RECT excludes its right and bottom edges.
        const GPoint a = device.logicalToDevice(DPoint(lo.x - m, lo.y - m));
        const GPoint b = device.logicalToDevice(DPoint(hi.x + m, hi.y + m));
        return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    };
    RECT r = deviceRect(margin);
    const long long pixels = static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    // A 5000 by 4000 rectangle is 20,000,000 pixels, over the limit of 16,777,216, so it is cut to
    // the canvas's client area, without the margin.
    if (pixels > kSelectionPictureMostPixels) {
        RECT client{};
        PWindowObject* canvas = window->getCanvas();
        if (!canvas || !GetClientRect(canvas->getHWND(), &client)) return 0;
        const RECT whole = deviceRect(0);
        r = RECT{std::max(whole.left, client.left), std::max(whole.top, client.top),
                 std::min(whole.right, client.right), std::min(whole.bottom, client.bottom)};
    }
    const int width = r.right - r.left, height = r.bottom - r.top;
    // A clipped selection that lies wholly outside the client area ends here with an empty or
    // negative size.
    if (width <= 0 || height <= 0) return 0;
    GBitmap image(width, height, RGB(0, 0, 0));
    if (!image.isValid()) return 0;
    HDC memory = CreateCompatibleDC(device.getHDC());
    if (!memory) return 0;
    HGDIOBJ old = SelectObject(memory, image.getHandle());
    {
        // The inner block ends this device's life before the bitmap is deselected and the memory
        // DC deleted.
        GDevice onImage(memory);
        onImage.setDeviceArea(RECT{0, 0, width, height});
        // The logical window is the one the source device shows in r, so segments drawn in design
        // units land at the same scale, shifted by r's corner.
        const DPoint topLeft = device.deviceToLogical(r.left, r.top);
        const DPoint bottomRight = device.deviceToLogical(r.right, r.bottom);
        onImage.setWindow(topLeft.x, bottomRight.x, topLeft.y, bottomRight.y);
        // Under SRCINVERT white flips the device's pixels and the black background leaves them
        // alone.
        onImage.setPen(GPen(GColor::White, 0, 0));
        const double factor = window->getStitchFactor();
        for (int i = 0; i < selection->getNumSegments(); ++i)
            if (GenericSegment* segment = selection->getSegment(i)) segment->draw(onImage, factor, drawFlag);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    image_ = image;
    at_ = GPoint(r.left, r.top);
    return 1;
}

void SelectionPicture::invert(GDevice& device, const DPoint& from, const DVector& offset) const {
    if (!image_.isValid()) return;
    // Both points are converted and subtracted to get whole pixels: if from maps to (100, 50) and
    // the moved point to (130, 50), a picture at (90, 40) is drawn at (120, 40).
    const GPoint a = device.logicalToDevice(from);
    const GPoint b = device.logicalToDevice(from + offset);
    device.draw(image_, GPoint(at_.x + b.x - a.x, at_.y + b.y - a.y), SRCINVERT);
}
