/*
 * Converts outline paths to Bezier contours and back, and flattens contours into polylines whose
 * bounds can be measured. A closed shape is held as a contour whose last point repeats the first
 * anchor; pathToContour adds that duplicate and contourToPath folds it away again. Flattening goes
 * from contour to span to recursive halving, with each stage appending to the same polyline, so
 * consecutive spans share their joint.
 */
#include "editcmds/BezierContours.h"
#include "wendle/VertexMode.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <vector>

bool nearlyEqual(double a, double b) { return std::fabs(a - b) < 1e-8; }

double nudgeFromZero(double x) {
    if (std::fabs(x) >= 1e-8) return x;
    if (x > 0) return 1e-8;
    if (x < 0) return -1e-8;
    return x;
}

// NaN fails both tests and gives 0. The cast is undefined outside the int range, so large
// coordinates have to be refused beforehand, as contourIsUsable does.
int roundHalfAway(double x) {
    if (x > 0) return static_cast<int>(x + 0.5);
    if (x < 0) return static_cast<int>(x - 0.5);
    return 0;
}

POINT toIntPoint(const DPoint& p) { return POINT{roundHalfAway(p.x), roundHalfAway(p.y)}; }
DPoint toRealPoint(const POINT& q) { return DPoint(q.x, q.y); }

namespace {

bool usableBezierCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= kContourCoordinateLimit; }
bool usableBezierPoint(const DPoint& p) { return usableBezierCoordinate(p.x) && usableBezierCoordinate(p.y); }
bool finiteBezierPoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

DPoint bezierMidpoint(const DPoint& a, const DPoint& b) { return DPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }

// The refinement of one piece: flat pieces append their inner control points
// and end; the depth and the point count bound the work on any input.
void flattenBezierPiece(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3, double tolerance,
                        int depth, RealPolyline& out) {
    // Neighbouring control points are compared, not their distance from the chord, so a long
    // straight span is halved too. The point limit counts the whole polyline; once it is passed,
    // each waiting piece still adds its three points, which keeps the line reaching the span's
    // end.
    const bool flat = p0.distance(p1) <= tolerance && p1.distance(p2) <= tolerance && p2.distance(p3) <= tolerance;
    if (flat || out.size() > kFlattenPointLimit || depth >= kFlattenDepthLimit) {
        out.push_back(p1);
        out.push_back(p2);
        out.push_back(p3);
        return;
    }
    // Repeated midpoints split the curve at t = 0.5. Control points (0,0), (0,8), (8,8), (8,0)
    // give l2 = (2,6), r1 = (6,6) and c = (4,6), where both halves meet.
    const DPoint l1 = bezierMidpoint(p0, p1), m = bezierMidpoint(p1, p2), r2 = bezierMidpoint(p2, p3);
    const DPoint l2 = bezierMidpoint(l1, m), r1 = bezierMidpoint(m, r2);
    const DPoint c = bezierMidpoint(l2, r1);
    flattenBezierPiece(p0, l1, l2, c, tolerance, depth + 1, out);
    flattenBezierPiece(c, r1, r2, p3, tolerance, depth + 1, out);
}

}  // namespace

bool contourIsUsable(const BezierContour& contour) {
    for (const BPOINT& p : contour)
        if (!usableBezierPoint(p.in) || !usableBezierPoint(p.anchor) || !usableBezierPoint(p.out)) return false;
    return true;
}

int pathToContour(const SimplePath* path, BezierContour* contour) {
    if (!path || !contour) return 0;
    std::vector<SimplePathLocationTriple> triples;
    path->getLocationTripleList(triples);
    for (const SimplePathLocationTriple& t : triples) contour->push_back(BPOINT(t.in, t.vertex, t.out));
    // The copied first point carries the closing span's incoming handle, so it must be made before
    // the front's in handle is overwritten below. The contour should be empty on entry, or front()
    // belongs to earlier points.
    if (path->isClosedSimplePath() && contour->size() > 1 && contour->front().anchor != contour->back().anchor)
        contour->push_back(contour->front());
    if (contour->size() > 1) {
        contour->front().in = contour->front().anchor;
        contour->back().out = contour->back().anchor;
    }
    return 1;
}

int pathsToContours(const std::list<PHashablePointer<SimplePath>>& paths, CPolyPolyBezier* set) {
    if (!set) return 0;
    for (const PHashablePointer<SimplePath>& path : paths) {
        auto* contour = new BezierContour;
        // A failed path still takes a slot, so the added contours match the paths in number and
        // order.
        if (!pathToContour(path.get(), contour)) contour->clear();
        set->Add(contour);
    }
    return 1;
}

int contourToPath(const BezierContour* contour, SimplePath* path) {
    if (!contour || !path) return 0;
    const size_t n = contour->size();
    // Closure means exactly equal end anchors. Anchors A, B, C, A give three vertices, the first
    // taking its incoming handle from the dropped last point.
    const bool closed = n > 1 && contour->front().anchor == contour->back().anchor;
    const size_t count = closed ? n - 1 : n;
    int answer = 1;
    for (size_t i = 0; i < count; ++i) {
        const BPOINT& p = (*contour)[i];
        const DPoint in = closed && i == 0 ? (*contour)[n - 1].in : p.in;
        if (!finiteBezierPoint(in) || !finiteBezierPoint(p.anchor) || !finiteBezierPoint(p.out)) {
            answer = 0;  // the path refuses points that are not finite
            continue;
        }
        path->addTriple(SimplePathVertexTriple(in, p.anchor, p.out, inferVertexMode(in, p.anchor, p.out)));
    }
    if (closed) path->setClosed(1);
    return answer;
}

int contoursToPaths(const CPolyPolyBezier* set, std::list<PHashablePointer<SimplePath>>& paths) {
    paths.clear();
    if (!set) return 0;
    int answer = 1;
    for (int i = 0; i < set->GetSize(); ++i) {
        auto* path = new SimplePath;
        // A path that fails may already hold some points, so it is deleted whole. Positions in the
        // list then no longer match those in the set.
        if (contourToPath(set->getAt(i), path)) {
            paths.emplace_back(path);
        } else {
            delete path;
            answer = 0;
        }
    }
    return answer;
}

DPoint evaluateSpan(const BezierSpan& span, double t) {
    if (t == 0) return span.p0;
    if (t == 1) return span.p3;
    const double u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
    return DPoint(w0 * span.p0.x + w1 * span.p1.x + w2 * span.p2.x + w3 * span.p3.x,
                  w0 * span.p0.y + w1 * span.p1.y + w2 * span.p2.y + w3 * span.p3.y);
}

double nearestSpanParameter(const BezierSpan& span, const DPoint& p) {
    // A coarse scan in steps of 0.01 picks the region, then eight rounds search one old step to
    // either side with a step ten times finer, ending at 1e-10. A best of 0.34 is next searched
    // from 0.33 to 0.35 in steps of 0.001. On equal distances the lower parameter wins.
    double best = 0, bestDistance = 1e100;
    for (double t = 0; t <= 1; t += 0.01) {
        const double d = evaluateSpan(span, t).distance(p);
        if (d < bestDistance) bestDistance = d, best = t;
    }
    double step = 0.01;
    for (int round = 0; round < 8; ++round) {
        const double from = std::max(best - step, 0.0), to = std::min(best + step, 1.0);
        step /= 10;
        for (double t = from; t <= to; t += step) {
            const double d = evaluateSpan(span, t).distance(p);
            if (d < bestDistance) bestDistance = d, best = t;
        }
    }
    return best;
}

void flattenSpan(const BezierSpan& span, RealPolyline& polyline) {
    // NaN distances would fail every flatness test, leaving just the depth and point limits to end
    // the recursion.
    if (!finiteBezierPoint(span.p0) || !finiteBezierPoint(span.p1) || !finiteBezierPoint(span.p2) ||
        !finiteBezierPoint(span.p3))
        return;
    if (polyline.empty()) polyline.push_back(span.p0);
    flattenBezierPiece(span.p0, span.p1, span.p2, span.p3, spanFlatness(span), 0, polyline);
}

double spanFlatness(const BezierSpan& span) {
    // A chord of 6000 raises a tolerance of 1 to 5 but leaves 8 alone. Length is measured between
    // the end anchors, so a looping span whose ends nearly meet keeps its own tolerance.
    const double chord = span.p0.distance(span.p3);
    if (chord > 100000) return std::max(span.tolerance, 100.0);
    if (chord > 10000) return std::max(span.tolerance, 10.0);
    if (chord > 5000) return std::max(span.tolerance, 5.0);
    if (chord > 2000) return std::max(span.tolerance, 3.0);
    return span.tolerance;
}

void flattenContour(const BezierContour& contour, RealPolyline& polyline, double tolerance) {
    for (size_t i = 0; i + 1 < contour.size(); ++i) {
        BezierSpan span(contour[i], contour[i + 1]);
        span.tolerance = tolerance;
        flattenSpan(span, polyline);
    }
}

namespace {
RealRect boundsOfFlattened(const RealPolyline& points) {
    RealRect r;
    if (points.empty()) return r;
    // Starting from the first point keeps the origin out of the bounds; the zero rectangle stands
    // for no points.
    r.left = r.right = points.front().x;
    r.top = r.bottom = points.front().y;
    for (const DPoint& p : points) {
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
}  // namespace

RealRect contourBounds(const BezierContour& contour, double tolerance) {
    RealPolyline points;
    flattenContour(contour, points, tolerance);
    return boundsOfFlattened(points);
}

RealRect contourSetBounds(const CPolyPolyBezier& set, double tolerance) {
    RealPolyline points;
    for (int i = 0; i < set.GetSize(); ++i)
        if (const BezierContour* c = set.getAt(i)) flattenContour(*c, points, tolerance);
    return boundsOfFlattened(points);
}

RECT intPointBounds(const IntPolyline& points) {
    RECT r{0, 0, 0, 0};
    if (points.empty()) return r;
    // Right and bottom are the largest coordinates themselves, not one past them.
    r.left = r.right = points.front().x;
    r.top = r.bottom = points.front().y;
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
