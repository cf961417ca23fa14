// Where a segment lies against a point, a box or a polygon: the picks of the
// selection tools.
#include "fosmere/GenericSegment.h"
#include "umbrel/PTPolygon.h"
#include <algorithm>
#include <cmath>
#include <limits>

// A placed command is a single point, so both corners become at_ and the box has no width or
// height; one without a place leaves the answer to the base class.
int PCmdSeg::getMinMax(DPoint& min, DPoint& max) const {
    if (!placed_) return GenericSegment::getMinMax(min, max);
    min = max = at_;
    return 1;
}

// The answer runs the other way round from getMinMax: 0 means the extents were written, 1 means
// there is no place and min and max are untouched.
int PCmdSeg::getZExtents(DPoint& min, DPoint& max) const {
    if (!placed_) return 1;
    min = max = at_;
    return 0;
}

namespace {

// The distance from p to the piece ab.
double hitPieceDistance(const DPoint& p, const DPoint& a, const DPoint& b) {
    // Projects p on the line through a and b; t is the share of the way from a. With a (0,0), b
    // (10,0) and p (13,4), t is 130/100 = 1.3, clamped to 1, so the distance is taken to b: 5. A
    // piece of no length keeps t at 0 and measures to a, which avoids dividing by zero.
    const DPoint d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return p.distance(a + d * t);
}

// The segment's stitches in design units.
std::vector<DPoint> hitStitchPoints(const GenericSegment& s, double factor) {
    std::vector<DPoint> r;
    r.reserve(s.getStitches().size());
    for (const PStitch& st : s.getStitches()) r.emplace_back(st.x * factor, st.y * factor);
    return r;
}

}  // namespace

// The corners a and b may come in either order. The segment's whole extents must lie within the
// box, edges included; a mere overlap is not enough, and a segment without extents is never
// inside.
int GenericSegment::inBox(const DPoint& a, const DPoint& b) const {
    DPoint lo, hi;
    if (!getMinMax(lo, hi)) return 0;
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1 ? 1 : 0;
}

// Tries the most exact shape the segment has: group members, then path vertices, then stitches,
// then the bare extents. One point outside settles the answer as 0.
int GenericSegment::inPoly(const PTPolygon& polygon) const {
    if (polygon.numSides() < 3) return 0;
    if (isGroupSeg()) {
        const auto& g = static_cast<const PGroupSeg&>(*this);
        if (g.getNumMembers() == 0) return 0;
        for (int i = 0; i < g.getNumMembers(); ++i)
            if (!g.getMember(i)->inPoly(polygon)) return 0;
        return 1;
    }
    if (isPathSeg()) {
        int any = 0;
        for (const auto& path : static_cast<const PathSeg*>(this)->getSimplePaths())
            for (const SimplePathVertexTriple& t : path->getTripleList()) {
                if (!polygon.contains(t.vertex)) return 0;
                any = 1;
            }
        // Paths without a single vertex prove nothing, so the test goes on to the stitches.
        if (any) return 1;
    }
    if (!getStitches().empty()) {
        const double f = stitchFactor();
        for (const DPoint& p : hitStitchPoints(*this, f))
            if (!polygon.contains(p)) return 0;
        return 1;
    }
    DPoint lo, hi;
    if (!getMinMax(lo, hi)) return 0;
    // Extents shrunk to one point, as a placed command gives, are tested as a point rather than as
    // a box.
    if (lo == hi) return polygon.contains(lo);
    return polygon.containsBox(lo, hi);
}

// Takes the nearest of the group's members, or of the segment's paths, stitches and command place.
// distance is written only on a hit, so a caller must not read it after 0.
int GenericSegment::isOn(const DPoint& p, double tol, double& distance) const {
    double best = std::numeric_limits<double>::infinity();
    if (isGroupSeg()) {
        const auto& g = static_cast<const PGroupSeg&>(*this);
        for (int i = 0; i < g.getNumMembers(); ++i) {
            double d = 0;
            if (g.getMember(i)->isOn(p, tol, d)) best = std::min(best, d);
        }
    } else {
        if (isPathSeg()) {
            for (const auto& path : static_cast<const PathSeg*>(this)->getSimplePaths()) {
                SimplePathPosition pos;
                DPoint closest;
                const double d = path->findClosestPosition(p, pos, closest);
                // A negative distance means no closest position was found; a path of one vertex is
                // then measured to that vertex.
                if (d >= 0)
                    best = std::min(best, d);
                else if (path->getTripleList().size() == 1)
                    best = std::min(best, p.distance(path->getTripleList()[0].vertex));
            }
        }
        const std::vector<DPoint> stitches = hitStitchPoints(*this, stitchFactor());
        if (stitches.size() == 1) best = std::min(best, p.distance(stitches[0]));
        for (size_t i = 1; i < stitches.size(); ++i)
            best = std::min(best, hitPieceDistance(p, stitches[i - 1], stitches[i]));
        if (isCmdSeg()) {
            DPoint lo, hi;
            if (getMinMax(lo, hi)) best = std::min(best, p.distance(lo));
        }
    }
    // With nothing to measure, best is still infinity and fails any finite tolerance. The negated
    // test also turns down a NaN tolerance.
    if (!(best <= tol)) return 0;
    distance = best;
    return 1;
}
