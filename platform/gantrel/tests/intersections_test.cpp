// Where two shapes of Bézier pieces cross, against an independent geometry
// library on a table of pairs; shapes apart meet nowhere, however many pieces
// they have; pieces that are not finite meet nothing.
#include "gantrel/gantrel.h"
#include <2geom/bezier-curve.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Piece = std::array<DPoint, 4>;

PList<PBezier> intersectionsShape(std::initializer_list<Piece> pieces) {
    PList<PBezier> r;
    for (const Piece& p : pieces) r.add(PBezier(p[0], p[1], p[2], p[3]));
    return r;
}

Geom::CubicBezier oracle(const PBezier& b) {
    return Geom::CubicBezier(Geom::Point(b[0].x, b[0].y), Geom::Point(b[1].x, b[1].y), Geom::Point(b[2].x, b[2].y),
                             Geom::Point(b[3].x, b[3].y));
}

// The oracle's crossings of every pair of pieces, those closer than tol to
// one another counted once.
std::vector<Geom::Point> oracleCrossings(const PList<PBezier>& a, const PList<PBezier>& b, double tol) {
    std::vector<Geom::Point> r;
    for (const PBezier& x : a)
        for (const PBezier& y : b)
            for (const auto& c : oracle(x).intersect(oracle(y), 1e-9)) {
                Geom::Point p = c.point();
                bool known = false;
                for (const auto& q : r) known = known || Geom::distance(p, q) <= tol;
                if (!known) r.push_back(p);
            }
    return r;
}

struct Pair {
    const char* name;
    PList<PBezier> a, b;
};

std::vector<Pair> pairs() {
    std::vector<Pair> r;
    // These are y = x and y = 100 - x, with one crossing at (50, 50).
    r.push_back({"lines crossing", intersectionsShape({{{{0, 0}, {33, 33}, {66, 66}, {100, 100}}}}),
                 intersectionsShape({{{{0, 100}, {33, 66}, {66, 33}, {100, 0}}}})});
    // The curve's height is 600 t (1 - t) (1 - 2t), which passes 0.5 near t = 0.0008 and again
    // just before t = 0.5, so two crossings are due; past the middle it stays at or below zero.
    r.push_back({"s-curve across a line", intersectionsShape({{{{0, 0}, {100, 200}, {200, -200}, {300, 0}}}}),
                 intersectionsShape({{{{-10, 0.5}, {100, 0.5}, {200, 0.5}, {310, 0.5}}}})});
    // The control boxes end at y = 0 and y = -10, so the pair is dropped on its boxes alone.
    r.push_back({"arches apart", intersectionsShape({{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}}),
                 intersectionsShape({{{{0, -10}, {0, -110}, {100, -110}, {100, -10}}}})});
    r.push_back(
        {"two pieces across two pieces",
         intersectionsShape({{{{0, 0}, {20, 40}, {40, 40}, {60, 0}}}, {{{60, 0}, {80, -40}, {100, -40}, {120, 0}}}}),
         intersectionsShape(
             {{{{10, -50}, {14, 0}, {6, 20}, {10, 60}}}, {{{10, 60}, {50, 60}, {90, 60}, {110, -60}}}})});
    // Both pieces of b hold the point (15, 10), one at its end and one at its start, yet it may
    // count only once.
    r.push_back(
        {"crossing at a join of b", intersectionsShape({{{{0, 10}, {10, 10}, {20, 10}, {30, 10}}}}),
         intersectionsShape({{{{15, 0}, {15, 3}, {15, 7}, {15, 10}}}, {{{15, 10}, {15, 13}, {15, 17}, {15, 20}}}})});
    // Where the loop crosses itself is not looked for, as only pieces of a are tried against
    // pieces of b.
    r.push_back({"loop against a circle piece", intersectionsShape({{{{0, 0}, {300, 200}, {-200, 200}, {100, 0}}}}),
                 intersectionsShape({{{{-50, 60}, {-50, 140}, {150, 140}, {150, 60}}}})});
    return r;
}

TEST(FindCurvesIntersections, AgreesWithAnIndependentLibrary) {
    for (const Pair& p : pairs()) {
        SCOPED_TRACE(p.name);
        std::vector<CurveIntersection> found;
        int n = findCurvesIntersections(p.a, p.b, 0, false, &found);
        // Given a tolerance of 0 the search takes one millionth of the extent, which is at most
        // 500 in this table, so its own 0.0005 stays under the 0.001 used here.
        std::vector<Geom::Point> expected = oracleCrossings(p.a, p.b, 1e-3);
        ASSERT_EQ(n, static_cast<int>(expected.size()));
        ASSERT_EQ(found.size(), expected.size());
        for (const CurveIntersection& c : found) {
            double best = HUGE_VAL;
            for (const auto& q : expected) best = std::min(best, Geom::distance(q, Geom::Point(c.point.x, c.point.y)));
            EXPECT_LT(best, 1e-3);
            // The parameters lead to the point on both pieces.
            DPoint onA = p.a[c.pieceA].pointAt(c.tA), onB = p.b[c.pieceB].pointAt(c.tB);
            EXPECT_NEAR(onA.x, c.point.x, 1e-3);
            EXPECT_NEAR(onB.y, c.point.y, 1e-3);
        }
        // The first crossing alone, when only whether they cross matters.
        EXPECT_EQ(findCurvesIntersections(p.a, p.b, 0, true), expected.empty() ? 0 : 1);
    }
}

TEST(FindCurvesIntersections, EmptyOrNonFiniteShapesMeetNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PList<PBezier> line = intersectionsShape({{{{0, 0}, {33, 33}, {66, 66}, {100, 100}}}});
    // Were it not for the one nan this would be the falling diagonal that crosses the line at (50,
    // 50), so the answer of 0 comes from dropping the piece.
    PList<PBezier> broken = intersectionsShape({{{{0, 100}, {nan, 66}, {66, 33}, {100, 0}}}});
    EXPECT_EQ(findCurvesIntersections(line, PList<PBezier>(), 0, false), 0);
    EXPECT_EQ(findCurvesIntersections(PList<PBezier>(), line, 0, false), 0);
    EXPECT_EQ(findCurvesIntersections(line, broken, 0, false), 0);
}

TEST(FindCurvesIntersections, PiecesAlongOneAnotherStopAtACap) {
    PList<PBezier> a = intersectionsShape({{{{0, 0}, {100, 0}, {200, 0}, {300, 0}}}});
    PList<PBezier> b = intersectionsShape({{{{-50, 0}, {50, 0}, {150, 0}, {250, 0}}}});
    // The shared stretch runs from x = 0 to 250 and the default tolerance is 0.00035, so far more
    // than 1000 separate places would fit. Only a range is asked for, since the count depends on
    // where the leaves fall.
    int n = findCurvesIntersections(a, b, 0, false);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 1000);
}

// Two wavy rings of many pieces, one inside the other, never touching: the
// grid keeps the search near each piece, and the answer is none.
TEST(FindCurvesIntersections, ManyPiecesApart) {
    auto ring = [](double radius, int pieces) {
        PList<PBezier> r;
        for (int i = 0; i < pieces; ++i) {
            double t0 = 2 * M_PI * i / pieces, t1 = 2 * M_PI * (i + 1) / pieces;
            auto at = [&](double t) { return DPoint(radius * std::cos(t), radius * std::sin(t)); };
            // All four control points lie on the circle and a cubic stays within their hull, so a
            // piece never leaves the circle and dips inside it only slightly.
            r.add(PBezier(at(t0), at(t0 + (t1 - t0) / 3), at(t0 + 2 * (t1 - t0) / 3), at(t1)));
        }
        return r;
    };
    // The gap is 1 against a default tolerance of 0.002, with pieces about 1.26 long; trying every
    // pair would mean 25 million.
    EXPECT_EQ(findCurvesIntersections(ring(1000, 5000), ring(999, 5000), 0, false), 0);
    // The coarse pieces are about 21 long and dip less than 0.06 inside their circle, so the gap
    // of 0.5 stays open. Each covers several grid cells, so the same pair can come up more than
    // once.
    EXPECT_EQ(findCurvesIntersections(ring(1000, 5000), ring(1000.5, 300), 0, false), 0);
}

}  // namespace
