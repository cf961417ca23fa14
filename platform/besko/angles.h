// Angles at a point, distances from lines and shears, for the tools that
// drag handles around a box.
#pragma once
#include "besko/geometry.h"

// The signed angle at mid from the direction of first to that of last, in
// radians above -pi up to pi (a half turn is pi), counter-clockwise
// positive; 0 when either point lies on mid.
inline double angleRad(const DPoint& first, const DPoint& mid, const DPoint& last) {
    const double ax = first.x - mid.x, ay = first.y - mid.y, bx = last.x - mid.x, by = last.y - mid.y;
    const double a = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    return a <= -3.14159265358979323846 ? -a : a;
}

// The distance of p from the line through a and b; from a when the two
// coincide.
inline double distanceToVector(const DPoint& p, const DPoint& a, const DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return p.distance(a);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Where the line through a and b meets the line through c and d: 0 with
// the point in out, 1 (out unchanged) when they are parallel or a line has
// no length.
inline int intersect(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d, DPoint& out) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (!(scale > 0) || !(std::fabs(denominator) > 1e-12 * scale)) return 1;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
    out = DPoint(a.x + t * rx, a.y + t * ry);
    return 0;
}

// x' = x + k y: the horizontal shear by the factor k.
inline P2DTrans xShear(double k) { return {1, k, 0, 0, 1, 0}; }
