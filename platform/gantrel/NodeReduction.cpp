// Node reduction: a curve sampled densely and fitted again by least squares
// with as few cubic pieces as the tolerance allows. Each stretch between
// corners is fitted on its own with the tangents the old curve had at its
// ends; a fit that misses a sample by more than the tolerance is split at
// its worst sample (kept away from the stretch's ends so that the splits
// halve the work) with one shared tangent there, so the new curve stays
// smooth where the old one was.
#include "gantrel/gantrel.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Joins that turn by more than this are corners and keep their anchor.
const double kCornerCosine = std::cos(5.0 * M_PI / 180.0);
// Lengths below this are no direction (design units).
constexpr double kNoLength = 1e-9;
// Newton steps tried on a fit that is close before it is split.
constexpr int kReparameterizeSteps = 4;

double dotOf(const DPoint& a, const DPoint& b) { return a.x * b.x + a.y * b.y; }
double lengthOf(const DPoint& a) { return std::hypot(a.x, a.y); }
DPoint unitOf(const DPoint& a) {
    const double l = lengthOf(a);
    return l > kNoLength ? a * (1.0 / l) : DPoint(0, 0);
}

// The direction in which the piece leaves its start, and the one in which it
// arrives at its end (unit vectors; zero for a piece on one point).
DPoint leavingDirection(const PBezier& b) {
    for (int i = 1; i < 4; ++i)
        if (lengthOf(b[i] - b[0]) > kNoLength) return unitOf(b[i] - b[0]);
    return {};
}
DPoint arrivingDirection(const PBezier& b) {
    for (int i = 2; i >= 0; --i)
        if (lengthOf(b[3] - b[i]) > kNoLength) return unitOf(b[3] - b[i]);
    return {};
}

DPoint bezierPoint(const DPoint* q, double t) {
    const double s = 1 - t;
    return q[0] * (s * s * s) + q[1] * (3 * s * s * t) + q[2] * (3 * s * t * t) + q[3] * (t * t * t);
}
DPoint bezierFirst(const DPoint* q, double t) {
    const double s = 1 - t;
    return (q[1] - q[0]) * (3 * s * s) + (q[2] - q[1]) * (6 * s * t) + (q[3] - q[2]) * (3 * t * t);
}
DPoint bezierSecond(const DPoint* q, double t) {
    return (q[2] - q[1] * 2 + q[0]) * (6 * (1 - t)) + (q[3] - q[2] * 2 + q[1]) * (6 * t);
}

// The squared distance from p to the segment a-b.
double squaredToSegment(const DPoint& p, const DPoint& a, const DPoint& b) {
    const DPoint ab = b - a;
    const double l2 = dotOf(ab, ab);
    double t = l2 > 0 ? dotOf(p - a, ab) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const DPoint d = p - (a + ab * t);
    return dotOf(d, d);
}

class StretchFitter {
public:
    StretchFitter(const std::vector<DPoint>& points, double tolerance, std::vector<PBezier>& out)
        : d_(points), tol2_(tolerance * tolerance), out_(out) {}

    void fit(const DPoint& leftTangent, const DPoint& rightTangent) {
        struct Range {
            int first, last;
            DPoint t1, t2;
        };
        // Last in, first out: the left half is fitted before the right one,
        // so pieces come out in order.
        std::vector<Range> todo{{0, static_cast<int>(d_.size()) - 1, leftTangent, rightTangent}};
        while (!todo.empty()) {
            const Range r = todo.back();
            todo.pop_back();
            int split = 0;
            if (fitRange(r.first, r.last, r.t1, r.t2, split)) continue;
            DPoint centre = unitOf(d_[split - 1] - d_[split + 1]);
            if (lengthOf(centre) == 0) centre = unitOf(d_[split - 1] - d_[split]);
            todo.push_back({split, r.last, centre * -1.0, r.t2});
            todo.push_back({r.first, split, r.t1, centre});
        }
    }

private:
    // Fits first..last with one piece; answers true when it was kept, else
    // split receives where to cut (strictly inside the range).
    bool fitRange(int first, int last, const DPoint& t1, const DPoint& t2, int& split) {
        const int n = last - first + 1;
        if (n == 2) {
            const double third = lengthOf(d_[last] - d_[first]) / 3.0;
            out_.emplace_back(d_[first], d_[first] + t1 * third, d_[last] + t2 * third, d_[last]);
            return true;
        }
        std::vector<double> u(static_cast<size_t>(n));
        u[0] = 0;
        for (int i = 1; i < n; ++i)
            u[size_t(i)] = u[size_t(i - 1)] + lengthOf(d_[size_t(first + i)] - d_[size_t(first + i - 1)]);
        const double total = u.back();
        for (double& v : u) v = total > 0 ? v / total : 0;
        DPoint q[4];
        generate(first, last, u, t1, t2, q);
        double error = maxError(first, last, u, q, split);
        for (int step = 0; error >= tol2_ && error < 4 * tol2_ && step < kReparameterizeSteps; ++step) {
            if (!reparameterize(first, u, q)) break;
            generate(first, last, u, t1, t2, q);
            error = maxError(first, last, u, q, split);
        }
        if (error < tol2_) {
            out_.emplace_back(q[0], q[1], q[2], q[3]);
            return true;
        }
        // Keep the cut away from the ends so that a long stretch halves.
        const int margin = std::max(1, (n - 1) / 8);
        split = std::clamp(split, first + margin, last - margin);
        split = std::clamp(split, first + 1, last - 1);
        return false;
    }

    // The least-squares handles along the given end tangents.
    void generate(int first, int last, const std::vector<double>& u, const DPoint& t1, const DPoint& t2,
                  DPoint* q) const {
        const DPoint& p0 = d_[size_t(first)];
        const DPoint& p3 = d_[size_t(last)];
        double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
        for (size_t i = 0; i < u.size(); ++i) {
            const double t = u[i], s = 1 - t;
            const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
            const DPoint a0 = t1 * b1, a1 = t2 * b2;
            c00 += dotOf(a0, a0);
            c01 += dotOf(a0, a1);
            c11 += dotOf(a1, a1);
            const DPoint rest = d_[size_t(first) + i] - (p0 * (b0 + b1) + p3 * (b2 + b3));
            x0 += dotOf(a0, rest);
            x1 += dotOf(a1, rest);
        }
        const double det = c00 * c11 - c01 * c01;
        double alphaL = 0, alphaR = 0;
        if (std::fabs(det) > 1e-12 * std::max(c00 * c11, 1e-300)) {
            alphaL = (x0 * c11 - x1 * c01) / det;
            alphaR = (c00 * x1 - c01 * x0) / det;
        }
        const double chord = lengthOf(p3 - p0);
        if (!(alphaL >= 1e-6 * chord) || !(alphaR >= 1e-6 * chord) || !std::isfinite(alphaL) || !std::isfinite(alphaR))
            alphaL = alphaR = chord / 3.0;
        q[0] = p0;
        q[1] = p0 + t1 * alphaL;
        q[2] = p3 + t2 * alphaR;
        q[3] = p3;
    }

    // The largest squared miss: each sample against the fit at its
    // parameter, and the fit between two samples against the chord joining
    // them (so a fit cannot loop away between samples). split receives the
    // inner sample nearest the worst miss.
    double maxError(int first, int last, const std::vector<double>& u, const DPoint* q, int& split) const {
        double worst = 0;
        split = (first + last) / 2;
        const int n = last - first + 1;
        for (int i = 0; i < n; ++i) {
            const DPoint& p = d_[size_t(first + i)];
            if (i > 0 && i < n - 1) {
                const DPoint miss = bezierPoint(q, u[size_t(i)]) - p;
                const double e = dotOf(miss, miss);
                if (e > worst) worst = e, split = first + i;
            }
            if (i < n - 1) {
                const DPoint between = bezierPoint(q, (u[size_t(i)] + u[size_t(i + 1)]) / 2);
                const double e = squaredToSegment(between, p, d_[size_t(first + i + 1)]);
                if (e > worst) worst = e, split = std::clamp(first + i + (i == 0 ? 1 : 0), first + 1, last - 1);
            }
        }
        return worst;
    }

    // One Newton step towards each sample's nearest parameter; false (u
    // unchanged) when the parameters would no longer rise.
    bool reparameterize(int first, std::vector<double>& u, const DPoint* q) const {
        std::vector<double> next(u);
        for (size_t i = 1; i + 1 < u.size(); ++i) {
            const DPoint diff = bezierPoint(q, u[i]) - d_[size_t(first) + i];
            const DPoint d1 = bezierFirst(q, u[i]), d2 = bezierSecond(q, u[i]);
            const double den = dotOf(d1, d1) + dotOf(diff, d2);
            if (std::fabs(den) > 1e-300) next[i] = std::clamp(u[i] - dotOf(diff, d1) / den, 0.0, 1.0);
        }
        for (size_t i = 1; i < next.size(); ++i)
            if (!(next[i] > next[i - 1])) return false;
        u.swap(next);
        return true;
    }

    const std::vector<DPoint>& d_;
    double tol2_;
    std::vector<PBezier>& out_;
};

// Samples the pieces first..last-1 (one stretch): every piece's end and
// points between, spaced about half the tolerance, at most perPiece on a
// piece; repeated points once.
void sampleStretch(const std::vector<PBezier>& pieces, size_t first, size_t last, double tolerance, int perPiece,
                   std::vector<DPoint>& points) {
    points.clear();
    points.push_back(pieces[first][0]);
    for (size_t k = first; k < last; ++k) {
        const PBezier& b = pieces[k];
        const double wanted = std::ceil(b.length() / (tolerance * 0.5));
        const int n = static_cast<int>(std::clamp(std::isfinite(wanted) ? wanted : 0.0, 2.0, double(perPiece)));
        for (int i = 1; i < n; ++i) {
            const DPoint p = b.pointAt(double(i) / (n - 1));
            if (lengthOf(p - points.back()) > kNoLength) points.push_back(p);
        }
    }
}

}  // namespace

int curveNodesReduction(PBezierCurve& curve, double tolerance, int samplesPerPiece) {
    if (!std::isfinite(tolerance) || tolerance <= 0 || curve.numSegments() == 0 || !curve.isFinite()) return 1;
    const int perPiece = std::max(samplesPerPiece, 2);
    std::vector<PBezier> pieces;
    for (const PBezier& b : curve.getSegments())
        if (!b.isAPoint()) pieces.push_back(b);
    if (pieces.empty()) return 0;
    std::vector<PBezier> fitted;
    std::vector<DPoint> points;
    size_t start = 0;
    for (size_t k = 1; k <= pieces.size(); ++k) {
        const bool corner =
            k == pieces.size() || dotOf(arrivingDirection(pieces[k - 1]), leavingDirection(pieces[k])) < kCornerCosine;
        if (!corner) continue;
        sampleStretch(pieces, start, k, tolerance, perPiece, points);
        if (points.size() >= 2) {
            StretchFitter fitter(points, tolerance, fitted);
            fitter.fit(leavingDirection(pieces[start]), arrivingDirection(pieces[k - 1]) * -1.0);
        }
        start = k;
    }
    if (fitted.empty() || fitted.size() >= static_cast<size_t>(curve.numSegments())) return 0;
    // The stretches meet exactly where the old curve's corners were.
    curve.setSegments(fitted);
    return 0;
}
