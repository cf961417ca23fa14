#include "kestrow/GMapMode.h"
#include <cmath>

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
    if (w == 0 || h == 0) return {left_, top_};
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
    return length * w / std::fabs(right_ - left_);
}
