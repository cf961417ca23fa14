#include "outlinewin/BoxFormHandles.h"
#include "kestrow/GColor.h"
#include "kestrow/GDevice.h"
#include "wexlin/PBoxForm.h"
#include <algorithm>

namespace {

constexpr double kBoxHandlePixels = 3.0;
// Samples of a side after its start: t runs 0, 1/80, ..., 1.
constexpr int kBoxSideSteps = 80;

// The visible area in logical units: the device rectangle's first and last
// pixels mapped back, each axis ordered.
struct BoxVisibleArea {
    double x0, x1, y0, y1;
};

BoxVisibleArea boxVisibleArea(const GDevice& device) {
    RECT r = device.getDeviceArea();
    const long w = r.right - r.left, h = r.bottom - r.top;
    DPoint a = device.deviceToLogical(0.0, 0.0);
    DPoint b = device.deviceToLogical(static_cast<double>(w - 1), static_cast<double>(h - 1));
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Clips the chord a..b to the area (Liang-Barsky): false when nothing of it
// remains.
bool boxClipChord(DPoint& a, DPoint& b, const BoxVisibleArea& v) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - v.x0, v.x1 - a.x, a.y - v.y0, v.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const DPoint start = a;
    a = DPoint(start.x + t0 * dx, start.y + t0 * dy);
    b = DPoint(start.x + t1 * dx, start.y + t1 * dy);
    return true;
}

}  // namespace

int drawBoxHandle(const DPoint& point, GDevice& device, const GColor& colour, double halfWidth) {
    const double s = halfWidth < 0 ? device.lengthDeviceToLogical(kBoxHandlePixels) : halfWidth;
    device.setPen(GPen(colour, 0, 0));
    const BoxVisibleArea v = boxVisibleArea(device);
    if (point.x > v.x0 && point.x < v.x1 && point.y > v.y0 && point.y < v.y1)
        device.rectangle(DPoint(point.x - s, point.y - s), DPoint(point.x + s, point.y + s));
    return 0;
}

namespace {
// Draws the curve through its samples at t = 0, 1/80, ..., 1, each chord
// clipped to the visible area.
template <class At>
void drawSampledSide(const At& at, GDevice& device, const GColor& colour) {
    const BoxVisibleArea v = boxVisibleArea(device);
    device.setPen(GPen(colour, 0, 0));
    DPoint from = at(0.0);
    auto chord = [&](const DPoint& to) {
        DPoint a = from, b = to;
        if (boxClipChord(a, b, v)) {
            device.moveTo(a);
            device.lineTo(b);
        }
        from = to;
    };
    for (int k = 0; k <= kBoxSideSteps; ++k) chord(at(static_cast<double>(k) / kBoxSideSteps));
    chord(at(1.0));
}
}  // namespace

int drawSideLine(const DPoint& start, const DPoint& end, GDevice& device, const GColor& colour) {
    drawSampledSide([&](double t) { return t >= 1.0 ? end : start + (end - start) * t; }, device, colour);
    return 0;
}

int drawBoxFormHandles(const PBoxForm& form, GDevice& device, const GColor& colour) {
    // Side 0 top, 1 right, 2 bottom, 3 left, each through its bend.
    for (int s = 0; s < 4; ++s) drawSampledSide([&](double t) { return form.sidePoint(s, t); }, device, colour);
    for (int i = 0; i < 4; ++i) drawBoxHandle(form.getCornerHandle(i), device, colour);
    // A bent side's handle is its bend, which the user drags.
    for (int i = 0; i < 4; ++i) drawBoxHandle(form.getControlPoint(i), device, colour);
    return 0;
}
