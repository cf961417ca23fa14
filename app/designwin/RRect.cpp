/*
 * Draws a rectangle with eight handles and turns a pointer position into a handle and then into
 * moved edges. Drawing and hit testing both walk clockwise from the top left corner, adding one
 * step per handle. draw measures the handles' logical size on the device and hitTest relies on
 * that measure, so draw has to come first when no tolerance is given. The flags from hitTest go to
 * moveEdges, whose answer replaces them for the next move of the same drag.
 */
#include "designwin/RRect.h"
#include "kestrow/GDevice.h"
#include "win32/windows.h"
#include <utility>
#include <vector>

namespace {
// A handle's square moved along with the amounts in single precision, as the
// handle walk adds its steps up.
struct RRectZone {
    GRect r;
    void offset(float dx, float dy) { r.offset(dx, dy); }
    bool contains(const DPoint& p) const { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }
};

void fillRRectHandle(GDevice& dc, const GRect& r) {
    dc.polygon({DPoint(r.left, r.top), DPoint(r.right, r.top), DPoint(r.right, r.bottom), DPoint(r.left, r.bottom)},
               GColor::Black);
}
}  // namespace

RRect::RRect(double handleSize) : handleSize_(handleSize) {}

RRect::RRect(const GRect& r, double handleSize) : GRect(r), handleSize_(handleSize) {}

RRect& RRect::operator=(const GRect& r) {
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
    return *this;
}

void RRect::draw(GDevice& dc) {
    // The smallest logical length that covers the handle size on the device;
    // bounded so a device that maps every length to 0 cannot hold us here.
    double d = 0;
    // Tries lengths from one pixel above the handle size upwards and stops at the first that maps
    // back to at least that size; after 64 tries the last one is taken.
    for (int i = 1; i <= 64; ++i) {
        d = dc.lengthDeviceToLogical(i + handleSize_);
        if (!(dc.lengthLogicalToDevice(d) < handleSize_)) break;
    }
    handleExtent_ = DPoint(d, d);
    // Half the room left beside one handle: width 100 and handle 10 give 45, so the handles start
    // at 0, 45 and 90 and the last ends on the right edge.
    const float step = static_cast<float>(((right - left) - d) / 2);
    const float vstep = static_cast<float>(((bottom - top) - d) / 2);

    dc.setNOT(1);
    dc.setPen(GPen(GColor::Black, 0, 0));
    dc.rectangle(DPoint(left, top), DPoint(right, bottom));
    RRectZone h{GRect(0, 0, d, d)};
    // Each entry is a step from the handle before it, not a position, so the order matters; only
    // the first places the square at the top left corner.
    const std::pair<float, float> moves[] = {
        {static_cast<float>(left), static_cast<float>(top)},
        {step, 0.f},
        {step, 0.f},
        {0.f, vstep},
        {0.f, vstep},
        {-step, 0.f},
        {-step, 0.f},
        {0.f, -vstep},
    };
    for (const auto& [dx, dy] : moves) {
        h.offset(dx, dy);
        fillRRectHandle(dc, h.r);
    }
    dc.setNOT(0);
}

int RRect::hitTest(const DPoint& p, int* flags, double tolerance) const {
    if (flags) *flags = 0;
    // With 0 the average handle side is used; that is still 0 before the first draw, and the test
    // then ends without a hit.
    if (tolerance == 0) tolerance = (handleExtent_.x + handleExtent_.y) / 2;
    if (tolerance == 0) return 0;
    const float halfWidth = static_cast<float>((right - left) / 2);
    const float halfHeight = static_cast<float>((bottom - top) / 2);
    const float halfX = static_cast<float>(handleExtent_.x / 2);
    const float halfY = static_cast<float>(handleExtent_.y / 2);
    RRectZone zone{GRect(0, 0, handleExtent_.x, handleExtent_.y)};
    zone.r.inflate(tolerance, tolerance);
    if (zone.r.left == zone.r.right && zone.r.top == zone.r.bottom) return 0;
    const float stepX = halfWidth - halfX, stepY = halfHeight - halfY;
    struct Place {
        float dx, dy;
        int flags;
    };
    const Place places[] = {
        {static_cast<float>(left + halfX), static_cast<float>(top + halfY), kTop | kLeft},
        {stepX, 0.f, kTop},
        {stepX, 0.f, kTop | kRight},
        {0.f, stepY, kRight},
        {0.f, stepY, kBottom | kRight},
        {-stepX, 0.f, kBottom},
        {-stepX, 0.f, kBottom | kLeft},
        {0.f, -stepY, kLeft},
    };
    // The zone keeps its sum of steps, so each flag value belongs to its place in the walk. Where
    // zones overlap on a small rectangle, the earlier handle wins.
    for (const Place& at : places) {
        zone.offset(at.dx, at.dy);
        if (zone.contains(p)) {
            if (flags) *flags = at.flags;
            return 1;
        }
    }
    return 0;
}

int RRect::getCursorId(int flags) {
    const bool l = flags & kLeft, r = flags & kRight, t = flags & kTop, b = flags & kBottom;
    // Corners are tested before sides because a corner carries a side's flag too: 5 is top and
    // left and must not end as the left side's cursor.
    if ((l && b) || (r && t)) return 32643;  // IDC_SIZENESW
    if ((l && t) || (r && b)) return 32642;  // IDC_SIZENWSE
    if (l || r) return 32644;                // IDC_SIZEWE
    if (t || b) return 32645;                // IDC_SIZENS
    return 32512;                            // IDC_ARROW
}

// Left goes before right and top before bottom, so one edge moves per direction. Callers must pass
// the returned flags to the next call, or a drag that crossed over would go on with the wrong
// edge.
int RRect::moveEdges(int flags, const DPoint& p) {
    if (flags & kLeft)
        left = p.x;
    else if (flags & kRight)
        right = p.x;
    if (flags & kTop)
        top = p.y;
    else if (flags & kBottom)
        bottom = p.y;
    // With left 10 and right 50, dragging the left edge to 70 gives 50 to 70, and kLeft becomes
    // kRight so the pointer still holds the same edge.
    if (right < left) {
        std::swap(left, right);
        flags ^= kLeft | kRight;
    }
    if (bottom < top) {
        std::swap(top, bottom);
        flags ^= kTop | kBottom;
    }
    return flags;
}
