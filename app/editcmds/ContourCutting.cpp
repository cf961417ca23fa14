/*
 * Splits and tidies Bezier contours and reduces them to integer polylines on which containment is
 * tested. Cutting runs in stages: the spans are searched for the place nearest to a point, a point
 * is inserted there without changing the shape, and the point list is then split or, for a closed
 * contour, rotated. Containment flattens and rounds the contour first, then counts crossings of a
 * leftward ray through intersectLines and withinSegmentBox. A contour is closed here when its
 * first and last anchors are exactly equal, so several steps take care to keep or to break that
 * equality.
 */
#include "editcmds/ContourCutting.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Everything is moved so that a2 is the origin, which leaves the first line as y = m1 * x. For
// (2,2)-(0,0) against (0,2)-(2,0), m1 is 1, m2 is -1 and the second line's intercept is 2, so x =
// 2 / (1 + 1) = 1 and y = 1. Vertical lines have no slope and take their own branches. On a result
// of 0, out is (0, 0), which is not an intersection.
int intersectLines(const DPoint& a1, const DPoint& a2, const DPoint& b1, const DPoint& b2, DPoint& out) {
    out = DPoint(0, 0);
    if (a1 == a2 || b1 == b2) return 0;
    const DPoint a = a1 - a2, c1 = b1 - a2, c2 = b2 - a2;
    double x, y;
    if (std::fabs(c1.x - c2.x) < 1e-8) {
        x = c1.x;
        if (std::fabs(a.x) < 1e-8) return 0;
        y = (a.y / a.x) * x;
    } else {
        const double m2 = (c1.y - c2.y) / (c1.x - c2.x);
        if (std::fabs(a.x) < 1e-8) {
            x = 0;
            y = c2.y - m2 * c2.x;
        } else {
            const double m1 = a.y / a.x;
            if (std::fabs(m1 - m2) < 1e-8) return 0;
            x = (c2.y - m2 * c2.x) / (m1 - m2);
            y = m1 * x;
        }
    }
    out = DPoint(x + a2.x, y + a2.y);
    return 1;
}

// intersectLines works on infinite lines, so this test confines its result to a segment. The slack
// matters for horizontal and vertical segments, whose box has no height or width and would reject
// a point that is off by a rounding error.
bool withinSegmentBox(const DPoint& s1, const DPoint& s2, const DPoint& p) {
    return std::min(s1.x, s2.x) - 1e-8 <= p.x && p.x <= std::max(s1.x, s2.x) + 1e-8 &&
           std::min(s1.y, s2.y) - 1e-8 <= p.y && p.y <= std::max(s1.y, s2.y) + 1e-8;
}

namespace {

IntPolyline roundedContourPolyline(const BezierContour& contour) {
    RealPolyline real;
    flattenContour(contour, real, 1.0);
    IntPolyline points;
    points.reserve(real.size());
    for (const DPoint& p : real) points.push_back(toIntPoint(p));
    return points;
}

bool sameIntPoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Whether the ray through vertex j+1 (the end of edge j) crosses the
// boundary there rather than touching a local top or bottom; -1 when the
// polyline has no point off the ray's line at all. last is set when the
// decisive point was found by wrapping round to the start.
int rayCrossesAtVertex(const IntPolyline& pts, size_t j, bool& last) {
    const size_t n = pts.size();
    const LONG a = pts[j + 1].y, w = pts[j].y;
    // Past the end the search resumes at index 1, not 0, because a closed polyline repeats its
    // first point as its last one.
    size_t k = j + 2 < n ? j + 2 : 1;
    LONG b = pts[k % n].y;
    if (b == a) {
        bool found = false;
        for (size_t m = j + 2; m < n; ++m)
            if (pts[m].y != a) {
                b = pts[m].y, found = true;
                break;
            }
        if (!found) {
            for (size_t m = 1; m < n; ++m)
                if (pts[m].y != a) {
                    b = pts[m].y, found = true, last = true;
                    break;
                }
        }
        if (!found) return -1;
    }
    // The vertex is an extreme when both neighbours lie on the same side of it. With w = 0 and a =
    // 5, b = 9 goes on through the ray and counts 1, while b = 2 turns back and counts 0.
    if ((a < w && a < b) || (a > w && a > b)) return 0;
    return 1;
}

// The distance from p to the box of the span's control points: no point of
// the span is nearer.
double spanBoxDistance(const BezierSpan& span, const DPoint& p) {
    const double left = std::min({span.p0.x, span.p1.x, span.p2.x, span.p3.x});
    const double right = std::max({span.p0.x, span.p1.x, span.p2.x, span.p3.x});
    const double top = std::min({span.p0.y, span.p1.y, span.p2.y, span.p3.y});
    const double bottom = std::max({span.p0.y, span.p1.y, span.p2.y, span.p3.y});
    // Each axis contributes nothing while p lies between the two sides. For a box of 0..10 by 0..4
    // and p = (13, 8), dx is 3, dy is 4 and the distance is 5; inside the box it is 0.
    const double dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0.0);
    const double dy = p.y < top ? top - p.y : (p.y > bottom ? p.y - bottom : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

IntPolyline roundedContainmentPolyline(const BezierContour& contour) { return roundedContourPolyline(contour); }

int pointInContour(const BezierContour& contour, const POINT& q) {
    return pointInRoundedPolyline(roundedContourPolyline(contour), q);
}

// An odd number of crossings means inside. In the diamond (5,0), (10,5), (5,10), (0,5), (5,0) with
// q = (5,5), the crossings at (10,5) fall off the ray. The edge ending at (0,5) counts 1, since
// its neighbours lie at y 10 and 0, and the edge starting there is skipped, so the count is 1.
int pointInRoundedPolyline(const IntPolyline& pts, const POINT& q) {
    if (pts.empty()) return 0;
    const RECT box = intPointBounds(pts);
    if (q.x < box.left || q.x > box.right || q.y < box.top || q.y > box.bottom) return 0;
    // The ray runs left and ends one unit beyond the box, so its far end is certain to lie outside
    // the contour.
    const DPoint from = toRealPoint(q), to(static_cast<double>(box.left) - 1, q.y);
    int count = 0;
    for (size_t j = 0; j + 1 < pts.size(); ++j) {
        const POINT& s = pts[j];
        const POINT& e = pts[j + 1];
        if ((s.y > q.y && e.y > q.y) || (s.y < q.y && e.y < q.y)) continue;
        DPoint x;
        const DPoint rs = toRealPoint(s), re = toRealPoint(e);
        // An edge lying along the ray is parallel to it and yields no point; the vertex test at
        // the end of the edge before it decides for the whole flat run.
        if (!intersectLines(rs, re, from, to, x)) continue;
        if (!withinSegmentBox(rs, re, x) || !withinSegmentBox(from, to, x)) continue;
        // A crossing at the start vertex was already judged by the edge that ends there; counting
        // it here too would upset the parity.
        if (sameIntPoint(toIntPoint(x), s)) continue;
        if (static_cast<LONG>(x.x) == e.x && static_cast<LONG>(x.y) == e.y) {
            bool last = false;
            const int crosses = rayCrossesAtVertex(pts, j, last);
            if (crosses < 0) return 0;
            count += crosses;
            // The search had to wrap round, so the remaining edges all lie flat on the ray and can
            // add no crossing.
            if (last) break;
            continue;
        }
        ++count;
    }
    return count % 2 == 1 ? 1 : 0;
}

int insertNearestPoint(BezierContour& contour, const DPoint& p) {
    return insertNearestPoint(contour, p, 0, static_cast<int>(contour.size()) - 1);
}

int insertNearestPoint(BezierContour& contour, const DPoint& p, int from, int to) {
    const int n = static_cast<int>(contour.size());
    if (n < 2 || from < 0 || from >= to || to > n) return -1;
    if (to > n - 1) to = n - 1;  // a span needs its end point
    if (from >= to) return -1;
    // Each span lies within the box of its control points: a span whose box
    // is farther from p than the span of the nearest box passes cannot hold
    // the nearest point, and is not searched.
    int seed = from;
    // The span with the nearest box supplies a real distance as an upper bound. This first pass
    // needs no curve search, and the second pass searches only spans whose box is within that
    // bound.
    double seedBox = 1e300;
    for (int i = from; i < to; ++i) {
        const double d =
            spanBoxDistance(BezierSpan(contour[static_cast<size_t>(i)], contour[static_cast<size_t>(i) + 1]), p);
        if (d < seedBox) seedBox = d, seed = i;
    }
    const BezierSpan seedSpan(contour[static_cast<size_t>(seed)], contour[static_cast<size_t>(seed) + 1]);
    const double bound = evaluateSpan(seedSpan, nearestSpanParameter(seedSpan, p)).distance(p);
    double best = 2147483647.0;
    int index = -1;
    DPoint q;
    for (int i = from; i < to; ++i) {
        const BezierSpan span(contour[static_cast<size_t>(i)], contour[static_cast<size_t>(i) + 1]);
        // (Widened by a hair: the two distances are worked out differently.)
        if (spanBoxDistance(span, p) > bound * (1 + 1e-9) + 1e-9) continue;
        const DPoint onSpan = evaluateSpan(span, nearestSpanParameter(span, p));
        const double d = onSpan.distance(p);
        // The strict comparison lets the earlier of two equally near spans win, as happens when p
        // is nearest to an anchor they share.
        if (d < best) best = d, index = i + 1, q = onSpan;
    }
    if (index < 0) return -1;
    contour.insert(contour.begin() + index, BPOINT(q));
    // These references are taken after the insertion, which may reallocate the vector and would
    // leave earlier ones dangling.
    BPOINT& before = contour[static_cast<size_t>(index) - 1];
    BPOINT& point = contour[static_cast<size_t>(index)];
    BPOINT& after = contour[static_cast<size_t>(index) + 1];
    const DPoint A = before.anchor, B = before.out, C = after.in, D = after.anchor;
    const double t = nearestSpanParameter(BezierSpan(A, B, C, D), point.anchor);
    // This is de Casteljau's subdivision, which keeps the curve's shape. For (0,0), (0,4), (4,4),
    // (4,0) at t = 0.5, l1 is (0,2), m is (2,4) and r is (4,2); the new point gets in (1,3),
    // anchor (2,3) and out (3,3).
    const DPoint l1 = A + (B - A) * t, m = B + (C - B) * t, r = C + (D - C) * t;
    point.anchor = evaluateSpan(BezierSpan(A, B, C, D), t);
    before.out = l1;
    point.in = l1 + (m - l1) * t;
    after.in = r;
    point.out = m + (r - m) * t;
    return index;
}

int insertPointAlongCurve(BezierContour& curve, const DPoint& p, int from) {
    const int n = static_cast<int>(curve.size());
    if (from < 0 || from >= n - 1) return -1;
    for (int i = from; i < n - 1; ++i) {
        BezierSpan span(curve[static_cast<size_t>(i)], curve[static_cast<size_t>(i) + 1]);
        span.tolerance = 1.0;
        // The box distance is a lower bound for the curve distance, so a span failing here would
        // fail the exact test below, and the costlier search is spared.
        if (!(spanBoxDistance(span, p) <= (spanFlatness(span) + 1.0) * (1 + 1e-9))) continue;
        if (evaluateSpan(span, nearestSpanParameter(span, p)).distance(p) <= spanFlatness(span) + 1.0)
            return insertNearestPoint(curve, p, i, i + 1);
    }
    return insertNearestPoint(curve, p, from, n - 1);
}

void splitContourAt(const BezierContour& contour, int i, BezierContour& head, BezierContour& tail) {
    const int n = static_cast<int>(contour.size());
    if (i < 0 || i >= n) return;
    head.insert(head.end(), contour.begin(), contour.begin() + i + 1);
    tail.insert(tail.end(), contour.begin() + i, contour.end());
    // Point i goes to both parts: five points cut at 2 give 0..2 and 2..4. The size tested is that
    // of the whole destination, so a part appended to existing points gets no second copy.
    if (head.size() == 1) head.push_back(head.front());
    if (tail.size() == 1) tail.push_back(tail.front());
}

int cutContourAt(CPolyPolyBezier& set, int k, const DPoint& p) {
    BezierContour* contour = set.getAt(k);
    if (!contour || contour->size() <= 1) return -1;
    const int i = insertNearestPoint(*contour, p);
    if (i < 0) return -1;
    const int n = static_cast<int>(contour->size());
    // The closing point duplicates the start, so the start takes over its incoming handle and the
    // duplicate is left out. With n = 5 and i = 2 the new order is 2, 3, 0, 1, 2, which begins and
    // ends at the cut.
    if (contour->front().anchor == contour->back().anchor) {
        (*contour)[0].in = (*contour)[static_cast<size_t>(n) - 1].in;
        auto* opened = new BezierContour;
        opened->reserve(static_cast<size_t>(n));
        opened->insert(opened->end(), contour->begin() + i, contour->begin() + (n - 1));
        opened->insert(opened->end(), contour->begin(), contour->begin() + i + 1);
        BPOINT& first = opened->front();
        // Without the shift both ends would have equal anchors and the contour would still count
        // as closed.
        const DPoint shift(0.0001, 0.0001);
        first.in = first.in + shift, first.anchor = first.anchor + shift, first.out = first.out + shift;
        set.replaceAt(k, opened);
        return 1;
    }
    auto* head = new BezierContour;
    auto* tail = new BezierContour;
    splitContourAt(*contour, i, *head, *tail);
    // The tail goes directly behind the head, so contours after k move up by one and a caller's
    // indexes beyond k must follow.
    set.replaceAt(k, head);
    set.InsertAt(k + 1, tail);
    return 2;
}

void mergeCoincidentPoints(CPolyPolyBezier& set) {
    for (int c = 0; c < set.GetSize(); ++c) {
        BezierContour* contour = set.getAt(c);
        if (!contour || contour->size() <= 2) continue;
        BezierContour& pts = *contour;
        // Recorded before merging, since a merge can remove the closing point itself.
        const bool closed = pts.front().anchor == pts.back().anchor;
        size_t s = 0;
        while (s < pts.size() && pts.size() >= 3) {
            // Each candidate is compared with the first anchor of the run, not with its neighbour,
            // so a chain of tiny steps cannot drift into one long run.
            const DPoint r = pts[s].anchor;
            size_t e = s, next = s + 1;
            while (next < pts.size() && std::fabs(pts[next].anchor.x - r.x) < 0.0001 &&
                   std::fabs(pts[next].anchor.y - r.y) < 0.0001)
                e = next++;
            if (e > s) {
                // The surviving point keeps its own incoming handle and takes the outgoing one of
                // the last point removed, so the curves on both sides keep their handles.
                pts[s].out = pts[e].out;
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                          pts.begin() + static_cast<std::ptrdiff_t>(e) + 1);
                if (pts.size() < 3) break;
                s = s + 1;  // the point that ended the run
            } else {
                s = next;
            }
        }
        // A run that took in the closing point keeps its first point, a
        // hair's breadth off the start: the contour ends on its start again,
        // or it would be handed on as an open path and its area lost.
        if (closed && pts.size() > 1 && !(pts.back().anchor == pts.front().anchor)) {
            BPOINT& last = pts.back();
            const double dx = pts.front().anchor.x - last.anchor.x, dy = pts.front().anchor.y - last.anchor.y;
            last.anchor = pts.front().anchor;
            last.in = DPoint(last.in.x + dx, last.in.y + dy);
            last.out = DPoint(last.out.x + dx, last.out.y + dy);
        }
    }
}

void putLargestContourFirst(CPolyPolyBezier& set) {
    if (set.GetSize() <= 1) return;
    int largest = 0;
    double largestArea = -1;
    for (int i = 0; i < set.GetSize(); ++i) {
        const BezierContour* c = set.getAt(i);
        const RECT r = intPointBounds(c ? roundedContourPolyline(*c) : IntPolyline());
        // Worked out in double because a box of 100000 by 100000 units has an area of 1e10, beyond
        // a 32-bit LONG.
        const double area = (static_cast<double>(r.right) - r.left) * (static_cast<double>(r.bottom) - r.top);
        if (area > largestArea) largestArea = area, largest = i;
    }
    if (largest == 0) return;
    // Both contours are copied before either slot is replaced, so neither is read after its slot
    // has been given another one.
    BezierContour* first = new BezierContour(*set.getAt(0));
    BezierContour* other = new BezierContour(*set.getAt(largest));
    set.replaceAt(0, other);
    set.replaceAt(largest, first);
}

namespace {

// Only the two ends are trimmed: everything between the first and the last point inside the bounds
// is kept, even points outside, so the polyline is not broken apart. If points 1 and 3 of 0..4 are
// inside, 1..3 remain. With no point inside, out is left as it was.
void trimmedRoundedPolyline(const BezierContour& contour, RealRect bounds, double widen, IntPolyline& out) {
    RealPolyline pts;
    flattenContour(contour, pts, 1.0);
    bounds.left -= widen, bounds.top -= widen, bounds.right += widen, bounds.bottom += widen;
    auto inside = [&](const DPoint& p) {
        return bounds.left < p.x && p.x < bounds.right && bounds.top < p.y && p.y < bounds.bottom;
    };
    size_t first = pts.size(), last = 0;
    for (size_t i = 0; i < pts.size(); ++i)
        if (inside(pts[i])) {
            if (first == pts.size()) first = i;
            last = i;
        }
    if (first == pts.size()) return;
    for (size_t i = first; i <= last; ++i) {
        const POINT q = toIntPoint(pts[i]);
        if (!out.empty() && sameIntPoint(out.back(), q)) continue;
        out.push_back(q);
    }
}

}  // namespace

void buildSlicePolyline(const BezierContour& curve, IntPolyline& polyline, RealRect bounds) {
    trimmedRoundedPolyline(curve, bounds, 3.0, polyline);
}

void buildContourPolylines(const CPolyPolyBezier& set, CPolyPolyPoint& polylines, RealRect bounds) {
    double widen = 3.0;
    for (int i = 0; i < set.GetSize(); ++i) {
        auto* polyline = new IntPolyline;
        // A missing or wholly trimmed contour still adds an empty polyline, so that polyline i
        // belongs to contour i.
        if (const BezierContour* c = set.getAt(i)) trimmedRoundedPolyline(*c, bounds, widen, *polyline);
        polylines.Add(polyline);
        widen += 3.0;
    }
}
