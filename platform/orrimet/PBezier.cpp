/*
 * Evaluates, measures, flattens and searches cubic Bézier spans, and chains them into curves.
 * Curve-level work loops over the spans and delegates: length sums the span lengths,
 * positionAtLength spends a distance span by span and then bisects in findNextPos, and
 * getPolyline, on which isClockwise builds, subdivides through flatten. Spans are assumed to be
 * joined, each starting where the one before ends. The recursive helpers are reached only through
 * callers that test isFinite first, because a NaN fails the comparisons that stop them early.
 */
#include "orrimet/PBezier.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Beyond this depth flattening stops dividing: a finite curve is within any
// sensible tolerance long before.
constexpr int kMaxDepth = 18;

bool finite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Gauss-Legendre nodes and weights on [-1, 1], eight points.
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

double speed(const PBezier& b, double t) {
    DPoint d = b.derivativeAt(t);
    return std::hypot(d.x, d.y);
}

// Maps [-1, 1] onto [a, c] through the half-width h and the centre m: for a = 0 and c = 0.5 both
// are 0.25. The final factor h rescales the sum to the real width.
double gauss(const PBezier& b, double a, double c) {
    double h = (c - a) / 2, m = (a + c) / 2, s = 0;
    for (int i = 0; i < 8; ++i) s += kWeights[i] * speed(b, m + h * kNodes[i]);
    return s * h;
}

// Adaptive: halves until the two halves agree with the whole.
double arc(const PBezier& b, double a, double c, double whole, int depth) {
    double m = (a + c) / 2;
    double l = gauss(b, a, m), r = gauss(b, m, c);
    // The tolerance is absolute for pieces shorter than 1 and relative above that: a whole of 500
    // accepts a difference of 5e-10. The depth cap bounds the splitting where agreement comes
    // slowly, as around a cusp.
    if (depth >= kMaxDepth || std::fabs(l + r - whole) <= 1e-12 * std::max(1.0, whole)) return l + r;
    return arc(b, a, m, l, depth + 1) + arc(b, m, c, r, depth + 1);
}

// Appends only the end of each flat piece, so the caller must push the curve's start first, and a
// point shared by two pieces is written once.
void flatten(const PBezier& b, double tol, int depth, std::vector<DPoint>& out) {
    // Flat enough when the control points lie within tol of the chord.
    const DPoint &p0 = b[0], &p3 = b[3];
    double dx = p3.x - p0.x, dy = p3.y - p0.y, len = std::hypot(dx, dy);
    auto off = [&](const DPoint& p) {
        // A span that ends where it starts has no chord direction and would divide by zero; the
        // distance to that point serves instead.
        if (len == 0) return p.distance(p0);
        return std::fabs((p.x - p0.x) * dy - (p.y - p0.y) * dx) / len;
    };
    if (depth >= kMaxDepth || std::max(off(b[1]), off(b[2])) <= tol) {
        out.push_back(p3);
        return;
    }
    // de Casteljau halves.
    DPoint a = (b[0] + b[1]) * 0.5, m = (b[1] + b[2]) * 0.5, c = (b[2] + b[3]) * 0.5;
    DPoint ab = (a + m) * 0.5, bc = (m + c) * 0.5, mid = (ab + bc) * 0.5;
    // mid is the curve's point at t = 0.5, shared by both halves. The left half goes first to keep
    // the output in curve order.
    flatten(PBezier(b[0], a, ab, mid), tol, depth + 1, out);
    flatten(PBezier(mid, bc, c, b[3]), tol, depth + 1, out);
}
}  // namespace

DPoint PBezier::pointAt(double t) const {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p_[0].x + b * p_[1].x + c * p_[2].x + d * p_[3].x,
            a * p_[0].y + b * p_[1].y + c * p_[2].y + d * p_[3].y};
}

DPoint PBezier::derivativeAt(double t) const {
    double u = 1 - t;
    DPoint d0 = (p_[1] - p_[0]) * (3 * u * u), d1 = (p_[2] - p_[1]) * (6 * u * t), d2 = (p_[3] - p_[2]) * (3 * t * t);
    return d0 + d1 + d2;
}

double PBezier::length(double u) const {
    if (!isFinite() || u <= 0) return 0;
    u = std::min(u, 1.0);
    return arc(*this, 0, u, gauss(*this, 0, u), 0);
}

// Bisects on length, which does not decrease as t grows: with base 10, s 5 and total 40 it closes
// in on the t whose length from 0 is 15. A target at or past the end returns exactly 1. Sixty
// halvings of a range no wider than 1 go beyond what a double resolves near 1.
double PBezier::findNextPos(double t0, double s) const {
    if (!isFinite()) return t0;
    double base = length(t0), total = length(1.0);
    if (base + s >= total) return 1.0;
    double lo = t0, hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (length(mid) - base < s ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

int PBezier::isAPoint() const { return p_[0] == p_[1] && p_[1] == p_[2] && p_[2] == p_[3] ? 1 : 0; }

int PBezier::isFinite() const { return finite(p_[0]) && finite(p_[1]) && finite(p_[2]) && finite(p_[3]) ? 1 : 0; }

double PBezier::nearestParameter(const DPoint& p, double& dist) const {
    // Sample for candidate minima of the squared distance, narrow each by a
    // golden-section search of its neighbourhood, then polish by Newton on
    // f(t) = (B(t) - p) . B'(t) while that keeps improving.
    constexpr int kSamples = 256;
    auto sq = [&](double t) { return pointAt(t).squaredDistance(p); };
    double best = 0, bestD = std::numeric_limits<double>::infinity();
    auto consider = [&](double t) {
        double d = sq(t);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    };
    // The ends go in exactly, since the searches below may only approach them. consider replaces
    // the best only on a strictly smaller distance, so a tie keeps the candidate seen first.
    consider(0);
    consider(1);
    std::vector<double> v(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) v[size_t(i)] = sq(double(i) / kSamples);
    for (int i = 0; i <= kSamples; ++i) {
        int before = std::max(i - 1, 0), after = std::min(i + 1, kSamples);
        // Ties pass, so a flat stretch of equal samples is searched too. At either end the clamped
        // index compares a sample with itself. Sample 64, if it qualifies, gives the range 63/256
        // to 65/256.
        if (v[size_t(i)] > v[size_t(before)] || v[size_t(i)] > v[size_t(after)]) continue;
        double lo = double(before) / kSamples, hi = double(after) / kSamples;
        const double g = (std::sqrt(5.0) - 1) / 2;
        // Because g * g = 1 - g, one inner point can be reused each round: on [0, 1] they are near
        // 0.382 and 0.618, and cutting to [0, 0.618] makes 0.382 the new upper one. Only one new
        // point is evaluated per round.
        double a = hi - g * (hi - lo), b = lo + g * (hi - lo), fa = sq(a), fb = sq(b);
        for (int k = 0; k < 60 && hi - lo > 1e-15; ++k) {
            if (fa < fb) {
                hi = b;
                b = a;
                fb = fa;
                a = hi - g * (hi - lo);
                fa = sq(a);
            } else {
                lo = a;
                a = b;
                fa = fb;
                b = lo + g * (hi - lo);
                fb = sq(b);
            }
        }
        double t = (lo + hi) / 2;
        for (int k = 0; k < 8; ++k) {
            DPoint q = pointAt(t) - p, d1 = derivativeAt(t);
            double u = 1 - t;
            DPoint d2 = ((p_[2] - p_[1] * 2 + p_[0]) * (6 * u)) + ((p_[3] - p_[2] * 2 + p_[1]) * (6 * t));
            // The derivative of f: |B'|² + (B - p) . B''. Only a positive value means the step
            // heads for a minimum, and the negated test also stops on zero or NaN.
            double df = d1.x * d1.x + d1.y * d1.y + q.x * d2.x + q.y * d2.y;
            if (!(df > 0)) break;
            double nt = std::clamp(t - (q.x * d1.x + q.y * d1.y) / df, 0.0, 1.0);
            if (!(sq(nt) < sq(t))) break;
            t = nt;
        }
        consider(t);
    }
    dist = std::sqrt(bestD);
    return best;
}

int PBezierCurve::isFinite() const {
    for (const PBezier& b : segments_)
        if (!b.isFinite()) return 0;
    return 1;
}

int PBezierCurve::getPolyline(double tol, PList<DPoint>& list) const {
    std::vector<DPoint> pts = getPolyline(tol);
    if (pts.empty()) return 1;
    for (const DPoint& p : pts) list.add(p);
    return 0;
}

std::vector<DPoint> PBezierCurve::getPolyline(double tol) const {
    std::vector<DPoint> out;
    if (segments_.empty() || !isFinite() || !(tol > 0)) return out;
    // Each span adds its end and this adds the one missing start, so a joint appears once: two
    // straight spans give three points.
    out.push_back(segments_.front()[0]);
    for (const PBezier& b : segments_) flatten(b, tol, 0, out);
    return out;
}

double PBezierCurve::findNearestPoint(const DPoint& p, PBezierCurvePosition& pos, DPoint& nearest) const {
    pos = PBezierCurvePosition();
    if (segments_.empty() || !isFinite() || !finite(p)) return -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < numSegments(); ++i) {
        double d = 0, t = segments_[size_t(i)].nearestParameter(p, d);
        // Strictly less, so at equal distances, as at a joint reached from both sides, the earlier
        // span is kept.
        if (d < best) {
            best = d;
            pos = PBezierCurvePosition(i, t);
        }
    }
    nearest = segments_[size_t(pos.segment)].pointAt(pos.t);
    return best;
}

int PBezierCurve::locateCurvePosition(const PBezierCurvePosition& pos, DPoint& out) const {
    if (pos.segment < 0 || pos.segment >= numSegments() || !(pos.t >= 0 && pos.t <= 1)) return 1;
    out = segments_[size_t(pos.segment)].pointAt(pos.t);
    return 0;
}

int PBezierCurve::positionAtLength(double s, PBezierCurvePosition& pos) const {
    pos = lastPos();
    if (segments_.empty() || !isFinite()) return 1;
    if (s <= 0) {
        pos = firstPos();
        return 0;
    }
    // Takes whole spans off s until the rest fits: with lengths 10 and 20, s = 15 becomes 5 into
    // the second span. An s equal to a span's length stays in that span, at t = 1. Running out of
    // spans leaves pos at the end set above.
    for (int i = 0; i < numSegments(); ++i) {
        double l = segments_[size_t(i)].length();
        if (s <= l) {
            pos = PBezierCurvePosition(i, segments_[size_t(i)].findNextPos(0, s));
            return 0;
        }
        s -= l;
    }
    return 1;
}

double PBezierCurve::length() const {
    double s = 0;
    if (!isFinite()) return 0;
    for (const PBezier& b : segments_) s += b.length();
    return s;
}

int PBezierCurve::getBoundingBox(DPoint& min, DPoint& max) const {
    if (segments_.empty() || !isFinite()) return 0;
    // Only span ends are added below, so a later span's start is covered as the end of the one
    // before; the first start seeds the box.
    min = max = segments_.front()[0];
    auto grow = [&](const DPoint& p) {
        min = DPoint(std::min(min.x, p.x), std::min(min.y, p.y));
        max = DPoint(std::max(max.x, p.x), std::max(max.y, p.y));
    };
    for (const PBezier& b : segments_) {
        grow(b[3]);
        // Extremes where a coordinate's derivative (a quadratic) is zero.
        for (int axis = 0; axis < 2; ++axis) {
            auto c = [&](int i) { return axis ? b[i].y : b[i].x; };
            // Coefficients of a third of the derivative, a t² + bb t + k. For y values 0, 100,
            // 100, 0 they are 0, -200 and 100, so the linear branch gives t = 0.5 and the box
            // reaches y = 75, not the handles' 100.
            double a = -c(0) + 3 * c(1) - 3 * c(2) + c(3), bb = 2 * (c(0) - 2 * c(1) + c(2)), k = c(1) - c(0);
            double roots[2];
            int n = 0;
            if (std::fabs(a) < 1e-14) {
                if (std::fabs(bb) > 1e-14) roots[n++] = -k / bb;
            } else {
                double disc = bb * bb - 4 * a * k;
                if (disc >= 0) {
                    roots[n++] = (-bb + std::sqrt(disc)) / (2 * a);
                    roots[n++] = (-bb - std::sqrt(disc)) / (2 * a);
                }
            }
            for (int i = 0; i < n; ++i)
                if (roots[i] > 0 && roots[i] < 1) grow(b.pointAt(roots[i]));
        }
    }
    return 1;
}

int PBezierCurve::getMinMax(DPoint& min, DPoint& max) const {
    if (segments_.empty()) return 0;
    min = max = segments_.front()[0];
    for (const PBezier& b : segments_)
        for (int i = 0; i < 4; ++i) {
            min = DPoint(std::min(min.x, b[i].x), std::min(min.y, b[i].y));
            max = DPoint(std::max(max.x, b[i].x), std::max(max.y, b[i].y));
        }
    return 1;
}

int PBezierCurve::isClockwise() const {
    std::vector<DPoint> pts = getPolyline(0.01);
    // Shoelace sum, twice the signed area, with the modulo joining the last point to the first.
    // (0, 0), (100, 100), (200, 0) gives -20000, so clockwise.
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const DPoint &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area < 0 ? 1 : 0;
}

void PBezierCurve::reverse() {
    // The order of the spans and the points within each must both be reversed; with one alone the
    // joints would no longer meet.
    std::reverse(segments_.begin(), segments_.end());
    for (PBezier& b : segments_) b = PBezier(b[3], b[2], b[1], b[0]);
}

void PBezierCurve::resize(double sx, double sy) {
    for (PBezier& b : segments_)
        for (int i = 0; i < 4; ++i) b[i] = DPoint(b[i].x * sx, b[i].y * sy);
}

int PBezierCurve::isClose() const {
    if (closed_) return 1;
    if (segments_.empty()) return 0;
    return segments_.front()[0].distance(segments_.back()[3]) <= 1e-9 ? 1 : 0;
}

namespace {
// The direction leaving the span's start and the one arriving at its end,
// falling back on the next control point where a handle lies on its node.
DVector leaving(const PBezier& b) {
    for (int i = 1; i < 4; ++i)
        if (b[i].distance(b[0]) > 1e-12) return b[i] - b[0];
    return DVector(0, 0);
}
DVector arriving(const PBezier& b) {
    for (int i = 2; i >= 0; --i)
        if (b[3].distance(b[i]) > 1e-12) return b[3] - b[i];
    return DVector(0, 0);
}
DVector neg(const DVector& v) { return DVector(-v.x, -v.y); }
}  // namespace

int PBezierCurve::getVelocityVectors(const PBezierCurvePosition& pos, DVector& back, DVector& forward) const {
    // At a span's ends the vectors are control-point differences, while in between they are the
    // derivative, which is on a scale three times as long; compare directions, not lengths.
    back = forward = DVector(0, 0);
    const int n = numSegments();
    if (pos.segment < 0 || pos.segment >= n || !(pos.t >= 0 && pos.t <= 1)) return 1;
    const PBezier& b = segments_[size_t(pos.segment)];
    const bool closed = isClose() != 0;
    if (pos.t >= 1) {
        back = neg(arriving(b));
        if (pos.segment + 1 < n)
            forward = leaving(segments_[size_t(pos.segment + 1)]);
        else if (closed)
            forward = leaving(segments_.front());
        else
            forward = neg(back);
        return 0;
    }
    if (pos.t <= 0) {
        forward = leaving(b);
        if (pos.segment > 0)
            back = neg(arriving(segments_[size_t(pos.segment - 1)]));
        else if (closed)
            back = neg(arriving(segments_.back()));
        else
            back = neg(forward);
        return 0;
    }
    DVector d = b.derivativeAt(pos.t);
    if (std::hypot(d.x, d.y) <= 1e-12) d = b[3] - b[0];
    forward = d;
    back = neg(d);
    return 0;
}

void makeClosedCurve(PBezierCurve& curve) {
    std::vector<PBezier> spans = curve.getSegments();
    if (spans.empty()) return;
    const DPoint start = spans.front()[0], end = spans.back()[3];
    if (start.distance(end) > 1e-9) {
        const DVector d = start - end;
        // Handles at thirds make the straight span run at constant speed: from (3, 0) to (0, 0)
        // they are (2, 0) and (1, 0).
        spans.emplace_back(end, end + d * (1.0 / 3), end + d * (2.0 / 3), start);
        curve.setSegments(spans);
    }
    curve.setStrictIsClosed(1);
}

int whichSegment(const PBezierCurve& curve, const DPoint& point, double tol, int& span, double& t) {
    PBezierCurvePosition pos;
    DPoint nearest;
    const double d = curve.findNearestPoint(point, pos, nearest);
    if (d < 0 || d > tol) return 1;
    span = pos.segment;
    t = pos.t;
    // The first span is left out, so its start stays at t = 0 even on a closed curve.
    if (t <= 0 && span > 0) {
        --span;
        t = 1;
    }
    return 0;
}
