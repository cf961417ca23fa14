#include "editcmds/CurvedSlice.h"
#include "editcmds/SliceArrangement.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double slicePointDistance(const POINT& a, const POINT& b) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool isClosedSliceContour(const BezierContour* c) {
    return c && c->size() > 1 && c->front().anchor == c->back().anchor;
}

// A copy of the point taken in reverse order along its curve.
BPOINT reversedSlicePoint(const BPOINT& p) {
    BPOINT r = p;
    std::swap(r.in, r.out);
    return r;
}

void appendSliceRange(BezierContour& to, const BezierContour& from, int first, int last) {
    for (int i = first; i <= last; ++i) to.push_back(from[static_cast<size_t>(i)]);
}
void appendSliceReversed(BezierContour& to, const BezierContour& from, int first, int last) {
    for (int i = first; i >= last; --i) to.push_back(reversedSlicePoint(from[static_cast<size_t>(i)]));
}
void shiftSliceStart(BPOINT& p) {
    const DPoint d(0.0001, 0.0001);
    p.in = p.in + d, p.anchor = p.anchor + d, p.out = p.out + d;
}

// The rounded polylines of a set's contours for containment tests, each made
// on first use: the set does not change while crossings are searched.
class ContainmentCache {
public:
    explicit ContainmentCache(const CPolyPolyBezier& set)
        : set_(set), polylines_(static_cast<size_t>(std::max(set.GetSize(), 0))) {}
    int contains(int c, const POINT& q) {
        const BezierContour* contour = set_.getAt(c);
        if (!contour) return 0;
        std::unique_ptr<IntPolyline>& slot = polylines_[static_cast<size_t>(c)];
        if (!slot) slot = std::make_unique<IntPolyline>(roundedContainmentPolyline(*contour));
        return pointInRoundedPolyline(*slot, q);
    }

private:
    const CPolyPolyBezier& set_;
    std::vector<std::unique_ptr<IntPolyline>> polylines_;
};

void snapToNearVertexCached(const CPolyPolyBezier& set, const IntPolyline& slice, int& index,
                            std::vector<int>& contours, ContainmentCache& cache) {
    const int n = static_cast<int>(slice.size());
    if (index < 0 || index >= n) return;
    for (int c = 0; c < set.GetSize(); ++c) {
        const BezierContour* contour = set.getAt(c);
        if (!contour) continue;
        for (const BPOINT& p : *contour) {
            const POINT v = toIntPoint(p.anchor);
            const double d = slicePointDistance(slice[static_cast<size_t>(index)], v);
            if (d > 4.0) continue;
            if (index > 0 && d > slicePointDistance(slice[static_cast<size_t>(index) - 1], v)) continue;
            if (cache.contains(c, slice[static_cast<size_t>(index)]) != 1) continue;
            contours.push_back(c);
            while (index + 1 < n && slicePointDistance(slice[static_cast<size_t>(index) + 1], v) <
                                        slicePointDistance(slice[static_cast<size_t>(index)], v))
                ++index;
            break;
        }
    }
}

// Edges a run of an outline holds for the crossing search.
constexpr size_t kCrossingRun = 16;

bool findCrossingCached(const CPolyPolyBezier& set, const CPolyPolyPoint& contourPolylines, const IntPolyline& slice,
                        POINT& point, int& position, std::vector<int>& contours, ContainmentCache& cache) {
    point = POINT{0, 0};
    if (position < 0) position = 0;
    const int n = static_cast<int>(slice.size());
    const int start = position;
    bool found = false;
    // Each polyline's box, so that a slice segment skips the polylines it
    // cannot meet.
    std::vector<RECT> boxes;
    boxes.reserve(static_cast<size_t>(contourPolylines.GetSize()));
    for (int s = 0; s < contourPolylines.GetSize(); ++s)
        boxes.push_back(contourPolylines.getAt(s) ? intPointBounds(*contourPolylines.getAt(s)) : RECT{1, 1, 0, 0});
    // And the box of each run of edges along it: a curve wandering over a
    // long outline meets few of its runs, and a run whose box misses the
    // slice segment's holds no edge whose box meets it.
    std::vector<std::vector<RECT>> runBoxes(boxes.size());
    for (int s = 0; s < contourPolylines.GetSize(); ++s)
        if (const IntPolyline* poly = contourPolylines.getAt(s))
            for (size_t k = 0; k + 1 < poly->size(); k += kCrossingRun) {
                RECT box{(*poly)[k].x, (*poly)[k].y, (*poly)[k].x, (*poly)[k].y};
                for (size_t i = k + 1; i <= std::min(k + kCrossingRun, poly->size() - 1); ++i) {
                    const POINT& q = (*poly)[i];
                    box.left = std::min(box.left, q.x), box.right = std::max(box.right, q.x);
                    box.top = std::min(box.top, q.y), box.bottom = std::max(box.bottom, q.y);
                }
                runBoxes[static_cast<size_t>(s)].push_back(box);
            }
    for (int r = position; r < n - 1; ++r) {
        if (found && r - position >= 5) return true;
        if (!found) {
            snapToNearVertexCached(set, slice, r, contours, cache);
            if (!contours.empty()) {
                point = slice[static_cast<size_t>(r)];
                position = r;
                return true;
            }
            if (r >= n - 1) break;
        }
        const DPoint s1 = toRealPoint(slice[static_cast<size_t>(r)]),
                     s2 = toRealPoint(slice[static_cast<size_t>(r) + 1]);
        const POINT& t1 = slice[static_cast<size_t>(r)];
        const POINT& t2 = slice[static_cast<size_t>(r) + 1];
        const LONG left = std::min(t1.x, t2.x), right = std::max(t1.x, t2.x);
        const LONG top = std::min(t1.y, t2.y), bottom = std::max(t1.y, t2.y);
        for (int s = 0; s < contourPolylines.GetSize(); ++s) {
            const IntPolyline* poly = contourPolylines.getAt(s);
            const RECT& box = boxes[static_cast<size_t>(s)];
            if (!poly || std::max(s1.x, s2.x) < box.left - 1e-8 || std::min(s1.x, s2.x) > box.right + 1e-8 ||
                std::max(s1.y, s2.y) < box.top - 1e-8 || std::min(s1.y, s2.y) > box.bottom + 1e-8)
                continue;
            const std::vector<RECT>& runs = runBoxes[static_cast<size_t>(s)];
            for (size_t k = 0; k + 1 < poly->size(); ++k) {
                if (k % kCrossingRun == 0) {
                    const RECT& run = runs[k / kCrossingRun];
                    if (run.right < left || run.left > right || run.bottom < top || run.top > bottom) {
                        k += kCrossingRun - 1;
                        continue;
                    }
                }
                // A crossing lies in both segments' boxes: an edge whose
                // whole-unit box misses the slice segment's is passed over
                // before any arithmetic, which on outlines of many edges
                // is most of them.
                const POINT& q1 = (*poly)[k];
                const POINT& q2 = (*poly)[k + 1];
                if (std::max(q1.x, q2.x) < left || std::min(q1.x, q2.x) > right || std::max(q1.y, q2.y) < top ||
                    std::min(q1.y, q2.y) > bottom)
                    continue;
                const DPoint e1 = toRealPoint(q1), e2 = toRealPoint(q2);
                DPoint x;
                if (!intersectLines(s1, s2, e1, e2, x)) continue;
                if (!withinSegmentBox(s1, s2, x) || !withinSegmentBox(e1, e2, x)) continue;
                if (!found) {
                    if (start >= 1) {
                        const POINT& from = slice[static_cast<size_t>(start)];
                        if (std::abs(static_cast<long long>(roundHalfAway(x.x)) - from.x) <= 1 &&
                            std::abs(static_cast<long long>(roundHalfAway(x.y)) - from.y) <= 1)
                            continue;
                    }
                    point = toIntPoint(x);
                    position = r;
                    contours.push_back(s);
                    found = true;
                    break;
                }
                if (s != contours.front()) {
                    contours.push_back(s);
                    return true;
                }
            }
        }
    }
    return found;
}

// Pieces whose area is less than this times the length of the cut edge
// they gained are slivers: narrower, on average, than the flattening
// tolerance the crossings are found within.
constexpr double kSliceSliverWidth = 1.0;

double sliceFlattenedArea(const BezierContour& contour) {
    RealPolyline pts;
    flattenContour(contour, pts, 1.0);
    double twice = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const DPoint& p = pts[i];
        const DPoint& q = pts[(i + 1) % pts.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

// A piece's area over the length of the chord it was cut along: its mean
// width across the chord.
double sliceSliverWidth(const BezierContour& piece, const BezierContour& chord) {
    RealPolyline pts;
    flattenContour(chord, pts, 1.0);
    double length = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) length += pts[i].distance(pts[i + 1]);
    return length > 0 ? sliceFlattenedArea(piece) / length : 0;
}

}  // namespace

void snapToNearVertex(const CPolyPolyBezier& set, const IntPolyline& slice, int& index, std::vector<int>& contours) {
    ContainmentCache cache(set);
    snapToNearVertexCached(set, slice, index, contours, cache);
}

bool findCrossing(const CPolyPolyBezier& set, const CPolyPolyPoint& contourPolylines, const IntPolyline& slice,
                  POINT& point, int& position, std::vector<int>& contours) {
    ContainmentCache cache(set);
    return findCrossingCached(set, contourPolylines, slice, point, position, contours, cache);
}

int cutAlongChord(CPolyPolyBezier& set, BezierContour& curve, int a, int b, const DPoint& p1, const DPoint& p2,
                  bool inside) {
    if (!set.getAt(a) || !set.getAt(b)) return -1;
    // A closed contour split off a sliver is given back as it was, and the
    // curve too.
    const bool splitting = a == b && isClosedSliceContour(set.getAt(a));
    const BezierContour curveBefore = splitting ? curve : BezierContour();
    const BezierContour contourBefore = splitting ? *set.getAt(a) : BezierContour();
    // The chord runs along the curve from p1 to p2, in the curve's order:
    // the pieces take its first point's handle at p1 and its last's at p2.
    const int i1 = insertPointAlongCurve(curve, p1, 0);
    if (i1 < 0) return -1;
    const int i2 = insertPointAlongCurve(curve, p2, i1);
    if (i2 <= i1) return -1;
    BezierContour chord(curve.begin() + i1, curve.begin() + i2 + 1);
    curve.erase(curve.begin(), curve.begin() + i2);
    const int t = static_cast<int>(chord.size());
    if (t < 2) return -1;

    if (a == b) {
        BezierContour& c = *set.getAt(a);
        int n = static_cast<int>(c.size());
        const bool closed = isClosedSliceContour(&c);
        if (n < 2 || (closed && !inside)) return -1;
        int j1 = insertNearestPoint(c, p1);
        int j2 = insertNearestPoint(c, p2);
        if (j1 < 0 || j2 < 0) return -1;
        bool reversed = false;
        if (j1 >= j2) {
            ++j1;
            std::swap(j1, j2);
            reversed = true;
        }
        n += 2;
        if (closed) {
            c[0].in = c[static_cast<size_t>(n) - 1].in;
            auto l = std::make_unique<BezierContour>();
            appendSliceRange(*l, c, j1, j2);
            if (l->size() < 2) return -1;
            if (!reversed) {
                l->front().in = chord[0].out;
                l->back().out = chord[static_cast<size_t>(t) - 1].in;
                appendSliceReversed(*l, chord, t - 2, 1);
            } else {
                l->front().in = chord[static_cast<size_t>(t) - 1].in;
                l->back().out = chord[0].out;
                appendSliceRange(*l, chord, 1, t - 2);
            }
            l->push_back(l->front());
            auto m = std::make_unique<BezierContour>();
            appendSliceRange(*m, c, 0, j1);
            if (!reversed)
                appendSliceRange(*m, chord, 1, t - 2);
            else
                appendSliceReversed(*m, chord, t - 2, 1);
            appendSliceRange(*m, c, j2, n - 2);
            (*m)[static_cast<size_t>(j1)].out = reversed ? chord[static_cast<size_t>(t) - 1].in : chord[0].out;
            (*m)[static_cast<size_t>(j1 + t - 1)].in = reversed ? chord[0].out : chord[static_cast<size_t>(t) - 1].in;
            m->push_back(m->front());
            // Where the rounded curve runs close along a dense outline it
            // meets it twice within a few units (a slice point near an
            // anchor counts as a crossing): cutting there would split off a
            // sliver narrower than the rounding, which no one drew. Nothing
            // is cut, and the caller looks for a crossing beyond p2.
            if (sliceSliverWidth(*l, chord) < kSliceSliverWidth || sliceSliverWidth(*m, chord) < kSliceSliverWidth) {
                curve = curveBefore;
                c = contourBefore;
                return 0;
            }
            set.replaceAt(a, m.release());
            set.InsertAt(a + 1, l.release());
            return 2;
        }
        auto head = std::make_unique<BezierContour>();
        auto middle = std::make_unique<BezierContour>();
        auto tail = std::make_unique<BezierContour>();
        BezierContour rest;
        splitContourAt(c, j1, *head, rest);
        splitContourAt(rest, j2 - j1, *middle, *tail);
        set.replaceAt(a, head.release());
        set.InsertAt(a + 1, middle.release());
        set.InsertAt(a + 2, tail.release());
        return 3;
    }

    BezierContour& ca = *set.getAt(a);
    BezierContour& cb = *set.getAt(b);
    if (ca.size() < 2 || cb.size() < 2) return -1;
    const bool aClosed = isClosedSliceContour(&ca), bClosed = isClosedSliceContour(&cb);
    const int iA = insertNearestPoint(ca, p1);
    const int iB = insertNearestPoint(cb, p2);
    if (iA < 0 || iB < 0) return -1;
    const int nA = static_cast<int>(ca.size()), nB = static_cast<int>(cb.size());
    ca.push_back(ca.front());
    cb.push_back(cb.front());
    const bool sameSense = pointInContour(ca, toIntPoint(p2)) == pointInContour(cb, toIntPoint(p1));
    ca.pop_back();
    cb.pop_back();
    const BPOINT& chordEnd = chord[static_cast<size_t>(t) - 1];

    BezierContour d, e;
    if (bClosed) {
        cb[0].in = cb[static_cast<size_t>(nB) - 1].in;
        if (sameSense) {
            appendSliceRange(d, cb, iB, nB - 2);
            appendSliceRange(d, cb, 0, iB);
        } else {
            appendSliceReversed(d, cb, iB, 0);
            appendSliceReversed(d, cb, nB - 2, iB);
        }
        d.front().in = chordEnd.in;
        d[static_cast<size_t>(nB) - 1].out = chordEnd.in;
        shiftSliceStart(d.front());
        appendSliceReversed(d, chord, t - 2, 1);
    } else if (!aClosed) {
        DPoint q1 = p1, q2 = p2;
        if (b < a) std::swap(a, b), std::swap(q1, q2);
        const int r1 = cutContourAt(set, b, q2);
        const int r2 = cutContourAt(set, a, q1);
        return std::max(r1, 1) + std::max(r2, 1);
    } else if (sameSense) {
        splitContourAt(cb, iB, e, d);
        e.back().out = chordEnd.in;
        appendSliceReversed(e, chord, t - 2, 1);
        d.front().in = chordEnd.in;
    } else {
        BezierContour head, tail;
        splitContourAt(cb, iB, head, tail);
        appendSliceReversed(d, head, static_cast<int>(head.size()) - 1, 0);
        d.front().in = chordEnd.in;
        appendSliceReversed(e, tail, static_cast<int>(tail.size()) - 1, 0);
        e.back().out = chordEnd.in;
        appendSliceReversed(e, chord, t - 2, 1);
    }

    auto merged = std::make_unique<BezierContour>();
    if (aClosed) {
        ca[0].in = ca[static_cast<size_t>(nA) - 1].in;
        BezierContour m;
        appendSliceRange(m, ca, iA, nA - 2);
        appendSliceRange(m, ca, 0, iA);
        shiftSliceStart(m.front());
        m.front().in = chord[0].out;
        m[static_cast<size_t>(nA) - 1].out = chord[0].out;
        appendSliceRange(m, chord, 1, t - 2);
        if (!e.empty()) {
            merged->insert(merged->end(), e.begin(), e.end());
            merged->insert(merged->end(), m.begin(), m.end());
            merged->insert(merged->end(), d.begin(), d.end());
        } else {
            merged->insert(merged->end(), m.begin(), m.end());
            merged->insert(merged->end(), d.begin(), d.end());
            merged->push_back(m.front());
        }
    } else {
        BezierContour head, tail;
        splitContourAt(ca, iA, head, tail);
        head.back().out = chord[0].out;
        tail.front().in = chord[0].out;
        merged->insert(merged->end(), head.begin(), head.end());
        appendSliceRange(*merged, chord, 1, t - 2);
        merged->insert(merged->end(), d.begin(), d.end());
        merged->insert(merged->end(), tail.begin(), tail.end());
    }
    set.replaceAt(a, merged.release());
    set.removeAt(b);
    return 1;
}

namespace {

// The working flatness of a span of this chord (the rule of flattenSpan).
double sliceWorkingTolerance(double chord) {
    if (chord > 100000) return 100.0;
    if (chord > 10000) return 10.0;
    if (chord > 5000) return 5.0;
    if (chord > 2000) return 3.0;
    return 1.0;
}

double sliceSetTolerance(const CPolyPolyBezier& set) {
    double tol = 1.0;
    for (int i = 0; i < set.GetSize(); ++i)
        if (const BezierContour* c = set.getAt(i))
            for (size_t k = 0; k + 1 < c->size(); ++k)
                tol = std::max(tol, sliceWorkingTolerance((*c)[k].anchor.distance((*c)[k + 1].anchor)));
    return tol;
}

std::vector<RealPolyline> flattenedSliceSet(const CPolyPolyBezier& set, bool closedOnly) {
    std::vector<RealPolyline> out;
    for (int i = 0; i < set.GetSize(); ++i) {
        const BezierContour* c = set.getAt(i);
        if (!c || (closedOnly && !isClosedSliceContour(c))) continue;
        // A straight span is its chord: flattening it into unit steps
        // would only multiply the rows' work.
        RealPolyline& pts = out.emplace_back();
        for (size_t k = 0; k + 1 < c->size(); ++k) {
            const BPOINT &a = (*c)[k], &b = (*c)[k + 1];
            if (a.out == a.anchor && b.in == b.anchor) {
                if (pts.empty()) pts.push_back(a.anchor);
                pts.push_back(b.anchor);
            } else {
                BezierSpan span(a, b);
                span.tolerance = 1.0;
                flattenSpan(span, pts);
            }
        }
    }
    return out;
}

RealRect boundsOfPolylines(const std::vector<RealPolyline>& polylines) {
    RealRect box;
    bool first = true;
    for (const RealPolyline& pts : polylines)
        for (const DPoint& p : pts) {
            if (first) box = RealRect{p.x, p.y, p.x, p.y}, first = false;
            box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
        }
    return box;
}

// Length of the even-odd intervals of `inner` along a row not covered by those of `outer`.
double sliceUncoveredLength(const std::vector<double>& inner, const std::vector<double>& outer) {
    double lost = 0;
    for (size_t i = 0; i + 1 < inner.size(); i += 2) {
        double from = inner[i];
        const double to = inner[i + 1];
        for (size_t j = 0; j + 1 < outer.size() && from < to; j += 2) {
            if (outer[j + 1] <= from) continue;
            if (outer[j] >= to) break;
            if (outer[j] > from) lost += outer[j] - from;
            from = std::max(from, outer[j + 1]);
        }
        if (from < to) lost += to - from;
    }
    return lost;
}

// The sorted crossings of each of the rows (row k at height rowY(k), rising
// with k) with the polygons, as evenOddRowCrossings finds them, gathered in
// one pass over the edges.
template <class RowY>
std::vector<std::vector<double>> sliceRowsCrossings(const std::vector<RealPolyline>& polygons, RowY rowY, int rows) {
    std::vector<std::vector<double>> out(static_cast<size_t>(rows));
    if (rows <= 0) return out;
    const double y0 = rowY(0), step = rows > 1 ? rowY(1) - rowY(0) : 1.0;
    for (const RealPolyline& pts : polygons) {
        const size_t n = pts.size();
        if (n < 2) continue;
        for (size_t e = 0; e < n; ++e) {
            const DPoint& a = pts[e];
            const DPoint& b = pts[(e + 1) % n];
            const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            if (!(lo < hi)) continue;
            // The rows near the edge's span, each held to the exact test.
            int first = 0, last = rows - 1;
            if (step > 0) {
                first = static_cast<int>(std::clamp(std::floor((lo - y0) / step) - 1, 0.0, double(rows - 1)));
                last = static_cast<int>(std::clamp(std::ceil((hi - y0) / step) + 1, 0.0, double(rows - 1)));
            }
            for (int k = first; k <= last; ++k) {
                const double y = rowY(k);
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                    out[static_cast<size_t>(k)].push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
    }
    for (std::vector<double>& xs : out) std::sort(xs.begin(), xs.end());
    return out;
}

// Length of the even-odd intervals of a row's sorted crossings.
double sliceCoveredLength(const std::vector<double>& xs) {
    double length = 0;
    for (size_t i = 0; i + 1 < xs.size(); i += 2) length += xs[i + 1] - xs[i];
    return length;
}

}  // namespace

std::vector<double> evenOddRowCrossings(const std::vector<RealPolyline>& polygons, double y) {
    std::vector<double> xs;
    for (const RealPolyline& pts : polygons) {
        const size_t n = pts.size();
        if (n < 2) continue;
        for (size_t k = 0; k < n; ++k) {
            const DPoint& a = pts[k];
            const DPoint& b = pts[(k + 1) % n];
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

double evenOddRowArea(const std::vector<RealPolyline>& polygons, double top, double bottom, int rows) {
    if (rows <= 0) return 0;
    double area = 0;
    const double step = (bottom - top) / rows;
    const std::vector<std::vector<double>> crossings = sliceRowsCrossings(
        polygons, [&](int k) { return top + (k + 0.5) * step; }, rows);
    for (const std::vector<double>& xs : crossings)
        for (size_t i = 0; i + 1 < xs.size(); i += 2) area += (xs[i + 1] - xs[i]) * step;
    return area;
}

bool sliceKeepsRegionAndAnchors(const CPolyPolyBezier& original, const CPolyPolyBezier& result) {
    std::vector<DPoint> anchors;
    for (int i = 0; i < result.GetSize(); ++i)
        if (const BezierContour* c = result.getAt(i))
            for (const BPOINT& p : *c) anchors.push_back(p.anchor);
    std::sort(anchors.begin(), anchors.end(), [](const DPoint& l, const DPoint& r) { return l.x < r.x; });
    const double near = 0.0001 * (1 + 1e-9);
    for (int i = 0; i < original.GetSize(); ++i) {
        const BezierContour* c = original.getAt(i);
        if (!c) continue;
        for (const BPOINT& p : *c) {
            auto it =
                std::lower_bound(anchors.begin(), anchors.end(), p.anchor.x - near - 1e-12 * std::fabs(p.anchor.x),
                                 [](const DPoint& l, double x) { return l.x < x; });
            bool kept = false;
            for (; it != anchors.end() && it->x <= p.anchor.x + near + 1e-12 * std::fabs(p.anchor.x); ++it)
                if (std::fabs(it->y - p.anchor.y) <= near + 1e-12 * std::fabs(p.anchor.y)) {
                    kept = true;
                    break;
                }
            if (!kept) return false;
        }
    }
    const std::vector<RealPolyline> before = flattenedSliceSet(original, true);
    if (before.empty()) return true;
    const std::vector<RealPolyline> after = flattenedSliceSet(result, false);
    const std::vector<RealPolyline> afterClosed = flattenedSliceSet(result, true);
    // The rows run over the result's closed pieces too, so that area a
    // piece takes in beyond the original is seen wherever it lies.
    RealRect box = boundsOfPolylines(before);
    const RealRect resultBox = boundsOfPolylines(after);
    box.top = std::min(box.top, resultBox.top);
    box.bottom = std::max(box.bottom, resultBox.bottom);
    const double tol = sliceSetTolerance(original);
    const int rows = 64;
    const double step = (box.bottom - box.top) / rows;
    // Every row's crossings, gathered in one pass over the edges of each set.
    const auto rowY = [&](int k) { return box.top + (k + 0.5137) * step; };
    const std::vector<std::vector<double>> inRows = sliceRowsCrossings(before, rowY, rows);
    const std::vector<std::vector<double>> outClosedRows = sliceRowsCrossings(afterClosed, rowY, rows);
    // Each closed polyline alone, for measuring the pieces one by one.
    std::vector<double> ownBeforeRows(rows, 0), ownAfterRows(rows, 0), crossingRows(rows, 0);
    for (const auto* set : {&before, &afterClosed})
        for (const RealPolyline& p : *set) {
            const std::vector<std::vector<double>> one = sliceRowsCrossings({p}, rowY, rows);
            for (int k = 0; k < rows; ++k) {
                (set == &before ? ownBeforeRows : ownAfterRows)[static_cast<size_t>(k)] +=
                    sliceCoveredLength(one[static_cast<size_t>(k)]);
                crossingRows[static_cast<size_t>(k)] += static_cast<double>(one[static_cast<size_t>(k)].size());
            }
        }
    for (int k = 0; k < rows; ++k) {
        // The closed pieces cover the original region (open contours are
        // cut apart and never take closed ones into themselves) and keep
        // within it: a cut never makes area.
        const std::vector<double>& in = inRows[static_cast<size_t>(k)];
        const std::vector<double>& outClosed = outClosedRows[static_cast<size_t>(k)];
        const double allowed =
            2.0 * tol * static_cast<double>(in.size() + outClosed.size()) + 1e-9 * (box.right - box.left);
        if (sliceUncoveredLength(in, outClosed) > allowed) return false;
        const double allowedOut =
            2.0 * tol * static_cast<double>(in.size() + outClosed.size()) + 1e-9 * (box.right - box.left);
        if (sliceUncoveredLength(outClosed, in) > allowedOut) return false;
        // Nor do closed pieces overlap where the original outlines did not:
        // pieces that cover a place twice cancel out taken even-odd, so
        // each is measured alone. Cutting an outline leaves each place in
        // at most as many of them as before, joining an outline to its hole
        // in fewer.
        const double ownBefore = ownBeforeRows[static_cast<size_t>(k)], ownAfter = ownAfterRows[static_cast<size_t>(k)];
        const double crossings = crossingRows[static_cast<size_t>(k)];
        if (ownAfter > ownBefore + 2.0 * tol * crossings + 1e-9 * (box.right - box.left)) return false;
    }
    return true;
}

void renumberPendingContours(std::vector<int>& pending, int a, int b, int r) {
    if (r <= 0) return;
    std::vector<int> out;
    out.reserve(pending.size() + 2);
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (int e : pending) {
        if (a == b) {
            if (e > a) e += r - 1;
            out.push_back(e);
            if (e == a && r == 2) out.push_back(a + 1);
        } else if (r == 1) {
            if (e > b)
                out.push_back(e - 1);
            else if (e == b)
                out.push_back(b < a ? a - 1 : a);
            else
                out.push_back(e);
        } else if (r == 4) {
            // Both open contours were cut in two, whichever comes first.
            if (e > hi) {
                out.push_back(e + 2);
            } else if (e == hi) {
                out.push_back(hi + 1);
                out.push_back(hi + 2);
            } else if (e > lo) {
                out.push_back(e + 1);
            } else if (e == lo) {
                out.push_back(lo);
                out.push_back(lo + 1);
            } else {
                out.push_back(e);
            }
        } else {
            out.push_back(e);
        }
    }
    pending.swap(out);
}

int sliceContoursAlongCurve(const std::list<PHashablePointer<SimplePath>>& memberPaths,
                            const PHashablePointer<SimplePath>& slicingPath,
                            std::list<PHashablePointer<SimplePath>>& result) {
    result.clear();
    BezierContour curve;
    if (!pathToContour(slicingPath.get(), &curve) || !contourIsUsable(curve)) return 0;
    CPolyPolyBezier set;
    if (!pathsToContours(memberPaths, &set)) return 0;
    for (int i = 0; i < set.GetSize(); ++i)
        if (!contourIsUsable(*set.getAt(i))) return 0;
    // An open path that ends where it starts stays open: its start moves by
    // (1e-4, 1e-4), as that of a closed contour cut open does, so that it is
    // not taken for a closed one here or when it is handed back.
    int index = 0;
    for (const PHashablePointer<SimplePath>& path : memberPaths) {
        BezierContour* c = set.getAt(index++);
        if (!c || !path.get() || path->isClosedSimplePath() || c->size() < 2 ||
            !(c->front().anchor == c->back().anchor))
            continue;
        const DPoint shift(0.0001, 0.0001);
        BPOINT& first = c->front();
        first.in = first.in + shift, first.anchor = first.anchor + shift, first.out = first.out + shift;
    }

    putLargestContourFirst(set);
    // A curve that does not come within reach of the outlines cuts nothing.
    IntPolyline slice;
    buildSlicePolyline(curve, slice, contourSetBounds(set, 1.0));
    if (slice.size() < 2) return 0;
    CPolyPolyBezier pieces;
    if (!cutAlongArrangement(set, curve, pieces)) return 0;
    mergeCoincidentPoints(pieces);
    if (!sliceKeepsRegionAndAnchors(set, pieces)) return 0;
    if (!contoursToPaths(&pieces, result)) {
        for (PHashablePointer<SimplePath>& p : result) delete p.get();
        result.clear();
        return 0;
    }
    return 1;
}
