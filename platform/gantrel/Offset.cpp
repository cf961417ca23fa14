// Offsets over Clipper: a closed outline is grown or shrunk as the positive
// winding of its raw offset (every edge shifted, joined by the corner shape
// where the shifted edges part and through the vertex where they overlap),
// so that every corner shape is exact; an open line is shifted beside
// itself.
#include "gantrel.h"
#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <unordered_map>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Design units become Clipper's integers at this many per unit.
constexpr double kScale = 1024.0;
constexpr double kMiterLimit = 5.0;
constexpr double kPi = 3.14159265358979323846;

bool finitePoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

IntPoint toInt(const DPoint& p) {
    return IntPoint(static_cast<cInt>(std::llround(p.x * kScale)), static_cast<cInt>(std::llround(p.y * kScale)));
}
DPoint toPoint(const IntPoint& p) { return DPoint(p.X / kScale, p.Y / kScale); }

// Points of the flattened curve without repeats; empty when not finite.
std::vector<DPoint> flatten(const PBezierCurve& curve, double tolerance, bool closed) {
    std::vector<DPoint> raw = curve.getPolyline(tolerance);
    std::vector<DPoint> out;
    out.reserve(raw.size());
    for (const DPoint& p : raw) {
        if (!finitePoint(p)) return {};
        if (out.empty() || out.back().distance(p) > 1e-9) out.push_back(p);
    }
    if (closed)
        while (out.size() > 1 && out.front().distance(out.back()) <= 1e-9) out.pop_back();
    return out;
}

double signedArea(const std::vector<DPoint>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const DPoint &p = pts[i], &q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

DVector unitNormalLeft(const DPoint& a, const DPoint& b) {
    const DVector d = b - a;
    const double l = std::hypot(d.x, d.y);
    return l > 0 ? DVector(-d.y / l, d.x / l) : DVector(0, 0);
}

// Steps of an arc of radius r within the tolerance.
int arcSteps(double angle, double r, double tolerance) {
    const double t = std::min(std::max(tolerance, 1e-6), r);
    const double step = 2 * std::acos(std::max(-1.0, 1 - t / std::max(r, 1e-12)));
    const int n = static_cast<int>(std::ceil(std::fabs(angle) / std::max(step, 1e-3)));
    return std::clamp(n, 1, 720);
}

// The corner piece at v where the offsets v + n1 d and v + n2 d part
// (n1, n2 unit normals on the side the piece lies; d > 0): from the first
// to the second, without v itself.
void cornerPoints(const DPoint& v, const DVector& n1, const DVector& n2, double d, int shape, double tolerance,
                  std::vector<DPoint>& out) {
    const DPoint a = v + n1 * d, b = v + n2 * d;
    out.push_back(a);
    if (shape == kRoundCorner) {
        const double a1 = std::atan2(n1.y, n1.x);
        double sweep = std::atan2(n2.y, n2.x) - a1;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        const int n = arcSteps(sweep, d, tolerance);
        for (int i = 1; i < n; ++i) {
            const double t = a1 + sweep * i / n;
            out.push_back(v + DVector(std::cos(t), std::sin(t)) * d);
        }
    } else if (shape == kMiterCorner) {
        const DVector m = n1 + n2;
        const double ml = std::hypot(m.x, m.y);
        if (ml > 1e-12) {
            const DVector mu = m * (1.0 / ml);
            const double cosHalf = n1.x * mu.x + n1.y * mu.y;
            const double reach = cosHalf > 1e-12 ? d / cosHalf : INFINITY;
            if (reach <= kMiterLimit * d) {
                out.push_back(v + mu * reach);
            } else {
                // Cut square across the bisector at the limit.
                const DPoint tip = v + mu * (kMiterLimit * d);
                const DVector across(-mu.y, mu.x);
                const auto onEdge = [&](const DPoint& from, const DVector& n) {
                    // Where the offset edge through from (along the edge, at
                    // right angles to n) meets the cut line.
                    const DVector dir(-n.y, n.x);
                    const double den = dir.x * mu.x + dir.y * mu.y;
                    if (std::fabs(den) < 1e-12) return tip;
                    const double s = ((tip.x - from.x) * mu.x + (tip.y - from.y) * mu.y) / den;
                    (void)across;
                    return from + dir * s;
                };
                out.push_back(onEdge(a, n1));
                out.push_back(onEdge(b, n2));
            }
        }
    }
    out.push_back(b);
}

std::vector<DPoint> ringOf(const Path& p) {
    std::vector<DPoint> r;
    r.reserve(p.size());
    for (const IntPoint& q : p) r.push_back(toPoint(q));
    return r;
}

Path toPath(const std::vector<DPoint>& pts) {
    Path p;
    p.reserve(pts.size());
    for (const DPoint& q : pts) p.push_back(toInt(q));
    return p;
}

// The points of the polyline from first to last (both kept) that stay
// within tol of it, by recursive halving at the farthest point.
void simplifyRange(const std::vector<DPoint>& pts, size_t first, size_t last, double tol, std::vector<char>& keep) {
    std::vector<std::pair<size_t, size_t>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1) continue;
        const DPoint &p = pts[a], &q = pts[b];
        const DVector d = q - p;
        const double len = std::hypot(d.x, d.y);
        double worst = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            const DVector w = pts[i] - p;
            const double dist = len > 0 ? std::fabs(d.x * w.y - d.y * w.x) / len : std::hypot(w.x, w.y);
            if (dist > worst) {
                worst = dist;
                at = i;
            }
        }
        if (worst > tol) {
            keep[at] = 1;
            stack.emplace_back(a, at);
            stack.emplace_back(at, b);
        }
    }
}

// A closed ring with the points dropped that lie within tol of the rest:
// offsets of many tiny edges would loop at every one of them.
std::vector<DPoint> simplifyRing(const std::vector<DPoint>& ring, double tol) {
    const size_t n = ring.size();
    if (n < 8) return ring;
    size_t far = 0;
    double best = -1;
    for (size_t i = 1; i < n; ++i) {
        const double d = ring[i].distance(ring[0]);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<DPoint> loop(ring);
    loop.push_back(ring[0]);
    std::vector<char> keep(loop.size(), 0);
    keep[0] = keep[far] = keep[loop.size() - 1] = 1;
    simplifyRange(loop, 0, far, tol, keep);
    simplifyRange(loop, far, loop.size() - 1, tol, keep);
    std::vector<DPoint> out;
    for (size_t i = 0; i + 1 < loop.size(); ++i)
        if (keep[i]) out.push_back(loop[i]);
    return out.size() >= 3 ? out : ring;
}

// The raw offset of one ring: each edge shifted by delta to its outside
// (its right, the ring made counter-clockwise), joined where the shifted
// edges part by the corner shape and through the vertex where they overlap.
// Filled by positive winding it is the ring grown (delta > 0) or shrunk.
Path rawOffset(std::vector<DPoint> ring, double delta, int shape, double tolerance) {
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    const size_t n = ring.size();
    const double d = std::fabs(delta), out = delta > 0 ? -1.0 : 1.0;
    std::vector<DPoint> pts;
    pts.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) {
        const DPoint &p = ring[(i + n - 1) % n], &v = ring[i], &q = ring[(i + 1) % n];
        const DVector n1 = unitNormalLeft(p, v) * out, n2 = unitNormalLeft(v, q) * out;
        const double cross = (v.x - p.x) * (q.y - v.y) - (v.y - p.y) * (q.x - v.x);
        // Outward (right) offsets part at left turns; inward ones at right
        // turns.
        const bool parts = delta > 0 ? cross > 0 : cross < 0;
        if (parts) {
            cornerPoints(v, n1, n2, d, shape, tolerance, pts);
        } else {
            // Where the two shifted edges cross within both, their crossing;
            // otherwise a loop through the vertex that the winding drops.
            const DPoint a1 = p + n1 * d, a2 = v + n1 * d, b1 = v + n2 * d, b2 = q + n2 * d;
            const DVector r = a2 - a1, sv = b2 - b1;
            const double den = r.x * sv.y - r.y * sv.x;
            bool crossed = false;
            if (std::fabs(den) > 1e-15) {
                const double t = ((b1.x - a1.x) * sv.y - (b1.y - a1.y) * sv.x) / den;
                const double u = ((b1.x - a1.x) * r.y - (b1.y - a1.y) * r.x) / den;
                if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
                    pts.push_back(a1 + r * t);
                    crossed = true;
                }
            }
            if (!crossed) {
                pts.push_back(a2);
                pts.push_back(v);
                pts.push_back(b1);
            }
        }
    }
    return toPath(pts);
}

// The area of the rings (even-odd) grown by distance, or shrunk.
Paths offsetArea(const std::vector<std::vector<DPoint>>& rings, double distance, int shape, double tolerance) {
    Paths area;
    for (const auto& r : rings)
        if (r.size() >= 3) area.push_back(toPath(r));
    ClipperLib::Clipper even;
    even.AddPaths(area, ClipperLib::ptSubject, true);
    Paths base;
    even.Execute(ClipperLib::ctUnion, base, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    if (distance == 0) return base;
    // Each outline of the area (holes run the other way) offset by its own
    // raw ring; a hole grows where the area shrinks.
    Paths raw;
    for (const Path& p : base) {
        std::vector<DPoint> ring = simplifyRing(ringOf(p), tolerance / 4);
        if (ring.size() < 3) continue;
        const bool hole = !ClipperLib::Orientation(p);
        Path r = rawOffset(ring, hole ? -distance : distance, shape, tolerance);
        if (hole) ClipperLib::ReversePath(r);
        raw.push_back(std::move(r));
    }
    ClipperLib::Clipper c;
    c.AddPaths(raw, ClipperLib::ptSubject, true);
    Paths result;
    c.Execute(ClipperLib::ctUnion, result, ClipperLib::pftPositive, ClipperLib::pftPositive);
    return result;
}

std::vector<DPoint> reduce(const std::vector<DPoint>& pts, bool closed) {
    if (pts.size() < 3) return pts;
    std::vector<DPoint> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        if (!closed && (i == 0 || i + 1 == n)) {
            out.push_back(pts[i]);
            continue;
        }
        const DPoint &p = pts[(i + n - 1) % n], &v = pts[i], &q = pts[(i + 1) % n];
        const double cross = (v.x - p.x) * (q.y - v.y) - (v.y - p.y) * (q.x - v.x);
        const double len = p.distance(q);
        if (len > 0 && std::fabs(cross) / len < 1e-6 && (v.x - p.x) * (q.x - v.x) + (v.y - p.y) * (q.y - v.y) >= 0)
            continue;
        out.push_back(v);
    }
    return out;
}

PBezierCurve straightCurve(const std::vector<DPoint>& pts, bool closed) {
    std::vector<PBezier> spans;
    const size_t n = pts.size();
    const size_t count = closed ? n : n - 1;
    spans.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const DPoint &a = pts[i], &b = pts[(i + 1) % n];
        const DVector d = b - a;
        spans.emplace_back(a, a + d * (1.0 / 3), a + d * (2.0 / 3), b);
    }
    return PBezierCurve(spans, closed ? 1 : 0);
}

double effectiveTolerance(double tolerance, int dragging) {
    const double t = tolerance > 0 && std::isfinite(tolerance) ? tolerance : 0.5;
    return dragging ? t : t / 5;
}

// The line beside an open polyline: each edge shifted by d to its left,
// parted joints closed by the corner shape, overlapping ones cut at their
// crossing.
std::vector<DPoint> shiftOpen(const std::vector<DPoint>& pts, double d, int shape, double tolerance) {
    std::vector<DPoint> out;
    const size_t n = pts.size();
    if (n < 2) return out;
    out.push_back(pts[0] + unitNormalLeft(pts[0], pts[1]) * d);
    for (size_t i = 1; i + 1 < n; ++i) {
        const DPoint &p = pts[i - 1], &v = pts[i], &q = pts[i + 1];
        const DVector n1 = unitNormalLeft(p, v), n2 = unitNormalLeft(v, q);
        const double cross = (v.x - p.x) * (q.y - v.y) - (v.y - p.y) * (q.x - v.x);
        const bool parts = d > 0 ? cross < 0 : cross > 0;
        const double ad = std::fabs(d), sgn = d > 0 ? 1.0 : -1.0;
        if (parts) {
            cornerPoints(v, n1 * sgn, n2 * sgn, ad, shape, tolerance, out);
        } else {
            // The two shifted edges meet: their crossing.
            const DPoint a1 = p + n1 * d, a2 = v + n1 * d, b1 = v + n2 * d, b2 = q + n2 * d;
            const DVector r = a2 - a1, s = b2 - b1;
            const double den = r.x * s.y - r.y * s.x;
            if (std::fabs(den) < 1e-12) {
                out.push_back(a2);
            } else {
                const double t = ((b1.x - a1.x) * s.y - (b1.y - a1.y) * s.x) / den;
                out.push_back(a1 + r * t);
            }
        }
    }
    out.push_back(pts[n - 1] + unitNormalLeft(pts[n - 2], pts[n - 1]) * d);
    return out;
}

// The crossing of segments ab and cd strictly inside both; false if none.
bool crossing(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& e, DPoint& at) {
    const DVector r = b - a, s = e - c;
    const double den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < 1e-15) return false;
    const double t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / den;
    const double u = ((c.x - a.x) * r.y - (c.y - a.y) * r.x) / den;
    if (t <= 1e-12 || t >= 1 - 1e-12 || u <= 1e-12 || u >= 1 - 1e-12) return false;
    at = a + r * t;
    return true;
}

}  // namespace

int offsetParts(const PBezierCurve& curve, double distance, int cornerShape, int reduceNodes, int dragging,
                double tolerance, std::list<PBezierCurve>& out) {
    if (curve.numSegments() < 1 || !std::isfinite(distance) || !curve.isFinite()) return 0;
    const double tol = effectiveTolerance(tolerance, dragging);
    const bool closed = curve.isClose() != 0;
    std::vector<DPoint> pts = flatten(curve, tol, closed);
    if (pts.size() < 2) return 0;
    std::vector<std::vector<DPoint>> results;
    if (closed) {
        if (pts.size() < 3) return 0;
        const double area = signedArea(pts);
        // Left of travel is inside for a counter-clockwise outline.
        const double grow = area > 0 ? -distance : distance;
        // Every outer outline of the result: a shrink may part the area.
        std::vector<std::pair<double, Path>> parts;
        for (const Path& p : offsetArea({pts}, grow, cornerShape, tol))
            if (ClipperLib::Orientation(p)) parts.emplace_back(std::fabs(ClipperLib::Area(p)), p);
        std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& part : parts) {
            std::vector<DPoint> ring = ringOf(part.second);
            if (ring.size() < 3) continue;
            // Each part runs the way the curve ran.
            if ((signedArea(ring) > 0) != (area > 0)) std::reverse(ring.begin(), ring.end());
            if (reduceNodes) ring = reduce(ring, true);
            results.push_back(std::move(ring));
        }
    } else {
        std::vector<DPoint> line = shiftOpen(pts, distance, cornerShape, tol);
        if (reduceNodes) line = reduce(line, false);
        results.push_back(std::move(line));
    }
    int count = 0;
    for (const std::vector<DPoint>& r : results) {
        if (r.size() < 2) continue;
        PBezierCurve made = straightCurve(r, closed);
        if (made.numSegments() < 1) continue;
        out.push_back(std::move(made));
        ++count;
    }
    return count;
}

int offset(const PBezierCurve& curve, double distance, int cornerShape, int reduceNodes, int dragging, double tolerance,
           PBezierCurve& out) {
    out = PBezierCurve();
    std::list<PBezierCurve> parts;
    if (offsetParts(curve, distance, cornerShape, reduceNodes, dragging, tolerance, parts) < 1) return 1;
    // The largest part.
    out = std::move(parts.front());
    return 0;
}

int areaOffset(const std::list<PBezierCurve>& curves, std::list<PBezierCurve>& out, double distance, int cornerShape,
               int reduceNodes) {
    if (!std::isfinite(distance)) return 0;
    const double tol = effectiveTolerance(0.5, 0);
    std::vector<std::vector<DPoint>> rings;
    for (const PBezierCurve& c : curves) {
        if (!c.isFinite()) return 0;
        std::vector<DPoint> pts = flatten(c, tol, true);
        if (pts.size() >= 3) rings.push_back(std::move(pts));
    }
    if (rings.empty()) return 0;
    int count = 0;
    for (const Path& p : offsetArea(rings, distance, cornerShape, tol)) {
        std::vector<DPoint> ring = ringOf(p);
        if (reduceNodes) ring = reduce(ring, true);
        if (ring.size() < 3) continue;
        out.push_back(straightCurve(ring, true));
        ++count;
    }
    return count;
}

void filterCurve(PBezierCurve& curve) {
    std::vector<DPoint> pts;
    for (const PBezier& b : curve.getSegments()) {
        if (pts.empty()) pts.push_back(b[0]);
        pts.push_back(b[3]);
    }
    if (pts.size() < 4) return;
    for (const DPoint& p : pts)
        if (!finitePoint(p)) return;
    // A grid of cells the size of the mean edge: each kept edge is listed in
    // the cells its box covers, so a new edge is tested only against its
    // neighbours.
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += pts[i].distance(pts[i - 1]);
    const double cell = std::max(total / static_cast<double>(pts.size()), 1e-6);
    std::unordered_map<long long, std::vector<size_t>> grid;
    auto key = [&](long long x, long long y) { return (x * 73856093LL) ^ (y * 19349663LL); };
    std::vector<DPoint> kept{pts[0]};
    auto cellsOf = [&](const DPoint& a, const DPoint& b, auto&& visit) {
        const long long x0 = static_cast<long long>(std::floor(std::min(a.x, b.x) / cell)),
                        x1 = static_cast<long long>(std::floor(std::max(a.x, b.x) / cell)),
                        y0 = static_cast<long long>(std::floor(std::min(a.y, b.y) / cell)),
                        y1 = static_cast<long long>(std::floor(std::max(a.y, b.y) / cell));
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) return false;
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y) visit(key(x, y));
        return true;
    };
    for (size_t i = 1; i < pts.size(); ++i) {
        const DPoint a = kept.back(), b = pts[i];
        // The earliest kept edge this one crosses, other than its neighbour.
        size_t hit = SIZE_MAX;
        DPoint at;
        cellsOf(a, b, [&](long long k) {
            auto it = grid.find(k);
            if (it == grid.end()) return;
            for (size_t e : it->second) {
                if (e + 2 > kept.size() - 1 || e + 1 >= kept.size() - 1) continue;
                DPoint x;
                if (e < hit && crossing(kept[e], kept[e + 1], a, b, x)) {
                    hit = e;
                    at = x;
                }
            }
        });
        if (hit != SIZE_MAX) {
            kept.resize(hit + 1);
            kept.push_back(at);
        }
        const size_t edge = kept.size() - 1;
        kept.push_back(b);
        cellsOf(kept[edge], b, [&](long long k) { grid[k].push_back(edge); });
    }
    // Edges listed in the grid past a cut are gone from kept; the test
    // above skips every index the kept line no longer has.
    std::vector<PBezier> spans;
    for (size_t i = 1; i < kept.size(); ++i) {
        const DPoint &a = kept[i - 1], &b = kept[i];
        const DVector d = b - a;
        spans.emplace_back(a, a + d * (1.0 / 3), a + d * (2.0 / 3), b);
    }
    curve.setSegments(spans);
}
