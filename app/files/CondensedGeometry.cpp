/*
 * Flattens curves and builds the thinned fill lines and rungs of condensed output. Bezier paths
 * are split by repeated halving; buildFillLines interpolates between neighbouring guide lines and
 * cuts the results with two rails, walking both forwards; buildFillRungs thins such lines and
 * marks bends. Lines travel as flat point lists, two consecutive entries per line. No state is
 * kept here, but the spacing-based functions read the process's export scale, which must be set
 * before they run.
 */
#include "files/CondensedGeometry.h"
#include "besko/angles.h"
#include "files/CondensedFile.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullTurn = 6.283185308;

bool finite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// 0.4 / scale design units are 2.4 file units at any scale, as the writer multiplies by 6 times
// the scale.
double spacing() { return 0.4 / getExportScale(); }

// The two ends of each line of a pair list.
void splitPairs(const CndPoints& pairs, CndPoints& first, CndPoints& second) {
    first.clear();
    second.clear();
    for (size_t i = 0; 2 * i + 1 < pairs.size(); ++i) {
        first.push_back(pairs[2 * i]);
        second.push_back(pairs[2 * i + 1]);
    }
}

}  // namespace

DPoint midpoint(const DPoint& a, const DPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool appendDistinctPoint(CndPoints& out, const DPoint& p) {
    if (!out.empty() && out.back().distance(p) < 0.1) return false;
    out.push_back(p);
    return true;
}

// The distance tests turn down a curve whose controls overshoot the chord's ends. They are phrased
// so that NaN fails them, and out is touched only on success, so the caller can reuse it for
// subdivision.
bool isStraightCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, CndPoints& out) {
    const double l = p0.distance(p3);
    if (!(distanceToVector(c1, p0, p3) <= 1.0 && distanceToVector(c2, p0, p3) <= 1.0)) return false;
    if (!(l >= p0.distance(c1) && l >= p3.distance(c1))) return false;
    if (!(l >= p0.distance(c2) && l >= p3.distance(c2))) return false;
    out.push_back(p0);
    out.push_back(p3);
    return true;
}

// Halves the cubic at de Casteljau midpoints until the chord is within tolerance. Length decides,
// not flatness, so a straight cubic is cut as finely as a curved one.
void subdivideCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, CndPoints& out,
                    double tolerance, int depth) {
    // The depth bound ends the split of a huge or degenerate cubic (a
    // tolerance of zero would never be met).
    if (p0.distance(p3) <= tolerance || depth >= kMaxSubdivisionDepth) {
        // Below the top level a leaf adds its start alone: the calling level appends the shared
        // point m or p3 afterwards.
        appendDistinctPoint(out, p0);
        if (depth == 0) appendDistinctPoint(out, p3);
        return;
    }
    const DPoint m01 = midpoint(p0, c1), m12 = midpoint(c1, c2), m23 = midpoint(c2, p3);
    const DPoint l = midpoint(m01, m12), r = midpoint(m12, m23), m = midpoint(l, r);
    subdivideCubic(p0, m01, l, m, out, tolerance, depth + 1);
    appendDistinctPoint(out, m);
    subdivideCubic(m, r, m23, p3, out, tolerance, depth + 1);
    appendDistinctPoint(out, p3);
}

// Neighbouring cubics share an end, so 7 points make (7 - 1) / 3 = 2 of them. With force, straight
// pieces are subdivided too instead of shrinking to their two ends.
void flattenBezierPath(const DPoint* points, int count, CndPoints& out, double tolerance, bool force) {
    if (!points || count < 4) return;
    const int n = (count - 1) / 3;
    const double near = tolerance / 10;
    auto append = [&](const DPoint& p) {
        if (out.empty() || out.back().distance(p) >= near) out.push_back(p);
    };
    CndPoints piece;
    for (int k = 0; k < n; ++k) {
        const DPoint* s = points + 3 * k;
        if (!finite(s[0]) || !finite(s[1]) || !finite(s[2]) || !finite(s[3])) continue;
        piece.clear();
        if (force || !isStraightCubic(s[0], s[1], s[2], s[3], piece))
            subdivideCubic(s[0], s[1], s[2], s[3], piece, tolerance, 0);
        for (const DPoint& p : piece) append(p);
    }
    if (finite(points[count - 1])) append(points[count - 1]);
}

// The length tests keep a spike: a point on the line but beyond a or b is farther from one end
// than the ends are apart.
bool isRedundantMiddle(const DPoint& m, const DPoint& a, const DPoint& b, double tolerance) {
    const double ab = a.distance(b);
    return distanceToVector(m, a, b) < tolerance && ab > a.distance(m) && ab > b.distance(m);
}

// One pass judges every second point: five points on a straight line leave the first, third and
// fifth.
void thinPolyline(CndPoints& points, double tolerance) {
    const size_t count = points.size();
    if (count < 3) return;
    CndPoints kept;
    size_t i = 0;
    for (; i + 2 < count; i += 2) {
        kept.push_back(points[i]);
        if (!isRedundantMiddle(points[i + 1], points[i], points[i + 2], tolerance)) kept.push_back(points[i + 1]);
    }
    for (; i < count; ++i) kept.push_back(points[i]);
    if (kept.size() < count && kept.size() > 1) {
        if (kept.back() != points.back()) kept.push_back(points.back());
        points.swap(kept);
    }
}

void thinPolylineBySpacing(CndPoints& points) {
    const size_t count = points.size();
    if (count < 2) return;
    const double d = spacing();
    CndPoints kept{points[0]};
    for (size_t i = 1; i + 1 < count; ++i)
        if (points[i].distance(kept.back()) > d) kept.push_back(points[i]);
    // The end point must survive, so it replaces a kept point it is too close to. With spacing
    // 0.4, x = 0, 0.3, 0.5, 0.8 becomes 0, 0.8.
    if (points.back().distance(kept.back()) <= d)
        kept.back() = points.back();
    else
        kept.push_back(points.back());
    if (kept.size() < count) points.swap(kept);
}

// A pair stays when either end moved by more than the spacing from the pair before it in the
// input, whether or not that one was kept.
void thinPairsBySpacing(CndPoints& pairs) {
    if (pairs.size() < 4) return;
    const double d = spacing();
    CndPoints f, s;
    splitPairs(pairs, f, s);
    CndPoints kept{f[0], s[0]};
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i].distance(f[i - 1]) > d || s[i].distance(s[i - 1]) > d) {
            kept.push_back(f[i]);
            kept.push_back(s[i]);
        }
    pairs.swap(kept);
}

DPoint boundingBoxCentre(const CndPoints& points) {
    if (points.empty()) return {0, 0};
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const DPoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void scaleAboutPoint(CndPoints& points, const DPoint& c, double factor) {
    for (DPoint& p : points) p = DPoint(c.x + (p.x - c.x) * factor, c.y + factor * (p.y - c.y));
}

// Answers the turn about c from e to p, counter-clockwise with y up. For c (0, 0), e (1, 0), p (0,
// 1) it is about 1.57; with e and p exchanged, -1.57 is brought up to 4.71. Coinciding points give
// 0.
double angleBetween(const DPoint& p, const DPoint& c, const DPoint& e) {
    auto same = [](const DPoint& u, const DPoint& v) {
        return std::fabs(u.x - v.x) < 0.000001 && std::fabs(u.y - v.y) < 0.000001;
    };
    if (same(p, c) || same(e, c) || same(p, e)) return 0;
    double a = std::atan2(p.y - c.y, p.x - c.x), b = std::atan2(e.y - c.y, e.x - c.x);
    if (a < 0) a += kFullTurn;
    if (b < 0) b += kFullTurn;
    double r = a - b;
    if (!std::isfinite(r)) return 0;
    while (r > kFullTurn) r -= kFullTurn;
    while (r < 0) r += kFullTurn;
    return r;
}

bool angleLinesParallel(const CndPoints& lines) {
    if (lines.size() < 2) return false;
    auto direction = [](const DPoint& a, const DPoint& b) { return angleBetween(a, b, b + DPoint(100, 0)); };
    const double first = direction(lines[0], lines[1]);
    for (size_t i = 1; 2 * i + 1 < lines.size(); ++i) {
        const double d = direction(lines[2 * i], lines[2 * i + 1]);
        const double diff = std::fabs(d - first);
        // Directions wrap at the full turn: 0.05 and 6.25 differ by 6.20, yet are about 0.08
        // apart. A line drawn the opposite way is half a turn off and fails.
        if (diff >= 0.1 && std::fabs(diff - kFullTurn) >= 0.1) return false;
    }
    return true;
}

bool linesShareMidpoint(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d) {
    return midpoint(a, b).distance(midpoint(c, d)) < 1.0;
}

// Reverses both rails together, so they keep running the same way, and only when entry and exit
// agree that the direction is wrong.
void orientRailsToEntryExit(CndPoints& rail1, CndPoints& rail2, const DPoint& entry, const DPoint& exit) {
    if (rail1.empty() || rail2.empty()) return;
    const DPoint s1 = rail1.front(), s2 = rail2.front(), e1 = rail1.back(), e2 = rail2.back();
    if (distanceToVector(entry, e1, e2) < distanceToVector(entry, s1, s2) &&
        distanceToVector(exit, s1, s2) < distanceToVector(exit, e1, e2)) {
        std::reverse(rail1.begin(), rail1.end());
        std::reverse(rail2.begin(), rail2.end());
    }
}

// Cross product whose sign tells the side of the line q to r: positive to the left with y up. The
// callers here test > 0, so a point on the line counts with the right.
double sideValue(const DPoint& p, const DPoint& q, const DPoint& r) {
    return (p.y - q.y) * (r.x - q.x) - (p.x - q.x) * (r.y - q.y);
}

void evenPointsBetween(const DPoint& a, const DPoint& b, int count, CndPoints& out) {
    const int n = std::clamp(count, 2, kMaxStepPoints + 1);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        out.push_back(i == n - 1 ? b : DPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
    }
}

// Answers the number of intervals, one less than the points appended. Rounding the count down
// widens the gaps: distance 10 with step 3 gives 3 intervals of 3.33.
int stepPointsBetween(const DPoint& a, const DPoint& b, CndPoints& out, double step) {
    const double ratio = a.distance(b) / step;
    // A step count that is not a number or beyond the bound is taken as the
    // bound: a zero step or a far point never makes a run without end.
    const int k = std::isfinite(ratio) && ratio < kMaxStepPoints ? static_cast<int>(ratio) : kMaxStepPoints;
    if (k < 2) {
        out.push_back(a);
        out.push_back(b);
        return 1;
    }
    evenPointsBetween(a, b, k + 1, out);
    return k;
}

double distanceToPolyline(const DPoint& p, const CndPoints& line) {
    if (line.empty()) return 0;
    double best = p.distance(line[0]);
    for (size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, distanceToVector(p, line[i], line[i + 1]));
    return best;
}

// Copies the rail from start through the first point beyond the line a-b and answers the index
// before that point, where the next section resumes. With points at x = 0, 1, 2, 3 and a line at x
// = 1.5, start 0 copies up to x = 2 and answers 1.
int collectRailUntilCrossing(const CndPoints& rail, int start, const DPoint& a, const DPoint& b, CndPoints& out) {
    const int n = static_cast<int>(rail.size());
    if (start < 0) start = 0;
    if (start >= n) return n - 1;
    out.push_back(rail[start]);
    const bool s0 = sideValue(rail[start], a, b) > 0;
    int i = start;
    for (; i < n; ++i) {
        out.push_back(rail[i]);
        if ((sideValue(rail[i], a, b) > 0) != s0) break;
    }
    return i == n ? n - 1 : i - 1;
}

// Answers the index of the portion's segment that a-b cuts, or -1 with out untouched. Among
// several cuts, nearness to the reference end decides first, then the position closest to
// expected.
int intersectLineWithPolyline(const DPoint& a, const DPoint& b, double expected, const CndPoints& portion,
                              DPoint& out) {
    struct LineCrossing {
        DPoint point;
        double distance;
        int segment;
        double position;
    };
    const int n = static_cast<int>(portion.size());
    const DPoint reference = distanceToPolyline(b, portion) >= distanceToPolyline(a, portion) ? a : b;
    std::vector<LineCrossing> candidates;
    int nearest = -1;
    for (int i = 0; i + 1 < n; ++i) {
        const DPoint s = portion[i], t = portion[i + 1];
        DPoint x;
        if (intersect(a, b, s, t, x) != 0 || !finite(x)) continue;
        const double dx = t.x - s.x, dy = t.y - s.y;
        const bool useY = std::fabs(dx) < std::fabs(dy);
        double along = useY ? dy : dx;
        // A portion from collectRailUntilCrossing repeats its start point, which makes a segment
        // of no length; this floor keeps the division finite.
        if (std::fabs(along) < 0.0001) along = along < 0 ? -0.0001 : 0.0001;
        const double u = (useY ? x.y - s.y : x.x - s.x) / along;
        if (!(u > -0.0001 && u < 1.0001)) continue;
        candidates.push_back({x, x.distance(reference), i, n < 1 ? 0.0 : static_cast<double>(i) / n});
        if (nearest < 0 || candidates.back().distance < candidates[nearest].distance)
            nearest = static_cast<int>(candidates.size()) - 1;
    }
    if (nearest < 0) return -1;
    const double d = spacing();
    const LineCrossing* best = nullptr;
    for (const LineCrossing& c : candidates) {
        // Crossings within the spacing of the nearest one count as equally near. With expected
        // 0.5, one at position 0.6 beats one at 0.2.
        if (c.point.distance(candidates[nearest].point) >= d) continue;
        if (!best || std::fabs(c.position - expected) < std::fabs(best->position - expected)) best = &c;
    }
    if (!best) best = &candidates[nearest];
    out = best->point;
    return best->segment;
}

// p holds guide lines as pairs, and sections overlap by one line: 6 points make sections 0-3 and
// 2-5. An interpolated line that misses either rail portion is left out.
void buildFillLines(const DPoint* p, int count, const CndPoints& rail1, const CndPoints& rail2, CndPoints& out,
                    double step, bool keepInterior) {
    if (!p || count < 4 || rail1.empty() || rail2.empty()) return;
    // The walks carry over between sections, so the guide lines must follow the rails' direction.
    int walk1 = 0, walk2 = 0;
    for (int q = 0; q < count - 2 && q + 3 < count; q += 2) {
        const DPoint &a = p[q], &b = p[q + 1], &c = p[q + 2], &d = p[q + 3];
        if (!finite(a) || !finite(b) || !finite(c) || !finite(d)) continue;
        if (linesShareMidpoint(a, b, c, d)) {
            if (q == 0) {
                out.push_back(a);
                out.push_back(b);
            }
            out.push_back(c);
            out.push_back(d);
            continue;
        }
        // scratch is thrown away, as the calls are for their counts. Sides of 10 and 4 with step 2
        // give 6 and 3 points; the larger count serves both, so the points pair up.
        CndPoints scratch;
        const int n1 = stepPointsBetween(a, c, scratch, step) + 1;
        const int n2 = stepPointsBetween(b, d, scratch, step) + 1;
        const int n = std::max({n1, n2, 2});
        CndPoints e1, e2;
        evenPointsBetween(a, c, n, e1);
        evenPointsBetween(b, d, n, e2);
        CndPoints portion1, portion2;
        walk1 = collectRailUntilCrossing(rail1, walk1, c, d, portion1);
        walk2 = collectRailUntilCrossing(rail2, walk2, c, d, portion2);
        int interiorCount = 0, straightCount = 0;
        long firstInterior = -1, afterInterior = -1;
        const double tol = std::min(step, 1.0);
        for (int k = 0; k < n; ++k) {
            DPoint c1, c2;
            const double expected = static_cast<double>(k) / n;
            if (intersectLineWithPolyline(e1[k], e2[k], expected, portion1, c1) < 0) continue;
            if (intersectLineWithPolyline(e1[k], e2[k], expected, portion2, c2) < 0) continue;
            // Neighbouring sections both produce their shared guide line, and this gap test drops
            // the second copy; 100 stands for having no line before.
            const double gap =
                out.size() < 2 ? 100 : midpoint(out[out.size() - 2], out.back()).distance(midpoint(c1, c2));
            if (gap < 1.0) continue;
            if (k > 0 && k < n - 1) {
                interiorCount += 2;
                if (firstInterior < 0) firstInterior = static_cast<long>(out.size());
                if (isRedundantMiddle(c1, b, d, tol)) ++straightCount;
                if (isRedundantMiddle(c2, a, c, tol)) ++straightCount;
                afterInterior = static_cast<long>(out.size()) + 2;
            }
            out.push_back(c1);
            out.push_back(c2);
        }
        // Interior pairs lie side by side in out, so one range covers them: lines pushed at 2, 4
        // and 6 are erased as 2 to 8. An index of 0 is refused, which keeps the list's first line.
        if (!keepInterior && interiorCount == straightCount && firstInterior > 0 && afterInterior > 0)
            out.erase(out.begin() + firstInterior, out.begin() + afterInterior);
    }
    const DPoint first = midpoint(p[0], p[1]);
    // These checks look at the ends of the whole list, so out should arrive empty. This one also
    // ensures a line exists before the last is compared.
    if (out.size() >= 2) {
        if (midpoint(out[0], out[1]).distance(first) >= 1.0) out.insert(out.begin(), {p[0], p[1]});
    } else {
        out.push_back(p[0]);
        out.push_back(p[1]);
    }
    const DPoint last = midpoint(p[count - 2], p[count - 1]);
    if (midpoint(out[out.size() - 2], out.back()).distance(last) >= 1.0) {
        out.push_back(p[count - 1]);
        out.push_back(p[count - 2]);
    }
}

// When a and c fall on different sides of the line b-d, the second line is turned, and the
// corrected pair guides the next. After (0, 0)-(0, 10), the line (5, 10)-(5, 0) becomes (5, 0)-(5,
// 10).
void alignPairOrientation(CndPoints& pairs) {
    for (size_t i = 1; 2 * i + 1 < pairs.size(); ++i) {
        const DPoint a = pairs[2 * i - 2], b = pairs[2 * i - 1];
        DPoint& c = pairs[2 * i];
        DPoint& d = pairs[2 * i + 1];
        if ((sideValue(a, b, d) > 0) != (sideValue(c, b, d) > 0)) std::swap(c, d);
    }
}

void thinPairs(CndPoints& pairs, double tolerance) {
    const size_t count = pairs.size();
    if (count < 6) return;
    CndPoints kept;
    size_t q = 0;
    for (; q + 5 < count; q += 4) {
        kept.push_back(pairs[q]);
        kept.push_back(pairs[q + 1]);
        // A line goes only when both its ends are redundant; dropping a single end would shift the
        // pairs after it.
        if (!(isRedundantMiddle(pairs[q + 2], pairs[q], pairs[q + 4], tolerance) &&
              isRedundantMiddle(pairs[q + 3], pairs[q + 1], pairs[q + 5], tolerance))) {
            kept.push_back(pairs[q + 2]);
            kept.push_back(pairs[q + 3]);
        }
    }
    for (; q < count; ++q) kept.push_back(pairs[q]);
    if (kept.size() < count && kept.size() > 2) {
        if (kept[kept.size() - 2] != pairs[count - 2] || kept.back() != pairs[count - 1]) {
            kept.push_back(pairs[count - 2]);
            kept.push_back(pairs[count - 1]);
        }
        pairs.swap(kept);
    }
}

void markBendPoints(const CndPoints& points, std::vector<bool>& flags) {
    if (points.empty()) return;
    const size_t n = points.size();
    flags.assign(n, false);
    for (size_t i = 1; i + 1 < n; ++i) {
        const float a = static_cast<float>(angleBetween(points[i - 1], points[i], points[i + 1]));
        const double degrees = a * 180 / 3.141592;
        flags[i] = (degrees >= 130 && degrees <= 178.5) || (degrees >= 181.5 && degrees <= 230);
    }
    // A flag without a flagged neighbour is cleared. Doing so in place cannot affect other flags,
    // as both neighbours are already off.
    for (size_t i = 1; i + 1 < n; ++i)
        if (flags[i] && !flags[i - 1] && !flags[i + 1]) flags[i] = false;
}

// On each rail the distances to the two neighbours must be within about a factor of 3: 2 and 4
// pass, 1 and 4 do not. Twice the rung's width must also reach the shorter distance on both rails.
bool isRegularBend(const std::vector<FillRung>& rungs, int i) {
    const int count = static_cast<int>(rungs.size());
    if (i <= 0 || i >= count - 1) return false;
    auto dist = [](const DPoint& u, const DPoint& v) { return std::max(u.distance(v), 0.000001); };
    const double dF1 = dist(rungs[i].first, rungs[i - 1].first), dF2 = dist(rungs[i].first, rungs[i + 1].first);
    if (std::min(dF1, dF2) / std::max(dF1, dF2) < 0.333) return false;
    const double dS1 = dist(rungs[i].second, rungs[i - 1].second), dS2 = dist(rungs[i].second, rungs[i + 1].second);
    if (std::min(dS1, dS2) / std::max(dS1, dS2) < 0.333) return false;
    const double w = 2 * dist(rungs[i].first, rungs[i].second);
    return w >= std::min(dF1, dF2) && w >= std::min(dS1, dS2);
}

void buildFillRungs(const CndPoints& pairs, std::vector<FillRung>& rungs) {
    CndPoints f, s;
    splitPairs(pairs, f, s);
    CndPoints joined;
    for (size_t i = 0; i < f.size(); ++i) {
        joined.push_back(f[i]);
        joined.push_back(s[i]);
    }
    thinPairsBySpacing(joined);
    splitPairs(joined, f, s);
    const size_t m = f.size();
    const size_t base = rungs.size();
    for (size_t i = 0; i < m; ++i) rungs.push_back({f[i], s[i], false});
    std::vector<bool> flagsF, flagsS;
    markBendPoints(f, flagsF);
    markBendPoints(s, flagsS);
    if (flagsF.size() != m || flagsS.size() != m) return;
    // The marks are judged among this ladder's rungs only.
    std::vector<FillRung> ladder(rungs.begin() + static_cast<long>(base), rungs.end());
    for (size_t i = 0; i < m; ++i) {
        ladder[i].bend = false;
        // A bend needs flags on both rails and no bend just before it: in a run of flagged,
        // regular rungs 1 to 4, rungs 1 and 3 are marked.
        if (i > 0 && i + 1 < m && flagsF[i] && flagsS[i] && !ladder[i - 1].bend && !ladder[i + 1].bend &&
            isRegularBend(ladder, static_cast<int>(i)))
            ladder[i].bend = true;
    }
    std::copy(ladder.begin(), ladder.end(), rungs.begin() + static_cast<long>(base));
}
