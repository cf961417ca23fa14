// Node reduction refits a curve with fewer pieces that stay within the
// tolerance of the old curve both ways, keeps corners and ends as anchors,
// and refuses what it cannot fit, changing nothing.
#include "gantrel/gantrel.h"
#include <2geom/bezier-curve.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

PBezierCurve circleOf(double radius, int pieces, const DPoint& centre = DPoint(0, 0)) {
    // Handles of a circular arc of angle a: 4/3 tan(a/4) of the radius.
    const double a = 2 * M_PI / pieces, k = 4.0 / 3.0 * std::tan(a / 4) * radius;
    std::vector<PBezier> s;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = i * a, a1 = (i + 1) * a;
        const DPoint p0 = centre + DPoint(std::cos(a0), std::sin(a0)) * radius;
        const DPoint p3 = centre + DPoint(std::cos(a1), std::sin(a1)) * radius;
        s.emplace_back(p0, p0 + DPoint(-std::sin(a0), std::cos(a0)) * k, p3 - DPoint(-std::sin(a1), std::cos(a1)) * k,
                       p3);
    }
    return PBezierCurve(s, 1);
}

// A polyline's straight pieces, each cut into parts.
PBezierCurve polyline(const std::vector<DPoint>& corners, int parts, int closed) {
    std::vector<PBezier> s;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (int k = 0; k < parts; ++k) {
            const DPoint a = corners[i] + (corners[i + 1] - corners[i]) * (double(k) / parts);
            const DPoint b = corners[i] + (corners[i + 1] - corners[i]) * (double(k + 1) / parts);
            s.emplace_back(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
        }
    return PBezierCurve(s, closed);
}

// A wave of n smooth pieces along x, amplitude a.
PBezierCurve wave(int n, double a) {
    std::vector<PBezier> s;
    for (int i = 0; i < n; ++i) {
        const double x0 = 10.0 * i, x1 = x0 + 10;
        const double y0 = a * std::sin(x0 / 40), y1 = a * std::sin(x1 / 40);
        const double d0 = a / 40 * std::cos(x0 / 40) * 10 / 3, d1 = a / 40 * std::cos(x1 / 40) * 10 / 3;
        s.emplace_back(DPoint(x0, y0), DPoint(x0 + 10.0 / 3, y0 + d0), DPoint(x1 - 10.0 / 3, y1 - d1), DPoint(x1, y1));
    }
    return PBezierCurve(s, 0);
}

// The farthest any point of a lies from b, the points taken densely by the
// independent library.
double farthestFrom(const PBezierCurve& a, const PBezierCurve& b) {
    double worst = 0;
    for (const PBezier& p : a.getSegments()) {
        Geom::CubicBezier c(Geom::Point(p[0].x, p[0].y), Geom::Point(p[1].x, p[1].y), Geom::Point(p[2].x, p[2].y),
                            Geom::Point(p[3].x, p[3].y));
        for (int i = 0; i <= 16; ++i) {
            const Geom::Point g = c.pointAt(i / 16.0);
            PBezierCurvePosition pos;
            DPoint nearest;
            worst = std::max(worst, b.findNearestPoint(DPoint(g[Geom::X], g[Geom::Y]), pos, nearest));
        }
    }
    return worst;
}

struct ReductionCase {
    const char* name;
    PBezierCurve curve;
    double tolerance;
    int mostPieces;  // the refit has at most this many
};

TEST(CurveNodesReduction, FitsWithFewerPiecesWithinTheToleranceBothWays) {
    const std::vector<ReductionCase> cases = {
        {"circle of 64 pieces, 150 across, tolerance 10", circleOf(75, 64), 10, 4},
        {"circle of 64 pieces, 100 across, tolerance 1", circleOf(50, 64, DPoint(300, -20)), 1, 8},
        {"straight line of 100 pieces", polyline({{0, 0}, {1000, 500}}, 100, 0), 1, 1},
        {"square of 4 sides in 5 parts each", polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 5, 1), 1, 4},
        {"wave of 100 pieces", wave(100, 60), 0.5, 40},
    };
    for (const auto& c : cases) {
        PBezierCurve reduced = c.curve;
        ASSERT_EQ(curveNodesReduction(reduced, c.tolerance, 128), 0) << c.name;
        EXPECT_LE(reduced.numSegments(), c.mostPieces) << c.name;
        EXPECT_GE(reduced.numSegments(), 1) << c.name;
        EXPECT_EQ(reduced.strictIsClosed(), c.curve.strictIsClosed()) << c.name;
        // Both ways: the old curve near the new one and the new near the old.
        EXPECT_LE(farthestFrom(c.curve, reduced), c.tolerance * 1.01) << c.name;
        EXPECT_LE(farthestFrom(reduced, c.curve), c.tolerance * 1.01) << c.name;
        // The ends stay where they were.
        EXPECT_EQ(reduced.getSegments().front()[0], c.curve.getSegments().front()[0]) << c.name;
        EXPECT_EQ(reduced.getSegments().back()[3], c.curve.getSegments().back()[3]) << c.name;
        // Pieces join.
        for (int i = 1; i < reduced.numSegments(); ++i)
            EXPECT_EQ(reduced.getSegments()[size_t(i)][0], reduced.getSegments()[size_t(i - 1)][3]) << c.name;
    }
}

TEST(CurveNodesReduction, KeepsCornersAsAnchors) {
    PBezierCurve square = polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 5, 1);
    ASSERT_EQ(curveNodesReduction(square, 1, 128), 0);
    std::vector<DPoint> anchors;
    for (const PBezier& b : square.getSegments()) anchors.push_back(b[0]);
    EXPECT_EQ(anchors, (std::vector<DPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(CurveNodesReduction, LeavesACurveItCannotShortenAsItWas) {
    // Four pieces of a circle are already as few as the tolerance allows.
    const PBezierCurve circle = circleOf(1000, 4);
    PBezierCurve same = circle;
    EXPECT_EQ(curveNodesReduction(same, 0.01, 128), 0);
    EXPECT_EQ(same.getSegments(), circle.getSegments());
}

TEST(CurveNodesReduction, RefusesWhatItCannotFitAndChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    PBezierCurve withNan = circleOf(50, 16);
    auto s = withNan.getSegments();
    s[3][1].x = nan;
    withNan.setSegments(s);
    struct Refused {
        const char* name;
        PBezierCurve curve;
        double tolerance;
    };
    const std::vector<Refused> cases = {
        {"no pieces", PBezierCurve(), 1},
        {"a point that is not a number", withNan, 1},
        {"tolerance 0", circleOf(50, 16), 0},
        {"tolerance below 0", circleOf(50, 16), -1},
        {"tolerance infinite", circleOf(50, 16), inf},
        {"tolerance not a number", circleOf(50, 16), nan},
    };
    for (const auto& c : cases) {
        PBezierCurve kept = c.curve;
        EXPECT_EQ(curveNodesReduction(kept, c.tolerance, 128), 1) << c.name;
        EXPECT_EQ(kept.numSegments(), c.curve.numSegments()) << c.name;
    }
}

}  // namespace
