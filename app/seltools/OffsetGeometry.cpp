/*
 * Turns a pointer position into a signed offset distance and builds the offset curves for such a
 * distance. measureOffset() finds the nearest curve, tells the pointer's side from the curve's
 * direction there and multiplies by the orientation, so the sign does not depend on which way the
 * curve runs. computeOffsetCurves() scales the distance for the repeat and takes one of three
 * routes: an area offset, one side of each curve, or both sides put together by
 * buildEnclosingOutline(). The one-sided route needs orientCurvesForSide() before the offsetting
 * and restoreCurveDirections() after it, with the same distance and the same orientation list.
 */
#include "seltools/OffsetGeometry.h"
#include "gantrel/gantrel.h"
#include <cmath>
#include <list>

namespace offsetgeom {

namespace {
// The search in measureOffset() starts from this distance, so a curve farther than this from the
// pointer is never taken.
constexpr double kStart = 10000000.0;
constexpr double kSpanTolerance = 0.1;
// The flattening the offsets are made with.
constexpr double kOffsetTolerance = 0.5;

double cross(const DVector& a, const DVector& b) { return a.x * b.y - a.y * b.x; }
// A zero vector stays zero instead of being divided by its length.
DVector normalize(const DVector& v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? v * (1.0 / l) : DVector(0, 0);
}
bool finite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

int orientation(const PBezierCurve& curve) {
    if (curve.isClose()) return curve.isClockwise() ? 1 : -1;
    // Closing works on a copy, so the caller's open curve stays open.
    PBezierCurve closed = curve;
    makeClosedCurve(closed);
    return closed.isClockwise() ? 1 : -1;
}

bool measureOffset(const std::vector<std::vector<PBezierCurve>>& sources, const DPoint& pointer, double& distance) {
    if (!finite(pointer)) return false;
    double best = kStart;
    const PBezierCurve* taken = nullptr;
    DPoint nearest;
    int node = 0;
    for (const auto& curves : sources)
        for (const PBezierCurve& curve : curves) {
            PBezierCurvePosition pos;
            DPoint n;
            const double d = curve.findNearestPoint(pointer, pos, n);
            // A negative value is no distance; the curve is passed over.
            if (d < 0) continue;
            // Of equal distances the later curve wins.
            if (best >= d) {
                best = d;
                taken = &curve;
                nearest = n;
                node = pos.t <= 0 || pos.t >= 1 ? 1 : 0;
            }
        }
    if (!taken) return false;
    double result = nearest.distance(pointer);
    int c = 0;
    double t = 0;
    // The nearest point is located again as span c and parameter t. If that fails, the caller's
    // distance keeps its old value.
    if (whichSegment(*taken, nearest, kSpanTolerance, c, t) != 0) return false;
    DVector v1, v2;
    taken->getVelocityVectors(PBezierCurvePosition(c, t), v1, v2);
    const int n = taken->numSegments();
    // v1 points back along the curve and v2 forward, so at the end of a span the direction of
    // travel is -v1. With the tangent (1, 0), the nearest point (0, 0) and the pointer at (0, 5),
    // w is (0, -5) and the cross product -5: the result stays 5. A pointer at (0, -5) gives -5.
    const DVector tangent = std::fabs(t - 1) <= 1e-9 ? DVector(-v1.x, -v1.y) : v2;
    const DVector w = nearest - pointer;
    bool negate;
    if (node && t == 1 && c + 1 != n) {
        // An inner node: the side of the corner.
        const double c1 = cross(v1, w), c2 = cross(v2, w), c3 = cross(v1, v2);
        // The sum vanishes when the curve runs straight through the node, and one test is enough.
        // Otherwise c3 tells which way the corner turns, and so whether one failed side test or
        // both are needed. With v1 (-1, 0), v2 (0, 1), the node at (0, 0) and the pointer at (5,
        // -5), w is (-5, 5), c3 is -1, c1 is -5 and c2 is 5: both hold, so the result is negated.
        const DVector b = normalize(DVector(-v1.x, -v1.y)) + normalize(DVector(-v2.x, -v2.y));
        if (std::hypot(b.x, b.y) <= 1e-9)
            negate = c1 < 0;
        else if (c3 > 0)
            negate = c1 < 0 || c2 > 0;
        else
            negate = c1 < 0 && c2 > 0;
    } else {
        negate = cross(tangent, w) > 0;
    }
    if (negate) result = -result;
    distance = result * -orientation(*taken);
    return true;
}

// Every repeat is turned to the side the distance names: a later repeat
// left in the source's own direction would fall on the other side.
void orientCurvesForSide(std::vector<PBezierCurve>& curves, int repeat, double distance, PList<int>& orientations) {
    (void)repeat;
    for (PBezierCurve& c : curves) {
        // Recorded before the reversal, because restoreCurveDirections() repeats this same test on
        // the recorded value. For a distance of -5 a clockwise curve (1) stays and any other (-1)
        // is reversed.
        const int o = orientation(c);
        orientations.add(o);
        if (o * distance > 0) c.reverse();
    }
}

void restoreCurveDirections(std::vector<PBezierCurve>& results, int repeat, double distance,
                            const PList<int>& orientations) {
    (void)repeat;
    // Stops at the shorter of the two lists; entry i must belong to result i.
    for (size_t i = 0; i < results.size() && static_cast<int>(i) < orientations.length(); ++i)
        if (orientations[static_cast<int>(i)] * distance > 0) results[i].reverse();
}

void buildEnclosingOutline(const PBezierCurve& source, const PBezierCurve& a, const PBezierCurve& b, double x,
                           int endShape, std::vector<PBezierCurve>& out) {
    // A closed source needs no caps: each side becomes an outline of its own, and an empty a or b
    // leaves its side out. b was made from the reversed source, so it is turned back.
    if (source.isClose()) {
        if (a.numSegments() > 0) {
            PBezierCurve outer = a;
            makeClosedCurve(outer);
            out.push_back(outer);
        }
        if (b.numSegments() > 0) {
            PBezierCurve inner = b;
            inner.reverse();
            makeClosedCurve(inner);
            out.push_back(inner);
        }
        return;
    }
    if (endShape == NoEnd) {
        out.push_back(a);
        out.push_back(b);
        return;
    }
    // The caps read the first and last spans of both sides, so each side needs at least one.
    if (a.numSegments() < 1 || b.numSegments() < 1 || source.numSegments() < 1) return;
    DVector back, forward;
    source.getVelocityVectors(source.lastPos(), back, forward);
    // Both cap directions point away from the source, out past its end and its start.
    const DVector endDir = normalize(DVector(-back.x, -back.y));
    source.getVelocityVectors(source.firstPos(), back, forward);
    const DVector startDir = normalize(DVector(-forward.x, -forward.y));
    auto cap = [&](const DPoint& p, const DPoint& q, const DVector& e, std::vector<PBezier>& spans) {
        switch (endShape) {
        case MiterEnd: {
            // A square end reaching x beyond the source. The sides lie x from it on either hand,
            // so the far edge is 2x long and its handles sit at a quarter and three quarters: 10
            // and 30 for x = 20.
            const DPoint ee = p + e * x, f = q + e * x;
            const DVector g = normalize(f - ee);
            spans.emplace_back(p, p + e * (0.25 * x), p + e * (0.75 * x), ee);
            spans.emplace_back(ee, ee + g * (0.5 * x), ee + g * (1.5 * x), f);
            spans.emplace_back(f, q + e * (0.75 * x), q + e * (0.25 * x), q);
            break;
        }
        case RoundEnd: {
            const DPoint ee = p + e * x, f = q + e * x;
            const DVector g = normalize(f - ee);
            // The middle of the far edge, where the two quarter curves of the round end meet.
            const DPoint m = ee + g * x;
            spans.emplace_back(p, p + e * (0.5 * x), m - g * (0.5 * x), m);
            spans.emplace_back(m, m + g * (0.5 * x), q + e * (0.5 * x), q);
            break;
        }
        default: {
            const DVector h = normalize(q - p);
            // The far edge is drawn in by half of x at each corner: for x = 20 it shrinks from 40
            // to 20.
            const DPoint f = p + e * x + h * (0.5 * x), g = q + e * x - h * (0.5 * x);
            const DVector k = normalize(g - f), i = normalize(f - p), j = normalize(g - q);
            spans.emplace_back(p, p + i * (0.25 * x), p + i * (0.75 * x), f);
            spans.emplace_back(f, f + k * (0.25 * x), f + k * (0.75 * x), g);
            spans.emplace_back(g, q + j * (0.75 * x), q + j * (0.25 * x), q);
            break;
        }
        }
    };
    // One ring: a forward, the cap at the source's end, b, which runs backward, and the cap at the
    // start, whose last span ends on a's first point.
    std::vector<PBezier> spans = a.getSegments();
    cap(a.getSegments().back()[3], b.getSegments().front()[0], endDir, spans);
    spans.insert(spans.end(), b.getSegments().begin(), b.getSegments().end());
    cap(b.getSegments().back()[3], a.getSegments().front()[0], startDir, spans);
    PBezierCurve joined(spans, 1);
    if (joined.numSegments() > 0) out.push_back(joined);
}

void computeOffsetCurves(const std::vector<PBezierCurve>& source, int repeat, const OffsetSettings& s,
                         std::vector<PBezierCurve>& out) {
    std::vector<PBezierCurve> curves = source;
    // A distance of 5 gives 5, 10 and 15 for the repeats 0, 1 and 2.
    double g = (repeat + 1) * s.distance;
    if (!std::isfinite(g)) return;
    if (s.useAreaOffset) {
        std::list<PBezierCurve> in(curves.begin(), curves.end()), made;
        // The area offset takes the sign itself, so the curves are not turned; the enclosed type
        // runs it in both directions.
        areaOffset(in, made, -g, s.cornerShape, s.reduceNodes);
        if (s.offsetType == EnclosedSegment) areaOffset(in, made, g, s.cornerShape, s.reduceNodes);
        out.insert(out.end(), made.begin(), made.end());
        return;
    }
    // From here only the size counts; the side comes from the direction of each curve.
    g = std::fabs(g);
    if (s.offsetType == SideOfSegment) {
        PList<int> orientations;
        orientCurvesForSide(curves, repeat, s.distance, orientations);
        std::vector<PBezierCurve> results;
        int entry = 0;
        for (const PBezierCurve& c : curves) {
            std::list<PBezierCurve> parts;
            const int made = offsetParts(c, g, s.cornerShape, s.reduceNodes, s.dragging, kOffsetTolerance, parts);
            if (made < 1) {
                // Its own orientation goes with it.
                orientations.remove(entry);
                continue;
            }
            // A closed curve that the offset parts gives every part, each
            // paired with the curve's own orientation.
            for (int k = 1; k < made; ++k) orientations.insert(orientations[entry], entry);
            for (PBezierCurve& r : parts) {
                if (c.isClose()) makeClosedCurve(r);
                results.push_back(std::move(r));
                ++entry;
            }
        }
        restoreCurveDirections(results, repeat, s.distance, orientations);
        out.insert(out.end(), results.begin(), results.end());
        return;
    }
    for (const PBezierCurve& c : curves) {
        PBezierCurve a, b, reversed = c;
        if (c.isClose()) {
            // Every part of each side: a shrink may part the inner side.
            std::list<PBezierCurve> outer, inner;
            offsetParts(c, g, s.cornerShape, s.reduceNodes, s.dragging, kOffsetTolerance, outer);
            // The same positive offset of the reversed curve falls on the other side.
            reversed.reverse();
            offsetParts(reversed, g, s.cornerShape, s.reduceNodes, s.dragging, kOffsetTolerance, inner);
            for (PBezierCurve& part : outer) {
                if (s.cornerShape != 2) filterCurve(part);
                // The empty curve stands for the side not handled here, so each call adds one
                // outline at most.
                buildEnclosingOutline(c, part, PBezierCurve(), g, s.endShape, out);
            }
            for (const PBezierCurve& part : inner) buildEnclosingOutline(c, PBezierCurve(), part, g, s.endShape, out);
            continue;
        }
        offset(c, g, s.cornerShape, s.reduceNodes, s.dragging, kOffsetTolerance, a);
        if (s.cornerShape != 2 && a.numSegments() > 0) filterCurve(a);
        reversed.reverse();
        offset(reversed, g, s.cornerShape, s.reduceNodes, s.dragging, kOffsetTolerance, b);
        buildEnclosingOutline(c, a, b, g, s.endShape, out);
    }
}

}  // namespace offsetgeom
