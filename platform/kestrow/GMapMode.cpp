/*
 * Converts points and lengths between a logical window and a device area by linear scaling, each
 * axis on its own. The window comes either straight from setWindow or from the origin and extent
 * setters, which all end in layWindowOntoViewport and are reduced there to a device area plus
 * setWindow. Until a window is accepted, conversions return their input unscaled.
 */
#include "kestrow/GMapMode.h"
#include <cmath>
#include <utility>

void GMapMode::setWindow(double left, double right, double top, double bottom) {
    if (right == left || top == bottom) return;
    left_ = left;
    right_ = right;
    top_ = top;
    bottom_ = bottom;
    mapped_ = 1;
}

DPoint GMapMode::deviceToLogical(double x, double y) const {
    if (!mapped_) return {x, y};
    double w = area_.right - area_.left, h = area_.bottom - area_.top;
    // An area without width or height can't be inverted, so every point answers the window's
    // top-left corner.
    if (w == 0 || h == 0) return {left_, top_};
    // With x from 0 to 100 over an area 200 pixels wide from 0, device x 50 gives 0 + 50 * 100 /
    // 200 = 25.
    return {left_ + (x - area_.left) * (right_ - left_) / w, top_ + (y - area_.top) * (bottom_ - top_) / h};
}

DPoint GMapMode::deviceToLogical(const GPoint& p) const { return deviceToLogical(p.x, p.y); }

DPoint GMapMode::logicalToDeviceExact(const DPoint& p) const {
    if (!mapped_) return p;
    double w = area_.right - area_.left, h = area_.bottom - area_.top;
    return {area_.left + (p.x - left_) * w / (right_ - left_), area_.top + (p.y - top_) * h / (bottom_ - top_)};
}

GPoint GMapMode::logicalToDevice(const DPoint& p) const {
    DPoint d = logicalToDeviceExact(p);
    auto clampInt = [](double v) {
        // Written negated so that NaN lands here too; the bounds keep the rounded value within
        // int.
        if (!(v > -1e9)) return -1000000000;
        if (v > 1e9) return 1000000000;
        return static_cast<int>(std::lround(v));
    };
    return {clampInt(d.x), clampInt(d.y)};
}

double GMapMode::lengthDeviceToLogical(double length) const {
    if (!mapped_) return length;
    double w = area_.right - area_.left;
    return w == 0 ? 0 : length * std::fabs(right_ - left_) / w;
}

double GMapMode::lengthLogicalToDevice(double length) const {
    if (!mapped_) return length;
    double w = area_.right - area_.left;
    // The divisor can't be zero, since setWindow refuses equal edges.
    return length * w / std::fabs(right_ - left_);
}

void GMapMode::setWindowOrg(const DPoint& origin) {
    windowOrg_ = origin;
    layWindowOntoViewport();
}

void GMapMode::setWindowExt(const DPoint& extent) {
    windowExt_ = extent;
    layWindowOntoViewport();
}

void GMapMode::setViewportOrg(const GPoint& origin) {
    viewportOrg_ = origin;
    layWindowOntoViewport();
}

void GMapMode::setViewportExt(const GPoint& extent) {
    viewportExt_ = extent;
    layWindowOntoViewport();
}

void GMapMode::layWindowOntoViewport() {
    if (kind_ != kWindowToViewport) return;
    // The setters run one at a time, so the mapping stays as it was while an extent is still zero.
    if (viewportExt_.x == 0 || viewportExt_.y == 0 || !(windowExt_.x != 0) || !(windowExt_.y != 0)) return;
    if (!std::isfinite(windowOrg_.x + windowExt_.x) || !std::isfinite(windowOrg_.y + windowExt_.y)) return;
    // The viewport as the device area, and the window's edges on its edges:
    // the origin on the viewport's origin, origin + extent on the far
    // corner. A turned axis (negative viewport extent) turns the window's.
    double left = windowOrg_.x, right = windowOrg_.x + windowExt_.x;
    double top = windowOrg_.y, bottom = windowOrg_.y + windowExt_.y;
    LONG x0 = viewportOrg_.x, x1 = viewportOrg_.x + viewportExt_.x;
    LONG y0 = viewportOrg_.y, y1 = viewportOrg_.y + viewportExt_.y;
    // Origin 100 and extent -100 with window 0 to 50 become area 0 to 100 and window 50 to 0, so
    // logical 0 still falls on pixel 100.
    if (x1 < x0) std::swap(x0, x1), std::swap(left, right);
    if (y1 < y0) std::swap(y0, y1), std::swap(top, bottom);
    setDeviceArea(RECT{x0, y0, x1, y1});
    setWindow(left, right, top, bottom);
}
