/*
 * Answers questions of area, containment and extent by walking the vertex list, taking the edge
 * from the last vertex to the first as part of the outline. The box test first asks the point test
 * about its corners, then looks for edges that cut through.
 */
#include "umbrel/PTPolygon.h"
#include <algorithm>
#include <cmath>

double PTPolygon::area() const {
    const size_t n = vertices_.size();
    if (n < 3) return 0;
    double twice = 0;
    for (size_t i = 0; i < n; ++i) {
        const DPoint& a = vertices_[i];
        const DPoint& b = vertices_[(i + 1) % n];
        // The sum is signed by the direction of travel, hence the absolute value at the end. For
        // (0,0), (4,0), (4,3) the terms are 0, 12 and 0, giving an area of 6.
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

int PTPolygon::contains(const DPoint& p) const {
    const size_t n = vertices_.size();
    if (n < 3) return 0;
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DPoint& a = vertices_[i];
        const DPoint& b = vertices_[j];
        // One strict comparison per end leaves out horizontal edges, so the division below never
        // meets a zero height, and a vertex level with the point is not counted twice.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) in = !in;
        }
    }
    return in ? 1 : 0;
}

namespace {
// 1 when the segments ab and cd cross at a point inside both.
bool crosses(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d) {
    auto side = [](const DPoint& p, const DPoint& q, const DPoint& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
}  // namespace

int PTPolygon::containsBox(const DPoint& min, const DPoint& max) const {
    const DPoint corners[4] = {min, DPoint(max.x, min.y), max, DPoint(min.x, max.y)};
    for (const DPoint& c : corners)
        if (!contains(c)) return 0;
    // Corners alone are not enough: a narrow notch can reach into the box between two of them.
    const size_t n = vertices_.size();
    for (size_t i = 0; i < n; ++i) {
        const DPoint& a = vertices_[i];
        const DPoint& b = vertices_[(i + 1) % n];
        for (int k = 0; k < 4; ++k)
            if (crosses(a, b, corners[k], corners[(k + 1) % 4])) return 0;
    }
    return 1;
}

int PTPolygon::getMinMax(DPoint& min, DPoint& max) const {
    if (vertices_.empty()) return 0;
    min = max = vertices_.front();
    for (const DPoint& v : vertices_) {
        min = DPoint(std::min(min.x, v.x), std::min(min.y, v.y));
        max = DPoint(std::max(max.x, v.x), std::max(max.y, v.y));
    }
    return 1;
}
