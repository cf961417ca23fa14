// The circular spline: pieces of at most 90 degrees on the circle through
// the three points (checked against an independent circle fit), running from
// the first point through the middle to the last; straight when the points
// are on one line.
#include "wexlin/PCirSpline.h"
#include <2geom/circle.h>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

DPoint pieceAt(const PCirSpline::Piece& p, double t) {
    double s = 1 - t;
    double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return DPoint(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
}

TEST(PCirSpline, PiecesLieOnTheCircleThroughTheThreePoints) {
    struct Case {
        DPoint first, through, last;
        size_t pieces;
    } cases[] = {
        {{100, 0}, {70.7106781, 70.7106781}, {0, 100}, 1},  // a quarter, counterclockwise
        {{0, 100}, {70.7106781, 70.7106781}, {100, 0}, 1},  // the same, clockwise
        {{100, 0}, {0, 100}, {-100, 0}, 2},                 // a half
        {{100, 0}, {-100, 0}, {0, -100}, 3},                // three quarters
        {{3, 4}, {-7, 1}, {2, -9}, 3},                      // an off-centre arc
        {{0, 0}, {50, 1}, {100, 0}, 1},                     // a shallow bow
    };
    for (const Case& c : cases) {
        PCirSpline spline(c.first, c.last);
        spline.middle(c.through);
        std::vector<PCirSpline::Piece> pieces;
        spline.getSegments(pieces);
        ASSERT_EQ(pieces.size(), c.pieces) << c.through.x;
        Geom::Circle circle;
        circle.fit({Geom::Point(c.first.x, c.first.y), Geom::Point(c.through.x, c.through.y),
                    Geom::Point(c.last.x, c.last.y)});
        const double r = circle.radius();
        const Geom::Point centre = circle.center();
        auto radial = [&](const DPoint& p) { return std::hypot(p.x - centre[0], p.y - centre[1]) - r; };
        EXPECT_EQ(pieces.front()[0], c.first);
        EXPECT_EQ(pieces.back()[3], c.last);
        double nearestThrough = std::numeric_limits<double>::max();
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(radial(pieces[i][0]), 0, 1e-6 * std::max(1.0, r)) << i;
            EXPECT_NEAR(radial(pieces[i][3]), 0, 1e-6 * std::max(1.0, r)) << i;
            if (i > 0) {
                EXPECT_EQ(pieces[i][0], pieces[i - 1][3]);
            }
            // At most 90 degrees, so a cubic stays within 3e-4 of the radius.
            double chord = std::hypot(pieces[i][3].x - pieces[i][0].x, pieces[i][3].y - pieces[i][0].y);
            EXPECT_LE(chord, r * std::sqrt(2.0) * (1 + 1e-9));
            for (int k = 0; k <= 20; ++k) {
                DPoint p = pieceAt(pieces[i], k / 20.0);
                EXPECT_NEAR(radial(p), 0, 3e-4 * r);
            }
            for (int k = 0; k <= 2000; ++k) {
                DPoint p = pieceAt(pieces[i], k / 2000.0);
                nearestThrough = std::min(nearestThrough, std::hypot(p.x - c.through.x, p.y - c.through.y));
            }
        }
        EXPECT_LT(nearestThrough, 1e-3 * r + 0.05) << "the arc runs through the middle point";
    }
}

TEST(PCirSpline, PointsOnOneLineGiveStraightPiecesAndNothingNotFinite) {
    struct Case {
        DPoint first, through, last;
        size_t pieces;
    } cases[] = {
        {{0, 0}, {5, 5}, {10, 10}, 2},  // collinear: over the middle
        {{0, 0}, {0, 0}, {10, 0}, 1},   // the middle on the first point
        {{0, 0}, {10, 0}, {10, 0}, 1},  // the middle on the last point
        {{4, 4}, {4, 4}, {4, 4}, 0},    // all on one spot
        {{0, 0}, {20, 0}, {10, 0}, 2},  // the middle beyond the last
    };
    for (const Case& c : cases) {
        PCirSpline spline(c.first, c.last);
        spline.middle(c.through);
        std::vector<PCirSpline::Piece> pieces;
        spline.getSegments(pieces);
        ASSERT_EQ(pieces.size(), c.pieces) << c.through.x;
        for (const PCirSpline::Piece& p : pieces)
            for (const DPoint& q : p) {
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
                // Every control point on the line.
                double cross = (c.last.x - c.first.x) * (q.y - c.first.y) - (c.last.y - c.first.y) * (q.x - c.first.x);
                EXPECT_NEAR(cross, 0, 1e-9);
            }
    }
    PCirSpline bad(DPoint(0, 0), DPoint(1, 1));
    bad.middle(DPoint(std::numeric_limits<double>::quiet_NaN(), 0));
    std::vector<PCirSpline::Piece> pieces(3);
    bad.getSegments(pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(ComputeCentre, GivesTheCircumcentreOrRefusesPointsOnALine) {
    DPoint c(-1, -1);
    EXPECT_EQ(computeCentre(c, DPoint(1, 0), DPoint(0, 1), DPoint(-1, 0)), 0);
    EXPECT_NEAR(c.x, 0, 1e-12);
    EXPECT_NEAR(c.y, 0, 1e-12);
    DPoint kept(7, 7);
    EXPECT_NE(computeCentre(kept, DPoint(0, 0), DPoint(1, 1), DPoint(2, 2)), 0);
    EXPECT_NE(computeCentre(kept, DPoint(0, 0), DPoint(0, 0), DPoint(2, 3)), 0);
    EXPECT_EQ(kept, DPoint(7, 7));
}

}  // namespace
