// Curve maths against an independent geometry library on a table of curves:
// nearest point, locating a position and length agree within 1e-6; a curve
// with a non-finite point yields nothing.
#include "orrimet/PBezier.h"
#include <2geom/bezier-curve.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Curve {
    const char* name;
    DPoint p[4];
};

// The cusp row's derivative is zero at t = 0.5, the straight row has evenly spaced points and so
// constant speed, and tiny and wide differ about a millionfold in size, which tries both the
// absolute and the relative side of the length tolerance.
const Curve kCurves[] = {
    {"s-curve", {{0, 0}, {100, 200}, {200, -200}, {300, 0}}},
    {"arch", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}},
    {"loop", {{0, 0}, {300, 200}, {-200, 200}, {100, 0}}},
    {"cusp", {{0, 0}, {100, 100}, {0, 100}, {100, 0}}},
    {"straight", {{-50, -50}, {0, 0}, {50, 50}, {100, 100}}},
    {"tiny", {{1, 1}, {1.001, 1.002}, {1.003, 1.001}, {1.004, 1}}},
    {"wide", {{-3000, 100}, {-1000, 4000}, {2000, -4000}, {3000, 50}}},
};

const DPoint kProbes[] = {{0, 0}, {150, 50}, {50, 80}, {-100, 300}, {250, -90}, {1, 1.0015}, {1000, 1000}};

Geom::CubicBezier oracle(const Curve& c) {
    return Geom::CubicBezier(Geom::Point(c.p[0].x, c.p[0].y), Geom::Point(c.p[1].x, c.p[1].y),
                             Geom::Point(c.p[2].x, c.p[2].y), Geom::Point(c.p[3].x, c.p[3].y));
}

// Partial lengths against a fine polyline: the oracle's own integration of a
// portion loses precision near a cusp.
double fineLength(const Curve& c, double t) {
    PBezier b(c.p[0], c.p[1], c.p[2], c.p[3]);
    constexpr int kSteps = 200000;
    double s = 0;
    DPoint prev = b.pointAt(0);
    for (int i = 1; i <= kSteps; ++i) {
        // t * i is a double, so this is no integer division. The sum of chords approaches the true
        // length from below as the steps get finer.
        DPoint q = b.pointAt(t * i / kSteps);
        s += prev.distance(q);
        prev = q;
    }
    return s;
}

TEST(Bezier, NearestPointLocateAndLengthAgreeWithTheOracle) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // One segment per curve, so every position below lies on segment 0 and the same t can be
        // given to both libraries.
        PBezierCurve curve({PBezier(c.p[0], c.p[1], c.p[2], c.p[3])});
        Geom::CubicBezier o = oracle(c);
        EXPECT_NEAR(curve.length(), o.length(1e-12), 1e-6);
        for (const DPoint& q : kProbes) {
            PBezierCurvePosition pos;
            DPoint mine;
            double d = curve.findNearestPoint(q, pos, mine);
            Geom::Point theirs = o.pointAt(o.nearestTime(Geom::Point(q.x, q.y)));
            // Equal distances; the points too unless two places are equally near.
            EXPECT_NEAR(d, Geom::distance(theirs, Geom::Point(q.x, q.y)), 1e-6);
            DPoint located;
            // The position and the point are returned separately, so evaluating pos must land on
            // the reported point.
            ASSERT_EQ(curve.locateCurvePosition(pos, located), 0);
            EXPECT_NEAR(located.distance(mine), 0, 1e-9);
        }
        // 0 and 1 take in the exact ends, and 0.5 is where the cusp row's derivative vanishes.
        for (double t : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
            DPoint p;
            ASSERT_EQ(curve.locateCurvePosition(PBezierCurvePosition(0, t), p), 0);
            Geom::Point g = o.pointAt(t);
            EXPECT_NEAR(p.x, g[Geom::X], 1e-6);
            EXPECT_NEAR(p.y, g[Geom::Y], 1e-6);
            EXPECT_NEAR(curve.getSegments()[0].length(t), fineLength(c, t), 1e-6);
        }
    }
}

TEST(Bezier, JoinedSegmentsFlattenWithinToleranceAndWalkByLength) {
    // The two spans mirror each other about x = 100 and meet at (100, 100), so half the total
    // length falls on the joint.
    PBezierCurve curve(
        {PBezier({0, 0}, {0, 55}, {45, 100}, {100, 100}), PBezier({100, 100}, {155, 100}, {200, 55}, {200, 0})});
    std::vector<DPoint> poly = curve.getPolyline(0.05);
    // Unsplit, two spans would give three points, so more than four shows that flattening divided
    // them.
    ASSERT_GT(poly.size(), 4u);
    EXPECT_EQ(poly.front(), DPoint(0, 0));
    EXPECT_EQ(poly.back(), DPoint(200, 0));
    // The vertices are points of the curve itself, hence a bound far tighter than the 0.05 allowed
    // to the chords.
    for (const DPoint& p : poly) {
        PBezierCurvePosition pos;
        DPoint n;
        EXPECT_LT(curve.findNearestPoint(p, pos, n), 1e-6);
    }
    PBezierCurvePosition half;
    ASSERT_EQ(curve.positionAtLength(curve.length() / 2, half), 0);
    DPoint mid;
    curve.locateCurvePosition(half, mid);
    EXPECT_NEAR(mid.x, 100, 1e-6);
    // One unit too far is refused, yet half is still set to the curve's end.
    EXPECT_EQ(curve.positionAtLength(curve.length() + 1, half), 1);
    EXPECT_EQ(half, curve.lastPos());
    DPoint min, max;
    ASSERT_EQ(curve.getBoundingBox(min, max), 1);
    EXPECT_NEAR(max.y, 100, 1e-9);
    EXPECT_EQ(curve.isClockwise(), 1);  // over the top from left to right, then closed back along y = 0
    curve.reverse();
    EXPECT_EQ(curve.getSegments()[0][0], DPoint(200, 0));
    EXPECT_EQ(curve.isClockwise(), 0);
}

TEST(Bezier, NonFinitePointsYieldNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        // A single bad coordinate in one control point is enough to disqualify the whole curve.
        PBezierCurve curve({PBezier({0, 0}, {bad, 1}, {2, 2}, {3, 0})});
        PList<DPoint> list;
        EXPECT_EQ(curve.getPolyline(0.01, list), 1);
        EXPECT_EQ(list.length(), 0);
        PBezierCurvePosition pos;
        DPoint n;
        EXPECT_EQ(curve.findNearestPoint({1, 1}, pos, n), -1);
        EXPECT_FALSE(pos.isValid());
        EXPECT_EQ(curve.length(), 0);
        DPoint min, max;
        EXPECT_EQ(curve.getBoundingBox(min, max), 0);
    }
    // Here the curve is finite and the argument is at fault: a NaN query point, a NaN parameter,
    // then segment 1 of a curve whose only segment is 0.
    PBezierCurve good({PBezier({0, 0}, {1, 1}, {2, 2}, {3, 0})});
    PBezierCurvePosition pos;
    DPoint n;
    EXPECT_EQ(good.findNearestPoint({nan, 0}, pos, n), -1);
    EXPECT_EQ(good.locateCurvePosition(PBezierCurvePosition(0, nan), n), 1);
    EXPECT_EQ(good.locateCurvePosition(PBezierCurvePosition(1, 0.5), n), 1);
}

}  // namespace
