/*
 * Runs a sparse grid search in three steps: the constructor fixes the grid lines, the add methods
 * file segments into cells_, and crossedEdges tests what was filed. The order matters: cut
 * segments go in first, because they create the cells and a path edge is filed only into cells
 * that exist by then. Both add methods use the same walk, forEachCell, which may visit a cell more
 * than once, so each cell remembers the last number it took. Edge numbers are positions in
 * stitches_ and must stay in step with the caller's sequence of edges.
 */
#include "editcmds/PBreakupRaster.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool breakupRasterFinitePoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The sorted, distinct, finite values of the list.
std::vector<double> cleanLines(std::vector<double> v) {
    // Non-finite values go first, since a NaN would break the ordering that sort relies on; unique
    // in turn removes only neighbouring duplicates and so needs the sorted list.
    v.erase(std::remove_if(v.begin(), v.end(), [](double d) { return !std::isfinite(d); }), v.end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::vector<double> toVector(const PList<double>& list) {
    std::vector<double> v;
    v.reserve(static_cast<size_t>(list.length()));
    for (double d : list) v.push_back(d);
    return v;
}

// Two crossings of grid lines this close along a segment are taken as one
// crossing of their node.
constexpr double kSameCrossing = 1e-12;

// The cell a walk starting at v enters when it moves toward larger values
// (up) or smaller ones, clamped to the cells there are.
int entered(const std::vector<double>& lines, double v, bool up) {
    const int cells = static_cast<int>(lines.size()) - 1;
    int k = up ? static_cast<int>(std::upper_bound(lines.begin(), lines.end(), v) - lines.begin()) - 1
               : static_cast<int>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin()) - 1;
    return std::clamp(k, 0, cells - 1);
}

}  // namespace

PBreakupRaster::PBreakupRaster(const PList<double>& xs, const PList<double>& ys)
    : PBreakupRaster(toVector(xs), toVector(ys)) {}

PBreakupRaster::PBreakupRaster(std::vector<double> xs, std::vector<double> ys)
    : xs_(cleanLines(std::move(xs))), ys_(cleanLines(std::move(ys))) {}

DPoint PBreakupRaster::getNode(int i, int j) const {
    if (i < 0 || j < 0 || i >= getXCount() || j >= getYCount()) return DPoint();
    return DPoint(xs_[size_t(i)], ys_[size_t(j)]);
}

void PBreakupRaster::spanOf(const std::vector<double>& lines, double v, int& lo, int& hi) {
    const int cells = static_cast<int>(lines.size()) - 1;
    const int k = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), v) - lines.begin()) - 1;
    if (k < 0) {
        lo = hi = 0;
    } else if (k >= cells) {
        lo = hi = cells - 1;
    } else if (lines[size_t(k)] == v && k > 0) {
        lo = k - 1;
        hi = k;
    } else {
        lo = hi = k;
    }
}

int PBreakupRaster::findCell(const DPoint& p, int& i, int& j) const {
    // On refusal i and j are left as they were.
    if (!breakupRasterFinitePoint(p) || xs_.size() < 2 || ys_.size() < 2) return 0;
    // Only the lower end of each span is kept, which is what gives a border to the lower index; hi
    // is discarded.
    int hi = 0;
    spanOf(xs_, p.x, i, hi);
    spanOf(ys_, p.y, j, hi);
    return 1;
}

template <class Visit>
void PBreakupRaster::forEachCell(const DPoint& p, const DPoint& q, Visit&& visit) const {
    // Both ends lie in every cell whose closed rectangle holds them, also
    // where that is on a border or a node.
    for (const DPoint& end : {p, q}) {
        int xlo, xhi, ylo, yhi;
        spanOf(xs_, end.x, xlo, xhi);
        spanOf(ys_, end.y, ylo, yhi);
        for (int i = xlo; i <= xhi; ++i)
            for (int j = ylo; j <= yhi; ++j) visit(i, j);
    }
    // The walk uses p + t * (q - p), with t from 0 at p to 1 at q, and always steps over the grid
    // line with the smaller t.
    const double dx = q.x - p.x, dy = q.y - p.y;
    const int xCells = getXCount() - 1, yCells = getYCount() - 1;
    // A segment along a grid line runs on the border of the cells on both
    // sides: walk each.
    int xlo, xhi, ylo, yhi;
    if (dx != 0)
        xlo = xhi = entered(xs_, p.x, dx > 0);
    else
        spanOf(xs_, p.x, xlo, xhi);
    if (dy != 0)
        ylo = yhi = entered(ys_, p.y, dy > 0);
    else
        spanOf(ys_, p.y, ylo, yhi);
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    for (int i0 = xlo; i0 <= xhi; ++i0)
        for (int j0 = ylo; j0 <= yhi; ++j0) {
            // The guard bounds the loop; the usual way out is the break when no line is left
            // before q.
            int i = i0, j = j0;
            // Every step crosses one grid line; a line is crossed once.
            for (int guard = xCells + yCells + 2; guard > 0; --guard) {
                visit(i, j);
                double tx = kNone, ty = kNone;
                // The step must stay inside the grid, and the line must lie strictly before q: a
                // line through q itself needs no step, as the cells around both ends were visited
                // above.
                if (dx != 0 && i + sx >= 0 && i + sx < xCells) {
                    const double line = xs_[size_t(dx > 0 ? i + 1 : i)];
                    if (dx > 0 ? line < q.x : line > q.x) tx = (line - p.x) / dx;
                }
                if (dy != 0 && j + sy >= 0 && j + sy < yCells) {
                    const double line = ys_[size_t(dy > 0 ? j + 1 : j)];
                    if (dy > 0 ? line < q.y : line > q.y) ty = (line - p.y) / dy;
                }
                if (tx == kNone && ty == kNone) break;
                if (tx != kNone && ty != kNone && std::fabs(tx - ty) <= kSameCrossing) {
                    // Through a node: the four cells around it.
                    visit(i + sx, j);
                    visit(i, j + sy);
                    i += sx;
                    j += sy;
                } else if (tx < ty) {
                    i += sx;
                } else {
                    j += sy;
                }
            }
        }
}

int PBreakupRaster::addUserLine(const DPoint& start, const DPoint& end) {
    if (!breakupRasterFinitePoint(start) || !breakupRasterFinitePoint(end) || xs_.size() < 2 || ys_.size() < 2)
        return 0;
    const int id = static_cast<int>(userLines_.size());
    userLines_.push_back({start, end});
    // Indexing cells_ creates the cell when it is new. Comparing with the last number is enough to
    // keep out repeats, because one segment is filed completely before the next gets its number.
    forEachCell(start, end, [&](int i, int j) {
        Cell& cell = cells_[key(i, j)];
        if (cell.lastUser == id) return;
        cell.lastUser = id;
        cell.userLines.push_back(id);
    });
    return 1;
}

int PBreakupRaster::addStitchEdge(const DPoint& start, const DPoint& end) {
    const int id = static_cast<int>(stitches_.size());
    // Stored before the checks so that a refused edge still uses up its number; being in no cell,
    // it is never reported as crossed.
    stitches_.push_back({start, end});
    if (!breakupRasterFinitePoint(start) || !breakupRasterFinitePoint(end) || cells_.empty()) return 0;
    forEachCell(start, end, [&](int i, int j) {
        // Uses find rather than indexing, so that an edge creates no cells: one without a cut
        // segment could never yield a crossing.
        auto it = cells_.find(key(i, j));
        if (it == cells_.end() || it->second.lastStitch == id) return;
        it->second.lastStitch = id;
        it->second.stitches.push_back(id);
    });
    return 1;
}

std::vector<int> PBreakupRaster::crossedEdges() const {
    // The flags settle an edge at its first hit, though it may sit in several cells, and reading
    // them by index gives ascending numbers whatever the order of the hash map.
    std::vector<char> crossed(stitches_.size(), 0);
    for (const auto& [k, cell] : cells_)
        for (int s : cell.stitches) {
            if (crossed[size_t(s)]) continue;
            const Seg& e = stitches_[size_t(s)];
            for (int u : cell.userLines) {
                const Seg& c = userLines_[size_t(u)];
                if (segmentsIntersect(c.a, c.b, e.a, e.b)) {
                    crossed[size_t(s)] = 1;
                    break;
                }
            }
        }
    std::vector<int> r;
    for (size_t s = 0; s < crossed.size(); ++s)
        if (crossed[s]) r.push_back(static_cast<int>(s));
    return r;
}

void PBreakupRaster::collectSplitPoints(PList<DPoint>& out) const {
    for (int s : crossedEdges()) {
        const DPoint& p = stitches_[size_t(s)].b;
        // The search covers what out held before the call as well, so a point already there is not
        // added again.
        if (out.find(p) < 0) out.add(p);
    }
}

int PBreakupRaster::segmentsIntersect(const DPoint& p1, const DPoint& p2, const DPoint& p3, const DPoint& p4) {
    // The extents first, then the signs of the two parameters of the
    // meeting point against the common denominator; borders included.
    const double ax = p2.x - p1.x, bx = p3.x - p4.x;
    const double x1lo = ax < 0 ? p2.x : p1.x, x1hi = ax < 0 ? p1.x : p2.x;
    if (bx > 0) {
        if (x1hi < p4.x || p3.x < x1lo) return 0;
    } else if (x1hi < p3.x || p4.x < x1lo) {
        return 0;
    }
    const double ay = p2.y - p1.y, by = p3.y - p4.y;
    const double y1lo = ay < 0 ? p2.y : p1.y, y1hi = ay < 0 ? p1.y : p2.y;
    if (by > 0) {
        if (y1hi < p4.y || p3.y < y1lo) return 0;
    } else if (y1hi < p3.y || p4.y < y1lo) {
        return 0;
    }
    const double cx = p1.x - p3.x, cy = p1.y - p3.y;
    // d / f is the meeting point's parameter on p1-p2 and e / f the one on p3-p4; both must lie in
    // 0 to 1, tested without dividing. For (0,0)-(10,10) against (0,10)-(10,0), f = -200 and d = e
    // = -100, so both are 0.5 and the segments meet.
    const double d = by * cx - bx * cy;
    const double f = ay * bx - ax * by;
    if (f > 0) {
        if (d < 0 || d > f) return 0;
    } else if (d > 0 || d < f) {
        return 0;
    }
    const double e = ax * cy - ay * cx;
    if (f > 0) {
        if (e < 0 || e > f) return 0;
    } else if (e > 0 || e < f) {
        return 0;
    }
    return 1;
}
