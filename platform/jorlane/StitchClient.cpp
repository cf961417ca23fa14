#include "jorlane/StitchClient.h"
#include <algorithm>
#include <cmath>
#include <limits>

StitchClientMemento::~StitchClientMemento() = default;
StitchClientBaseAction::~StitchClientBaseAction() = default;
StitchClientQuery::~StitchClientQuery() = default;

int StitchClientPath::getNearestPosition(const DPoint& point, StitchClientPathPosition& pos) const {
    pos = StitchClientPathPosition();
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < getNumPaths(); ++i) {
        if (!paths_[size_t(i)]) continue;
        SimplePathPosition p;
        DPoint closest;
        double d = paths_[size_t(i)]->findClosestPosition(point, p, closest);
        if (d >= 0 && d < best) {
            best = d;
            pos = StitchClientPathPosition(i, p);
        }
    }
    return pos.isValid() ? 0 : 1;
}

int StitchClientPath::locatePosition(const StitchClientPathPosition& pos, DPoint& out) const {
    const SimplePath* p = getPath(pos.getIndex());
    return p ? p->locatePosition(pos.getPosition(), out) : 1;
}

namespace {
// Steps each piece is searched in for a change of side; a crossing is then
// narrowed down by halving.
constexpr int kCrossingSteps = 64;
constexpr int kCrossingHalvings = 60;
// Points this near the line (design units) lie on it.
constexpr double kOnLine = 1e-9;
}  // namespace

int StitchClientPath::getLineCrossings(const DPoint& a, const DPoint& b,
                                       std::vector<StitchClientPathPosition>& out) const {
    const DPoint dir = b - a;
    const double len = std::hypot(dir.x, dir.y);
    if (!(len > 0) || !std::isfinite(len) || !std::isfinite(a.x) || !std::isfinite(a.y)) return 1;
    // Which side of the line a point is on: 1, -1, or 0 on it.
    auto sideOf = [&](const DPoint& p) {
        const double d = ((p.x - a.x) * dir.y - (p.y - a.y) * dir.x) / len;
        return d > kOnLine ? 1 : d < -kOnLine ? -1 : 0;
    };
    for (int i = 0; i < getNumPaths(); ++i) {
        const SimplePath* path = paths_[size_t(i)];
        if (!path) continue;
        const PBezierCurve curve = path->getCurve();
        const int pieces = curve.numSegments();
        if (pieces == 0) continue;
        // The path is walked in steps; it crosses where its side changes
        // from one side to the other, at the first point on the line when
        // it met the line on the way (a touch from one side is no crossing).
        const int samples = pieces * kCrossingSteps;
        auto pieceOf = [](int n) { return n == 0 ? 0 : (n - 1) / kCrossingSteps; };
        auto paramOf = [&](int n) { return n == 0 ? 0.0 : double(n - pieceOf(n) * kCrossingSteps) / kCrossingSteps; };
        auto sample = [&](int n) { return curve.getSegments()[size_t(pieceOf(n))].pointAt(paramOf(n)); };
        int last = 0, previous = 0, firstSided = -1;
        SimplePathPosition metLine;
        auto visit = [&](int n) {
            const int sign = sideOf(sample(n));
            if (sign == 0) {
                if (previous != 0 || n == 0) metLine = SimplePathPosition(pieceOf(n), paramOf(n));
            } else {
                if (firstSided < 0) firstSided = n;
                if (last != 0 && sign != last) {
                    if (previous == 0) {
                        out.emplace_back(i, metLine);
                    } else {
                        const PBezier& piece = curve.getSegments()[size_t(pieceOf(n))];
                        double lo = paramOf(n) - 1.0 / kCrossingSteps, hi = paramOf(n);
                        for (int h = 0; h < kCrossingHalvings; ++h) {
                            const double mid = (lo + hi) / 2;
                            (sideOf(piece.pointAt(mid)) == last ? lo : hi) = mid;
                        }
                        out.emplace_back(i, SimplePathPosition(pieceOf(n), (lo + hi) / 2));
                    }
                }
                last = sign;
            }
            previous = sign;
        };
        for (int n = 0; n <= samples; ++n) visit(n);
        // A closed path goes on round to where its first side was known.
        if (path->isClosedSimplePath() && firstSided > 0)
            for (int n = 1; n <= firstSided; ++n) visit(n);
    }
    return 0;
}

int StitchClientPath::getBoundingBox(double& x1, double& y1, double& x2, double& y2) const {
    int has = 0;
    for (const SimplePath* path : paths_) {
        DPoint lo, hi;
        if (!path || !path->getCurve().getBoundingBox(lo, hi)) continue;
        if (!has) {
            x1 = lo.x, y1 = lo.y, x2 = hi.x, y2 = hi.y;
        } else {
            x1 = std::min(x1, lo.x), y1 = std::min(y1, lo.y), x2 = std::max(x2, hi.x), y2 = std::max(y2, hi.y);
        }
        has = 1;
    }
    return has ? 0 : 1;
}
