/*
 * Ties points to places on outline paths and slice lines, and sifts a satin shape's angle lines by
 * where their ends fall. The point searches share the tolerance kBreakUpOnLine and turn distances
 * into a path position or a fraction along a slice. verifyAngleLines filters in one pass, using
 * getOrgPathPos on both ends of each line. The crossing check takes out at most one line per call,
 * so a caller repeats it until it answers 1.
 */
#include "fosmere/BreakUpLines.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The place on the segment from a to b nearest to the point, as a fraction
// of its length, with its distance from the point.
double fractionAlong(const DPoint& a, const DPoint& b, const DPoint& point, double& distance) {
    const DPoint ab = b - a;
    const double l2 = ab.x * ab.x + ab.y * ab.y;
    double t = 0;
    // Projects the point onto the segment and clamps to its ends: from (0,0) to (10,0), the point
    // (3,4) gives t = 30/100 = 0.3 at distance 4. A zero-length segment keeps t at 0, which avoids
    // dividing by zero.
    if (l2 > 0) t = std::clamp(((point.x - a.x) * ab.x + (point.y - a.y) * ab.y) / l2, 0.0, 1.0);
    const DPoint at = a + ab * t;
    distance = std::hypot(point.x - at.x, point.y - at.y);
    return t;
}

// The arc length from the curve's start to a place on it; -1 off it.
double lengthAlong(const PBezierCurve& curve, const PBezierCurvePosition& pos) {
    // The negated range test also turns away a t that is not a number.
    if (pos.segment < 0 || pos.segment >= curve.numSegments() || !(pos.t >= 0 && pos.t <= 1)) return -1;
    double s = 0;
    for (int i = 0; i < pos.segment; ++i) s += curve.getSegments()[size_t(i)].length();
    return s + curve.getSegments()[size_t(pos.segment)].length(pos.t);
}

// Strict order: of two equal places neither comes before the other, so lines sharing a second end
// do not cross.
bool breakUpLinesBefore(const PBezierCurvePosition& a, const PBezierCurvePosition& b) {
    return a.segment < b.segment || (a.segment == b.segment && a.t < b.t);
}

}  // namespace

int getOrgPathPos(const PathSeg::SimplePathList& paths, const DPoint& point, int& pathIndex, SimplePathPosition& pos) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
    int best = -1;
    double bestDistance = kBreakUpOnLine;
    SimplePathPosition bestPos;
    int i = 0;
    for (const auto& path : paths) {
        SimplePathPosition p;
        DPoint closest;
        const double d = path ? path->findClosestPosition(point, p, closest) : -1;
        // The first hit may lie exactly at the tolerance; later ones must be strictly nearer, so
        // the earlier path wins a tie. A null path's -1 fails here.
        if (d >= 0 && d <= bestDistance && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
            bestPos = p;
        }
        // Counts null paths too, so the index stays valid for the caller's list.
        ++i;
    }
    if (best < 0) return 0;
    pathIndex = best;
    pos = bestPos;
    return 1;
}

int checkOverlapSliceLine(int pathIndex, const SimplePathPosition& pos, StitchClientPathPosition& place,
                          const DPoint& point, const BreakUpSliceList& slices) {
    place = StitchClientPathPosition(pathIndex, pos);
    int i = 0;
    for (const auto& [a, b] : slices) {
        double distance = 0;
        const double t = fractionAlong(a, b, point, distance);
        // Near a slice's own end the point stays on the path. With a slice from (0,0) to (10,0),
        // (0.3,0) is passed over, while (5,0.2) gives t = 0.5 on the slice.
        const bool nearEnd = std::hypot(point.x - a.x, point.y - a.y) <= kBreakUpOnLine ||
                             std::hypot(point.x - b.x, point.y - b.y) <= kBreakUpOnLine;
        // The first slice that fits is taken, even if a later one is nearer.
        if (distance <= kBreakUpOnLine && !nearEnd) {
            place = makeSliceLinePosition(i, t);
            return 1;
        }
        ++i;
    }
    return 0;
}

// Unlike checkOverlapSliceLine, this compares all slices for the nearest and accepts points at
// their ends.
int getPosOnSliceLine(const BreakUpSliceList& slices, const DPoint& point, StitchClientPathPosition& place) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
    int best = -1, i = 0;
    double bestDistance = kBreakUpOnLine, bestT = 0;
    for (const auto& [a, b] : slices) {
        double distance = 0;
        const double t = fractionAlong(a, b, point, distance);
        if (distance <= bestDistance && (best < 0 || distance < bestDistance)) {
            best = i;
            bestDistance = distance;
            bestT = t;
        }
        ++i;
    }
    if (best < 0) return 0;
    place = makeSliceLinePosition(best, bestT);
    return 1;
}

int verifyAngleLines(SatinRenderShape& shape, const PBezierCurve& firstSide, const PathSeg::SimplePathList& paths) {
    std::vector<PBezierSatinAngleLine> kept;
    for (const PBezierSatinAngleLine& line : shape.getAngleLines()) {
        DPoint p, q;
        int pathP = -1, pathQ = -1;
        SimplePathPosition posP, posQ;
        if (firstSide.locateCurvePosition(line.first, p) != 0 ||
            shape.getRail(1).locateCurvePosition(line.second, q) != 0 || p == q)
            continue;
        if (getOrgPathPos(paths, p, pathP, posP) && getOrgPathPos(paths, q, pathQ, posQ)) kept.push_back(line);
    }
    // Counted before setAngleLines replaces the list it is measured against.
    const int removed = static_cast<int>(shape.getAngleLines().size() - kept.size());
    shape.setAngleLines(kept);
    return removed;
}

int furtherVerifyAngleLinesForSingleClosedContour(const PBezierCurve& firstSide, PList<PBezierSatinAngleLine>& lines,
                                                  PList<PBezierSatinAngleLine>& removed) {
    const int n = lines.length();
    std::vector<PBezierSatinAngleLine> v;
    for (const PBezierSatinAngleLine& line : lines) v.push_back(line);
    std::vector<double> along(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) along[size_t(i)] = lengthAlong(firstSide, v[size_t(i)].first);
    std::vector<int> crossings(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double ai = along[size_t(i)], aj = along[size_t(j)];
            bool cross = ai < 0 || aj < 0;
            // Lines starting at the same place on the first side are not counted as crossing,
            // whatever their second ends.
            if (!cross && ai != aj) {
                const PBezierCurvePosition &si = v[size_t(i)].second, &sj = v[size_t(j)].second;
                // With first ends at lengths 10 and 20 and second ends at t 0.8 and 0.3 of one
                // segment, the later line ends earlier, so they cross.
                cross = (ai < aj) ? breakUpLinesBefore(sj, si) : breakUpLinesBefore(si, sj);
            }
            if (cross) {
                ++crossings[size_t(i)];
                ++crossings[size_t(j)];
            }
        }
    // max_element returns the first of equal maxima: counts 1, 2, 2 pick index 1. An empty list
    // yields end(), and a single line has no partner to cross, so both answer 1.
    const auto most = std::max_element(crossings.begin(), crossings.end());
    if (most == crossings.end() || *most == 0) return 1;
    const int worst = static_cast<int>(most - crossings.begin());
    // Copied out first, since removal shifts the later lines down onto this index.
    removed.add(lines[worst]);
    lines.remove(worst);
    return 0;
}

double getAveAngleLineLength(const PList<std::pair<DPoint, DPoint>>& lines) {
    if (lines.isEmpty()) return 0;
    double sum = 0;
    for (const auto& [a, b] : lines) sum += std::hypot(b.x - a.x, b.y - a.y);
    return sum / lines.length();
}
