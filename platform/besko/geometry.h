// Points, vectors and transforms of the base library.
#pragma once
#include <algorithm>
#include <cmath>

// A point on an integer grid; the default is the origin.
struct GPoint {
    int x = 0;
    int y = 0;
    GPoint() = default;
    GPoint(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const GPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const GPoint& o) const { return !(*this == o); }
    GPoint operator+(const GPoint& o) const { return {x + o.x, y + o.y}; }
    GPoint operator-(const GPoint& o) const { return {x - o.x, y - o.y}; }
    GPoint& operator+=(const GPoint& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
};

// A point or vector in doubles. Equality is exact, so computed coordinates that differ by rounding
// are unequal; compare those with IS_EQUAL and a tolerance.
struct DPoint {
    double x = 0;
    double y = 0;
    DPoint() = default;
    DPoint(double x_, double y_) : x(x_), y(y_) {}
    bool operator==(const DPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const DPoint& o) const { return !(*this == o); }
    DPoint operator+(const DPoint& o) const { return {x + o.x, y + o.y}; }
    DPoint operator-(const DPoint& o) const { return {x - o.x, y - o.y}; }
    DPoint operator*(double f) const { return {x * f, y * f}; }
    double distance(const DPoint& o) const { return std::hypot(x - o.x, y - o.y); }
    // Saves the root where distances are only compared; unlike hypot, the squares can overflow for
    // huge coordinates.
    double squaredDistance(const DPoint& o) const { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y); }
    DPoint rotate(double rad) const { return rotate(rad, DPoint(0.0, 0.0)); }
    // Positive angles turn x towards y: (1, 0) by a quarter turn about the origin gives (0, 1), up
    // to rounding.
    DPoint rotate(double rad, const DPoint& c) const {
        double s = std::sin(rad), k = std::cos(rad);
        double dx = x - c.x, dy = y - c.y;
        return {c.x + dx * k - dy * s, c.y + dx * s + dy * k};
    }
};

template <class T>
struct PCoord {
    T x{};
    T y{};
    PCoord() = default;
    PCoord(T x_, T y_) : x(x_), y(y_) {}
    bool operator==(const PCoord& o) const { return x == o.x && y == o.y; }
};

using DVector = DPoint;

// An affine transform: x' = a x + b y + c, y' = d x + e y + f.
struct P2DTrans {
    // The defaults are the identity.
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    DPoint apply(const DPoint& p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    // this after o
    P2DTrans compose(const P2DTrans& o) const {
        // translation(1, 0).compose(scaling(2, 2)) takes x = 3 to 6 and then 7; composed the other
        // way round it gives 8.
        return {a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
                d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f};
    }
    static P2DTrans translation(double tx, double ty) { return {1, 0, tx, 0, 1, ty}; }
    static P2DTrans scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
    static P2DTrans rotation(double rad) {
        double s = std::sin(rad), k = std::cos(rad);
        return {k, -s, 0, s, k, 0};
    }
    // Only a determinant of exactly 0 is refused, and out then stays unchanged. The result is
    // built before it is assigned, so out may be this transform itself. For x' = 2x + 6 the new c
    // is -6 / 2 = -3.
    bool invert(P2DTrans& out) const {
        double det = a * e - b * d;
        if (det == 0) return false;
        out = {e / det, -b / det, (b * f - e * c) / det, -d / det, a / det, (d * c - a * f) / det};
        return true;
    }
};

// The tolerance itself still counts as zero, and NaN never does.
inline bool IS_ZERO(double v, double tol) { return std::fabs(v) <= tol; }
inline bool IS_EQUAL(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// The direction of (x, y) in radians, from 0 up to (not including) 2 pi.
inline double atan3(double y, double x) {
    // atan2 answers from -pi to pi, so the lower half plane is moved up by a turn: (0, -1) gives 3
    // pi / 2 instead of -pi / 2.
    double a = std::atan2(y, x);
    return a < 0 ? a + 2 * 3.14159265358979323846 : a;
}

// The centre of the circle through three points: 0 with centre set; nonzero
// for points on one line (or coinciding) or not finite, centre untouched.
inline int computeCentre(DPoint& centre, const DPoint& a, const DPoint& b, const DPoint& c) {
    // Taking a as the origin keeps the squares small for points far from (0, 0).
    double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    double d = 2 * (bx * cy - by * cx);
    double scale = std::max(std::fabs(bx) + std::fabs(by), std::fabs(cx) + std::fabs(cy));
    // d is an area, so it is measured against the square of a length and the test does not depend
    // on the drawing's size. With three equal points both sides are 0, which <= still catches.
    if (!std::isfinite(d) || std::fabs(d) <= 1e-12 * scale * scale) return 1;
    double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // For (0, 0), (2, 0), (0, 2): d = 8 and b2 = c2 = 4, so the centre is (1, 1).
    DPoint r(a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d);
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) return 1;
    centre = r;
    return 0;
}
