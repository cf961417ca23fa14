/*
 * Turns a run of digitized points into cubic Bezier pieces. FitCurve drops unusable points and
 * hands the rest to Fitter::fit, which lays one cubic over a range: parameters by chord length,
 * handles by least squares, then the worst error. A near miss is improved by moving the parameters
 * and solving again; otherwise the range is split at the worst point and both halves are fitted
 * the same way. The halves share that point and take opposite tangents there, and the left one is
 * done first, so the pieces gather in order before they are copied to the caller's buffer.
 */
#include "lumbrit/FitCurve.h"
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct V {
    double x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double s) { return {a.x * s, a.y * s}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double len(V a) { return std::hypot(a.x, a.y); }
// A vector of no length gives {0, 0} instead of a division by zero; fit tests for that when it
// picks a tangent.
V unit(V a) {
    double l = len(a);
    return l > 0 ? a * (1 / l) : V{0, 0};
}

// Deeper than this the fit stops splitting and joins the points by straight
// cubics; a stroke of millions of points stays far below it.
constexpr int kMaxDepth = 64;
constexpr int kNewtonRounds = 4;

// Holds the points by reference, so they must outlive it. error is a squared distance, as maxError
// measures it.
struct Fitter {
    const std::vector<V>& d;
    double error;
    std::vector<V> out;

    V bez(const V* c, double t) const {
        double s = 1 - t;
        return c[0] * (s * s * s) + c[1] * (3 * s * s * t) + c[2] * (3 * s * t * t) + c[3] * (t * t * t);
    }

    void emit(const V* c) { out.insert(out.end(), c, c + 4); }

    // A straight cubic from first to last with handles a third along the
    // tangents.
    void straight(int first, int last, V t1, V t2) {
        // Both tangents point into the piece, so both handles are added: from (0,0) to (9,0) with
        // t1 (1,0) and t2 (-1,0) they fall on (3,0) and (6,0).
        double dist = len(d[last] - d[first]) / 3;
        V c[4] = {d[first], d[first] + t1 * dist, d[last] + t2 * dist, d[last]};
        emit(c);
    }

    // Gives each point its share of the polyline's length: points at x = 0, 10 and 30 get 0, 1/3
    // and 1.
    void chordParams(int first, int last, std::vector<double>& u) const {
        u.assign(static_cast<size_t>(last - first + 1), 0.0);
        for (int i = first + 1; i <= last; ++i) u[i - first] = u[i - first - 1] + len(d[i] - d[i - 1]);
        double total = u.back();
        for (double& v : u) v = total > 0 ? v / total : 0;
    }

    // The ends and the tangent directions are fixed, so only two handle lengths are unknown. The
    // sums build the 2 by 2 normal equations for them, with tmp as what remains of a point once
    // the ends' part is taken away.
    void generate(int first, int last, const std::vector<double>& u, V t1, V t2, V* c) const {
        double C00 = 0, C01 = 0, C11 = 0, X0 = 0, X1 = 0;
        V p0 = d[first], p3 = d[last];
        for (int i = first; i <= last; ++i) {
            double t = u[i - first], s = 1 - t;
            double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
            V a1 = t1 * b1, a2 = t2 * b2;
            C00 += dot(a1, a1);
            C01 += dot(a1, a2);
            C11 += dot(a2, a2);
            V tmp = d[i] - (p0 * (b0 + b1) + p3 * (b2 + b3));
            X0 += dot(a1, tmp);
            X1 += dot(a2, tmp);
        }
        double det = C00 * C11 - C01 * C01;
        double alpha1 = 0, alpha2 = 0;
        if (std::fabs(det) > 1e-12) {
            alpha1 = (X0 * C11 - X1 * C01) / det;
            alpha2 = (C00 * X1 - C01 * X0) / det;
        }
        double segLen = len(p3 - p0);
        double eps = 1e-6 * segLen;
        // Negated comparisons catch NaN as well. Handles that are tiny, negative or unsolved (both
        // stay 0 when det is near zero) are replaced by a third of the chord.
        if (!(alpha1 >= eps) || !(alpha2 >= eps) || !std::isfinite(alpha1) || !std::isfinite(alpha2))
            alpha1 = alpha2 = segLen / 3;
        c[0] = p0;
        c[1] = p0 + t1 * alpha1;
        c[2] = p3 + t2 * alpha2;
        c[3] = p3;
    }

    // The worst squared distance and where it is.
    double maxError(int first, int last, const std::vector<double>& u, const V* c, int& split) const {
        double worst = 0;
        split = (first + last + 1) / 2;
        for (int i = first + 1; i < last; ++i) {
            V diff = bez(c, u[i - first]) - d[i];
            double e = dot(diff, diff);
            // A tie moves the split to the later point. The ends are not tested, since the cubic
            // meets them exactly.
            if (e >= worst) worst = e, split = i;
        }
        return worst;
    }

    // One Newton step per point towards the parameter where the curve's offset from the point is
    // at right angles to its tangent. d1 and d2 are the control points of the first and second
    // derivatives.
    void reparameterize(int first, int last, std::vector<double>& u, const V* c) const {
        V d1[3] = {(c[1] - c[0]) * 3, (c[2] - c[1]) * 3, (c[3] - c[2]) * 3};
        V d2[2] = {(d1[1] - d1[0]) * 2, (d1[2] - d1[1]) * 2};
        for (int i = first; i <= last; ++i) {
            double t = u[i - first], s = 1 - t;
            V q = bez(c, t);
            V q1 = d1[0] * (s * s) + d1[1] * (2 * s * t) + d1[2] * (t * t);
            V q2 = d2[0] * s + d2[1] * t;
            double num = dot(q - d[i], q1);
            double den = dot(q1, q1) + dot(q - d[i], q2);
            if (std::fabs(den) > 1e-12) {
                double nt = t - num / den;
                // Clamped to [0, 1], so a wild step cannot leave the piece.
                if (std::isfinite(nt)) u[i - first] = nt < 0 ? 0 : nt > 1 ? 1 : nt;
            }
        }
    }

    void fit(int first, int last, V t1, V t2, int depth) {
        if (last - first == 1 || depth >= kMaxDepth) {
            if (last - first == 1) return straight(first, last, t1, t2);
            for (int i = first; i < last; ++i) straight(i, i + 1, unit(d[i + 1] - d[i]), unit(d[i] - d[i + 1]));
            return;
        }
        std::vector<double> u;
        chordParams(first, last, u);
        V c[4];
        generate(first, last, u, t1, t2, c);
        int split = 0;
        double worst = maxError(first, last, u, c, split);
        // Strictly below: with an error of 0 not even an exact fit is taken, and the range is
        // split further.
        if (worst < error) return emit(c);
        // Four times the squared error is twice the distance: with error 4, a miss of under 4
        // units is worth refining, while 2 is the goal.
        if (worst < error * 4) {
            for (int round = 0; round < kNewtonRounds; ++round) {
                reparameterize(first, last, u, c);
                generate(first, last, u, t1, t2, c);
                worst = maxError(first, last, u, c, split);
                if (worst < error) return emit(c);
            }
        }
        // Keeps the split inside the range, so both halves are shorter and both neighbours read
        // below exist.
        if (split <= first) split = first + 1;
        if (split >= last) split = last - 1;
        // Points backwards along the stroke: it is the end tangent of the left half and, negated,
        // the start tangent of the right, which keeps the joint smooth. If the stroke turns back
        // on itself and the two neighbours coincide, the previous point alone gives the direction.
        V centre = unit(d[split - 1] - d[split + 1]);
        if (len(centre) == 0) centre = unit(d[split - 1] - d[split]);
        fit(first, split, t1, centre, depth + 1);
        fit(split, last, centre * -1, t2, depth + 1);
    }
};

}  // namespace

FitPoint* FitCurve(const FitPoint* points, int count, double error, int* cubicCount) {
    if (cubicCount) *cubicCount = 0;
    // Written as a negation so that a NaN error is refused along with a negative one.
    if (!points || count <= 0 || !(error >= 0)) return nullptr;
    std::vector<V> d;
    d.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        V p{points[i].x, points[i].y};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Compared with the last point kept, so (5,6), a NaN point and (5,6) again leave just one.
        if (!d.empty() && p.x == d.back().x && p.y == d.back().y) continue;
        d.push_back(p);
    }
    if (d.empty()) return nullptr;
    Fitter f{d, error, {}};
    if (d.size() == 1) {
        V c[4] = {d[0], d[0], d[0], d[0]};
        f.emit(c);
    } else {
        int last = static_cast<int>(d.size()) - 1;
        // Each end tangent points inwards, from the end point to its nearest neighbour.
        f.fit(0, last, unit(d[1] - d[0]), unit(d[last - 1] - d[last]), 0);
    }
    auto* buffer = static_cast<FitPoint*>(std::malloc(f.out.size() * sizeof(FitPoint)));
    if (!buffer) return nullptr;
    for (size_t i = 0; i < f.out.size(); ++i) buffer[i] = {f.out[i].x, f.out[i].y};
    if (cubicCount) *cubicCount = static_cast<int>(f.out.size() / 4);
    return buffer;
}
