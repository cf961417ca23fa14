#include "wexlin/PBoxForm.h"
#include <algorithm>
#include <cmath>

PBoxForm::PBoxForm(const DPoint& min, const DPoint& max) { setSourceAndDestRect(min, max); }

PBoxForm::PBoxForm(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    (void)x1;
    (void)y1;
    corner_[0] = {x0, y0};
    corner_[2] = {x2, y2};
    corner_[3] = {x3, y3};
    corner_[1] = corner_[0] + corner_[3] - corner_[2];
    // The source is a rectangle of the box's side lengths at the origin.
    srcMin_ = {0, 0};
    srcMax_ = {corner_[2].distance(corner_[3]), corner_[2].distance(corner_[0])};
}

void PBoxForm::setSourceAndDestRect(const DPoint& min, const DPoint& max) {
    srcMin_ = min;
    srcMax_ = max;
    corner_[0] = {min.x, max.y};
    corner_[1] = {max.x, max.y};
    corner_[2] = {min.x, min.y};
    corner_[3] = {max.x, min.y};
}

DPoint PBoxForm::getSideHandle(int side) const {
    static const int ends[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    const int* e = ends[side & 3];
    return (corner_[e[0]] + corner_[e[1]]) * 0.5;
}

void PBoxForm::getHandles(DPoint out[8]) const {
    for (int i = 0; i < 4; ++i) out[i] = corner_[i];
    for (int s = 0; s < 4; ++s) out[4 + s] = getSideHandle(s);
}

int PBoxForm::getHandleHit(const DPoint& p, double tol) const {
    DPoint h[8];
    getHandles(h);
    for (int i = 0; i < 8; ++i)
        if (std::fabs(h[i].x - p.x) <= tol && std::fabs(h[i].y - p.y) <= tol) return i;
    return -1;
}

void PBoxForm::moverel(double dx, double dy) {
    for (DPoint& c : corner_) c = c + DPoint(dx, dy);
}

void PBoxForm::transform(const P2DTrans& t) {
    for (DPoint& c : corner_) c = t.apply(c);
}

P2DTrans PBoxForm::getXForm() const {
    // Unit square (u along the bottom, v up the left side) → box, after the
    // source rectangle → unit square.
    double w = srcMax_.x - srcMin_.x, h = srcMax_.y - srcMin_.y;
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    DPoint o = corner_[2];
    DPoint ux = corner_[3] - o, vy = corner_[0] - o;
    P2DTrans unit{ux.x, vy.x, o.x, ux.y, vy.y, o.y};
    P2DTrans toUnit{1 / w, 0, -srcMin_.x / w, 0, 1 / h, -srcMin_.y / h};
    return unit.compose(toUnit);
}

DPoint PBoxForm::xform(const DPoint& p) const { return getXForm().apply(p); }

DPoint PBoxForm::xforminv(const DPoint& p) const {
    P2DTrans inv;
    if (!getXForm().invert(inv)) return p;
    return inv.apply(p);
}

int PBoxForm::inside(const DPoint& p) const {
    double w = srcMax_.x - srcMin_.x, h = srcMax_.y - srcMin_.y;
    DPoint s = xforminv(p);
    const double eps = 1e-9;
    return s.x >= srcMin_.x - eps * std::max(1.0, w) && s.x <= srcMax_.x + eps * std::max(1.0, w) &&
                   s.y >= srcMin_.y - eps * std::max(1.0, h) && s.y <= srcMax_.y + eps * std::max(1.0, h)
               ? 1
               : 0;
}

void PBoxForm::getMinMax(DPoint& min, DPoint& max) const {
    min = max = corner_[0];
    for (const DPoint& c : corner_) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

bool PBoxForm::operator==(const PBoxForm& o) const {
    for (int i = 0; i < 4; ++i)
        if (corner_[i] != o.corner_[i]) return false;
    return srcMin_ == o.srcMin_ && srcMax_ == o.srcMax_;
}
