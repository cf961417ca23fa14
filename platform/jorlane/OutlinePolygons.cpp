// The outlines and polygons of a client's closed paths: which path is an
// outline and which a hole is decided even-odd, by how many other closed
// paths hold a point of it.
#include "jorlane/StitchClient.h"
#include <algorithm>
#include <cmath>

namespace {

bool contains(const std::vector<DPoint>& polygon, const DPoint& p) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DPoint &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return n >= 3 && inside;
}

// How near a point must lie to a side to count as on it, in design units.
constexpr double kOnSide = 1e-6;

bool onBoundary(const std::vector<DPoint>& polygon, const DPoint& p) {
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DPoint &a = polygon[j], &b = polygon[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= kOnSide) return true;
    }
    return false;
}

// Whether the closed path lies inside the other, judged at its first point
// off the other's boundary: the pieces of a cut share the cut's edge, and a
// point on it says nothing. A path wholly on the other's boundary is not
// inside it.
bool liesInside(const std::vector<DPoint>& other, const std::vector<DPoint>& outline) {
    for (const DPoint& p : outline)
        if (!onBoundary(other, p)) return contains(other, p);
    return false;
}

struct ClosedPath {
    int index = 0;
    PBezierCurve curve;
    std::vector<DPoint> outline;
    int depth = 0;
};

// Every closed path with a curve, with how deep it lies among the others.
std::vector<ClosedPath> closedPaths(const StitchClientPath& path) {
    std::vector<ClosedPath> closed;
    for (int i = 0; i < path.getNumPaths(); ++i) {
        const SimplePath* p = path.getPath(i);
        if (!p || !p->isClosedSimplePath() || p->numTriples() < 2) continue;
        ClosedPath c;
        c.index = i;
        c.curve = p->getCurve();
        c.outline = c.curve.getPolyline(path.getTolerance());
        if (c.outline.size() >= 3) closed.push_back(std::move(c));
    }
    for (ClosedPath& c : closed)
        for (const ClosedPath& other : closed)
            if (&other != &c && liesInside(other.outline, c.outline)) ++c.depth;
    return closed;
}

bool sameCurve(const PBezierCurve& a, const PBezierCurve& b) {
    return a.strictIsClosed() == b.strictIsClosed() && a.getSegments() == b.getSegments();
}

}  // namespace

std::unique_ptr<StitchClientPath> PathSegStitchClientPathFactory::createPath(
    const std::vector<const SimplePath*>& paths, const IdTrans<DPoint>&, double tolerance) {
    if (paths.empty()) return nullptr;
    return std::make_unique<StitchClientPath>(paths, tolerance);
}

int StitchClientPath::getOutlineCurves(std::list<PBezierCurve>& curves, std::list<int>& indices,
                                       std::list<int>& holeCounts) const {
    curves.clear();
    indices.clear();
    holeCounts.clear();
    const std::vector<ClosedPath> closed = closedPaths(*this);
    for (const ClosedPath& c : closed) {
        if (c.depth % 2) continue;
        int holes = 0;
        for (const ClosedPath& h : closed)
            if (h.depth == c.depth + 1 && liesInside(c.outline, h.outline)) ++holes;
        curves.push_back(c.curve);
        indices.push_back(c.index);
        holeCounts.push_back(holes);
    }
    return curves.empty() ? 0 : 1;
}

int StitchClientPath::getPolygons(const PBezierCurve& outline, std::list<std::list<PBezierCurve>>& polygons) const {
    const std::vector<ClosedPath> closed = closedPaths(*this);
    for (const ClosedPath& c : closed) {
        if (c.depth % 2 || !sameCurve(c.curve, outline)) continue;
        std::list<PBezierCurve> polygon{c.curve};
        for (const ClosedPath& h : closed)
            if (h.depth == c.depth + 1 && liesInside(c.outline, h.outline)) polygon.push_back(h.curve);
        polygons.push_back(std::move(polygon));
        return 1;
    }
    return 0;
}
