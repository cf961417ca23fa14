/*
 * Finds where two lists of cubic pieces meet by halving pieces whose control-point boxes overlap
 * until what is left is smaller than the tolerance. Pieces that are not finite are filtered out
 * first, and a grid over the boxes of one list picks the candidates for each piece of the other.
 * One Search object carries the tolerance, the hits so far and a done flag that ends both the
 * recursion and the loop over pieces. A separate routine gathers the usable pieces of curves into
 * outlines and can turn the closed ones to one direction.
 */
#include "gantrel/gantrel.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o, double tol) const {
        return x0 <= o.x1 + tol && o.x0 <= x1 + tol && y0 <= o.y1 + tol && o.y0 <= y1 + tol;
    }
    double size() const { return std::max(x1 - x0, y1 - y0); }
};

// The box of the control points, which holds the piece.
Box boxOf(const PBezier& b) {
    Box r{b[0].x, b[0].y, b[0].x, b[0].y};
    for (int i = 1; i < 4; ++i) {
        r.x0 = std::min(r.x0, b[i].x);
        r.y0 = std::min(r.y0, b[i].y);
        r.x1 = std::max(r.x1, b[i].x);
        r.y1 = std::max(r.y1, b[i].y);
    }
    return r;
}

DPoint mid(const DPoint& p, const DPoint& q) { return DPoint((p.x + q.x) / 2, (p.y + q.y) / 2); }

// De Casteljau at one half.
void gantrelSplit(const PBezier& b, PBezier& left, PBezier& right) {
    DPoint p01 = mid(b[0], b[1]), p12 = mid(b[1], b[2]), p23 = mid(b[2], b[3]);
    DPoint p012 = mid(p01, p12), p123 = mid(p12, p23);
    DPoint m = mid(p012, p123);
    left = PBezier(b[0], p01, p012, m);
    right = PBezier(m, p123, p23, b[3]);
}

struct Search {
    static constexpr size_t kMostHits = 1000;
    double tol;
    bool firstOnly;
    std::vector<CurveIntersection> hits;
    bool done = false;

    // Places are compared by distance alone, not by piece, so a crossing at the join of two pieces
    // is kept once, under the pair that reached it first.
    void add(int ia, double ta, int ib, double tb, const DPoint& p) {
        for (const auto& h : hits)
            if (std::hypot(h.point.x - p.x, h.point.y - p.y) <= tol) return;
        hits.push_back(CurveIntersection{ia, ta, ib, tb, p});
        // Pieces that lie along one another meet everywhere: enough places
        // are found long before every one of them is.
        if (firstOnly || hits.size() >= kMostHits) done = true;
    }

    // Halves the larger piece until both are within the tolerance; each
    // half keeps its parameter range on the original piece.
    void meet(const PBezier& a, double a0, double a1, const PBezier& b, double b0, double b1, int ia, int ib,
              int depth) {
        if (done) return;
        Box ba = boxOf(a), bb = boxOf(b);
        if (!ba.overlaps(bb, tol / 4)) return;
        // Leaves well within the tolerance, so that the leaves of one crossing
        // lie within the tolerance of one another and count once.
        if ((ba.size() <= tol / 4 && bb.size() <= tol / 4) || depth > 80) {
            // The depth limit also ends here, which bounds the recursion even if rounding stops
            // the boxes shrinking. The parameters are the middles of the leaf ranges, and the
            // point is taken from a's leaf alone.
            add(ia, (a0 + a1) / 2, ib, (b0 + b1) / 2, mid(a[0], a[3]));
            return;
        }
        PBezier l, r;
        // Halving the larger one keeps the two boxes alike in size. Only the halved side's range
        // narrows: a on 0.5 to 1 goes on as 0.5 to 0.75 and 0.75 to 1, with b's range untouched.
        if (ba.size() >= bb.size()) {
            gantrelSplit(a, l, r);
            double am = (a0 + a1) / 2;
            meet(l, a0, am, b, b0, b1, ia, ib, depth + 1);
            meet(r, am, a1, b, b0, b1, ia, ib, depth + 1);
        } else {
            gantrelSplit(b, l, r);
            double bm = (b0 + b1) / 2;
            meet(a, a0, a1, l, b0, bm, ia, ib, depth + 1);
            meet(a, a0, a1, r, bm, b1, ia, ib, depth + 1);
        }
    }
};

// The finite pieces with their places in the list.
struct Pieces {
    std::vector<PBezier> curves;
    // Place in the caller's list of the curve at the same position: with the middle one of three
    // pieces dropped this holds 0 and 2.
    std::vector<int> index;
};
Pieces finitePieces(const PList<PBezier>& list) {
    Pieces r;
    int i = 0;
    for (const PBezier& b : list) {
        if (b.isFinite()) {
            r.curves.push_back(b);
            r.index.push_back(i);
        }
        ++i;
    }
    return r;
}

}  // namespace

int findCurvesIntersections(const PList<PBezier>& a, const PList<PBezier>& b, double tolerance, bool firstOnly,
                            std::vector<CurveIntersection>* found) {
    if (found) found->clear();
    const Pieces pa = finitePieces(a), pb = finitePieces(b);
    const std::vector<int>&ia = pa.index, &ib = pb.index;
    if (ia.empty() || ib.empty()) return 0;

    std::vector<Box> boxA, boxB;
    boxA.reserve(ia.size());
    boxB.reserve(ib.size());
    Box all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    double pieceSize = 0;
    auto grow = [&](const Box& x) {
        all.x0 = std::min(all.x0, x.x0);
        all.y0 = std::min(all.y0, x.y0);
        all.x1 = std::max(all.x1, x.x1);
        all.y1 = std::max(all.y1, x.y1);
        pieceSize += x.size();
    };
    for (const PBezier& c : pa.curves) grow(boxA.emplace_back(boxOf(c)));
    for (const PBezier& c : pb.curves) grow(boxB.emplace_back(boxOf(c)));

    Search s;
    s.firstOnly = firstOnly;
    // The distance from the origin counts as well as the size, because rounding grows with the
    // coordinates: x from 10000 to 10100 gives 10100 and a default tolerance of 0.0101. The floor
    // of 1 keeps that tolerance above zero.
    const double extent =
        std::max({all.size(), std::fabs(all.x0), std::fabs(all.y0), std::fabs(all.x1), std::fabs(all.y1), 1.0});
    s.tol = tolerance > 0 ? tolerance : extent * 1e-6;

    // The pieces of b go into a grid of cells about as large as an average
    // piece, so that each piece of a is tried only against its neighbours:
    // the work grows with the number of pieces, not with its square.
    const double cell = std::max(pieceSize / static_cast<double>(ia.size() + ib.size()), s.tol * 4);
    auto cellOf = [&](double v, double origin) { return static_cast<long long>(std::floor((v - origin) / cell)); };
    // Widening a box by the tolerance can reach column -1, whose key equals that of the last
    // column in the row before. A shared key only adds candidates, and the box test drops those
    // that lie apart.
    const long long columns = cellOf(all.x1, all.x0) + 2;
    std::unordered_map<long long, std::vector<int>> grid;
    auto forCells = [&](const Box& x, auto&& f) {
        long long cx0 = cellOf(x.x0 - s.tol, all.x0), cx1 = cellOf(x.x1 + s.tol, all.x0);
        long long cy0 = cellOf(x.y0 - s.tol, all.y0), cy1 = cellOf(x.y1 + s.tol, all.y0);
        for (long long cy = cy0; cy <= cy1; ++cy)
            for (long long cx = cx0; cx <= cx1; ++cx) f(cy * columns + cx);
    };
    for (size_t j = 0; j < boxB.size(); ++j) forCells(boxB[j], [&](long long key) { grid[key].push_back(int(j)); });

    // Holds for each piece of b the last piece of a tried against it, as one pair can share
    // several cells. SIZE_MAX matches no i, and storing i spares clearing the list for each new
    // piece.
    std::vector<size_t> seen(boxB.size(), SIZE_MAX);
    for (size_t i = 0; i < boxA.size() && !s.done; ++i) {
        forCells(boxA[i], [&](long long key) {
            auto it = grid.find(key);
            if (it == grid.end()) return;
            for (int j : it->second) {
                if (s.done || seen[size_t(j)] == i) continue;
                seen[size_t(j)] = i;
                if (!boxA[i].overlaps(boxB[size_t(j)], s.tol)) continue;
                s.meet(pa.curves[i], 0, 1, pb.curves[size_t(j)], 0, 1, ia[i], ib[size_t(j)], 0);
            }
        });
    }
    if (found) *found = s.hits;
    return static_cast<int>(s.hits.size());
}

namespace {
// A piece that starts and ends on one point still counts when a handle lies elsewhere.
bool piecePresent(const PBezier& b) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(b[i].x) || !std::isfinite(b[i].y)) return false;
    for (int i = 1; i < 4; ++i)
        if (!(b[i] == b[0])) return true;
    return false;
}
}  // namespace

int bezierCurvesToNiceOutlines(const std::list<PBezierCurve>& curves, std::list<std::list<PBezierCurve>>& groups,
                               int mode, int orient, int maxGroups, int* count, bool keepOpen) {
    (void)mode;
    groups.clear();
    auto addGroup = [&](PBezierCurve curve) {
        if (curve.numSegments() == 0) return;
        if (maxGroups >= 0 && static_cast<int>(groups.size()) >= maxGroups) return;
        // Closing comes before the direction test, so a curve closed here is turned like one that
        // came closed.
        if (!keepOpen && !curve.strictIsClosed() && curve.numSegments() >= 3) curve.setStrictIsClosed(1);
        if (orient && curve.strictIsClosed() && curve.isClockwise()) curve.reverse();
        groups.push_back(std::list<PBezierCurve>{curve});
    };
    for (const PBezierCurve& c : curves) {
        std::vector<PBezier> part;
        bool broken = false;
        for (const PBezier& b : c.getSegments()) {
            if (piecePresent(b)) {
                part.push_back(b);
                continue;
            }
            // In an open curve a dropped piece ends the part: pieces 0 to 4 without 2 give 0, 1
            // and 3, 4. In a closed curve the neighbours stay in one part.
            if (!part.empty() && !c.strictIsClosed()) {
                addGroup(PBezierCurve(part, 0));
                part.clear();
                broken = true;
            }
        }
        if (!part.empty()) addGroup(PBezierCurve(part, broken ? 0 : c.strictIsClosed()));
    }
    if (count) *count = static_cast<int>(groups.size());
    return groups.empty() ? 0 : 1;
}
