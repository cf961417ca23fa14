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
    takeBendHandles();
    for (DPoint& c : corner_) c = c + DPoint(dx, dy);
}

void PBoxForm::transform(const P2DTrans& t) {
    takeBendHandles();
    for (DPoint& c : corner_) c = t.apply(c);
    // A bend turns and stretches with the box.
    for (DVector& b : bend_) b = DVector(t.a * b.x + t.b * b.y, t.d * b.x + t.e * b.y);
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
    // Through the sides as drawn: an envelope's may be bent or skewed.
    DPoint s;
    unwarp(p, s);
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
        if (corner_[i] != o.corner_[i] || bend_[i].x != o.bend_[i].x || bend_[i].y != o.bend_[i].y) return false;
    return srcMin_ == o.srcMin_ && srcMax_ == o.srcMax_;
}

// ---- handles, hits and sides ----

namespace {
// The corners at the ends of side 0 top, 1 right, 2 bottom, 3 left.
constexpr int kEnds[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
// hitSide's side index (0 left, 1 right, 2 bottom, 3 top) for each side.
constexpr int kSideIndex[4] = {3, 1, 2, 0};

double distanceToSegment(const DPoint& p, const DPoint& a, const DPoint& b) {
    const DVector ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    double t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return p.distance(a + ab * t);
}
}  // namespace

PBoxForm::PBoxForm(const PBoxForm& o) { *this = o; }

PBoxForm& PBoxForm::operator=(const PBoxForm& o) {
    for (int i = 0; i < 4; ++i) {
        corner_[i] = o.corner_[i];
        bend_[i] = o.bend_[i];
        // A handle handed out by the other box stays the other's.
        bendHandle_[i] = PBoxPoint();
        bendHandedOut_[i] = DPoint();
    }
    srcMin_ = o.srcMin_;
    srcMax_ = o.srcMax_;
    envelope_ = o.envelope_;
    return *this;  // the side objects stay bound to this box
}

int PBoxForm::isBent(int side) const { return envelope_ && (bend_[side & 3].x != 0 || bend_[side & 3].y != 0); }

void PBoxForm::setEnvelope(int on) {
    envelope_ = on ? 1 : 0;
    for (int s = 0; s < 4; ++s) {
        bend_[s] = DVector();
        bendHandle_[s] = PBoxPoint();
        bendHandedOut_[s] = DPoint();
    }
}

void PBoxForm::takeBendHandles() {
    for (int s = 0; s < 4; ++s) {
        if (bendHandle_[s] == bendHandedOut_[s]) continue;
        // Where the handle was put is where the side's curve passes at its
        // middle, whatever the corners did since it was handed out.
        if (envelope_ && std::isfinite(bendHandle_[s].x) && std::isfinite(bendHandle_[s].y))
            bend_[s] = bendHandle_[s] - getSideHandle(s);
        bendHandedOut_[s] = bendHandle_[s];
    }
}

DPoint PBoxForm::getControlPoint(int side) const {
    return getSideHandle(side) + (envelope_ ? bend_[side & 3] : DVector());
}

void PBoxForm::getBridgeFlags(int& first, int& second) const {
    first = isBent(0) || isBent(2) ? 1 : 0;
    second = isBent(1) || isBent(3) ? 1 : 0;
}

PBoxFormHitToken PBoxForm::hit(double x, double y, double tol) const {
    const DPoint p(x, y);
    auto near = [&](const DPoint& h) { return std::fabs(h.x - p.x) <= tol && std::fabs(h.y - p.y) <= tol; };
    for (int i = 0; i < 4; ++i)
        if (near(corner_[i])) return PBoxFormHitToken{i};
    for (int s = 0; s < 4; ++s)
        if (isBent(s) && near(getControlPoint(s))) return PBoxFormHitToken{8 + s};
    for (int s = 0; s < 4; ++s)
        if (near(getSideHandle(s))) return PBoxFormHitToken{4 + s};
    return PBoxFormHitToken{};
}

PBoxFormHitToken PBoxForm::hitSide(const DPoint& p, double tol, int& side) const {
    DPoint lo, hi;
    getMinMax(lo, hi);
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    int best = -1;
    double bestDistance = 0;
    for (int s = 0; s < 4; ++s) {
        double d = distanceToSegment(p, corner_[kEnds[s][0]], corner_[kEnds[s][1]]);
        if (isBent(s)) {
            // A bent side: the nearer of its two halves through the bend.
            const DPoint c = getControlPoint(s);
            d = std::min(distanceToSegment(p, corner_[kEnds[s][0]], c), distanceToSegment(p, c, corner_[kEnds[s][1]]));
        }
        if (best < 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    if (best < 0 || bestDistance > tol * size) return PBoxFormHitToken{};
    side = kSideIndex[best];
    return PBoxFormHitToken{4 + best};
}

PBoxPoint* PBoxForm::getHandleHit(const PBoxFormHitToken& hit) {
    if (hit.handle >= 0 && hit.handle < 4) return &corner_[hit.handle];
    if (hit.handle < 8 || hit.handle >= 12 || !envelope_) return nullptr;
    // A bend handle is handed out where it stands now; an earlier one moved
    // meanwhile is taken first, so the two never disagree.
    takeBendHandles();
    const int s = hit.handle - 8;
    bendHandle_[s] = getControlPoint(s);
    bendHandedOut_[s] = bendHandle_[s];
    return &bendHandle_[s];
}

PBoxPoint* PBoxForm::getHandleOnAxis(const PBoxFormHitToken& hit, int axis, int& corner) {
    if (hit.handle < 0 || hit.handle > 3 || axis < 0 || axis > 2) return nullptr;
    corner = hit.handle;
    // Zig-zag order: the neighbour along x differs in bit 0, along y in bit 1.
    return &corner_[hit.handle ^ (axis + 1)];
}

PBaseXForm* PBoxForm::getSideHit(const PBoxFormHitToken& hit) {
    if (hit.handle >= 4 && hit.handle < 8) return &sides_[hit.handle - 4];
    if (hit.handle >= 8 && hit.handle < 12) return &sides_[hit.handle - 8];
    return nullptr;
}

int PBoxForm::getSideHandle(int side, int i, DPoint& at) const {
    if (i != 0) return 0;
    at = getSideHandle(side);
    return 1;
}

DPoint PBaseXForm::startPoint() const { return box_->corner_[kEnds[side_][0]]; }
DPoint PBaseXForm::endPoint() const { return box_->corner_[kEnds[side_][1]]; }
int PBaseXForm::getType() const { return box_->envelope_ ? 3 : 1; }
DPoint PBaseXForm::getControlPoint() const { return box_->getControlPoint(side_); }

DPoint PBaseXForm::point(double t) const { return box_->sidePoint(side_, t); }

DPoint PBoxForm::sidePoint(int side, double t) const {
    const DPoint a = corner_[kEnds[side & 3][0]], b = corner_[kEnds[side & 3][1]];
    // A quadratic curve whose point at t = 0.5 is the bend handle.
    const DPoint c = getControlPoint(side) * 2 - (a + b) * 0.5;
    const double u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

namespace {
// An envelope's corners move one at a time: once they leave the
// parallelogram, only warp maps the box exactly.
bool isSkewed(const PBoxForm& box) {
    if (!box.isEnvelope()) return false;
    const DPoint off =
        box.getCornerHandle(0) + box.getCornerHandle(3) - box.getCornerHandle(1) - box.getCornerHandle(2);
    DPoint lo, hi;
    box.getMinMax(lo, hi);
    return std::hypot(off.x, off.y) > 1e-12 * std::max({1.0, hi.x - lo.x, hi.y - lo.y});
}
}  // namespace

int PBoxForm::isWarped() const {
    for (int s = 0; s < 4; ++s)
        if (isBent(s)) return 1;
    return isSkewed(*this) ? 1 : 0;
}

DPoint PBoxForm::warpUnit(double u, double v) const {
    // The four sides run top 0 → 1, right 1 → 3, bottom 3 → 2, left 2 → 0;
    // the surface blends the sides across and takes away the corners they
    // both counted, so each side is met exactly.
    const DPoint bottom = sidePoint(2, 1 - u), top = sidePoint(0, u);
    const DPoint left = sidePoint(3, v), right = sidePoint(1, 1 - v);
    const DPoint corners = corner_[2] * ((1 - u) * (1 - v)) + corner_[3] * (u * (1 - v)) + corner_[0] * ((1 - u) * v) +
                           corner_[1] * (u * v);
    return bottom * (1 - v) + top * v + left * (1 - u) + right * u - corners;
}

DPoint PBoxForm::warp(const DPoint& p) const {
    if (!isWarped()) return xform(p);
    const double w = srcMax_.x - srcMin_.x, h = srcMax_.y - srcMin_.y;
    if (w == 0 || h == 0) return xform(p);
    return warpUnit((p.x - srcMin_.x) / w, (p.y - srcMin_.y) / h);
}

int PBoxForm::unwarp(const DPoint& p, DPoint& src) const {
    src = xforminv(p);
    if (!isWarped()) return 0;
    const double w = srcMax_.x - srcMin_.x, h = srcMax_.y - srcMin_.y;
    if (w == 0 || h == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) return 1;
    DPoint lo, hi;
    getMinMax(lo, hi);
    const double tolerance = 1e-9 * std::max({1.0, hi.x - lo.x, hi.y - lo.y});
    // Newton steps from the straight box's answer.
    double u = (src.x - srcMin_.x) / w, v = (src.y - srcMin_.y) / h;
    constexpr double kStep = 1e-6;
    for (int i = 0; i < 60; ++i) {
        const DPoint at = warpUnit(u, v);
        const double fx = at.x - p.x, fy = at.y - p.y;
        if (std::hypot(fx, fy) <= tolerance) {
            src = DPoint(srcMin_.x + u * w, srcMin_.y + v * h);
            return 0;
        }
        const DPoint du = (warpUnit(u + kStep, v) - warpUnit(u - kStep, v)) * (0.5 / kStep);
        const DPoint dv = (warpUnit(u, v + kStep) - warpUnit(u, v - kStep)) * (0.5 / kStep);
        const double det = du.x * dv.y - dv.x * du.y;
        if (!std::isfinite(det) || std::fabs(det) < 1e-300) break;
        u -= (fx * dv.y - fy * dv.x) / det;
        v -= (du.x * fy - du.y * fx) / det;
        if (!std::isfinite(u) || !std::isfinite(v)) break;
    }
    src = xforminv(p);
    return 1;
}

void PBaseXForm::relmove(double dx, double dy) {
    box_->takeBendHandles();
    if (box_->envelope_) {
        box_->bend_[side_] = box_->bend_[side_] + DVector(dx, dy);
        return;
    }
    for (int end : kEnds[side_]) box_->corner_[end] = box_->corner_[end] + DPoint(dx, dy);
}
