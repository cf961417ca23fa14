// A steil's centre curve as a satin shape: rails at plus and minus half the
// inner width along the normals, a line across at every vertex, and sharp
// turns found as corners.
#include "umbrel/SteilToSatin.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

PBezier straightPiece(DPoint a, DPoint b) {
    return PBezier(a, DPoint(a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3),
                   DPoint(a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3), b);
}

TEST(SteilToSatin, RailsLieHalfTheInnerWidthToEitherSideOfTheCurve) {
    // An L: along x, then up y.
    PBezierCurve curve({straightPiece(DPoint(0, 0), DPoint(10, 0)), straightPiece(DPoint(10, 0), DPoint(10, 10))});
    std::list<SatinRenderShape> shapes;
    dirSteilToSatin(curve, 1, 4, 0, false, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    SatinRenderShape& s = shapes.front();
    // The first rail on the left of travel: above the first leg, left of the second.
    DPoint p;
    ASSERT_EQ(s.getRail(0).locateCurvePosition(PBezierCurvePosition(0, 0.5), p), 0);
    EXPECT_NEAR(p.y, 2, 1e-12);
    ASSERT_EQ(s.getRail(1).locateCurvePosition(PBezierCurvePosition(1, 0.5), p), 0);
    EXPECT_NEAR(p.x, 12, 1e-12);
    ASSERT_EQ(s.getAngleLines().size(), 3u);  // both vertices and the end
    DPoint a, b;
    ASSERT_EQ(s.locate(s.getAngleLines()[0], a, b), 0);
    EXPECT_NEAR(a.squaredDistance(b), 16, 1e-12);

    // The right angle at (10, 0) is a corner above 45 degrees, not above 100.
    EXPECT_EQ(CornerDetectionMethod(100, 1).detect(s, 1, 1, 1.0, 1, 0, 0), 0);
    EXPECT_EQ(CornerDetectionMethod(45, 3).detect(s, 1, 1, 1.0, 1, 0, 0), 1);
    ASSERT_NE(s.findCorneringLine(s.getAngleLines()[1]), nullptr);
    EXPECT_EQ(s.findCorneringLine(s.getAngleLines()[1])->tag, 3);
    EXPECT_EQ(s.findCorneringLine(s.getAngleLines()[0]), nullptr);

    // Reversed, the rails change sides.
    shapes.clear();
    dirSteilToSatin(curve, 1, 4, 0, true, shapes);
    ASSERT_EQ(shapes.front().getRail(0).locateCurvePosition(PBezierCurvePosition(0, 0.5), p), 0);
    EXPECT_NEAR(p.y, -2, 1e-12);
}

TEST(SteilToSatin, NothingComesOfAnEmptyOrBrokenCurveOrNoWidth) {
    std::list<SatinRenderShape> shapes;
    dirSteilToSatin(PBezierCurve(), 0, 4, 0, false, shapes);
    dirSteilToSatin(PBezierCurve({straightPiece(DPoint(0, 0), DPoint(NAN, 0))}), 0, 4, 0, false, shapes);
    dirSteilToSatin(PBezierCurve({straightPiece(DPoint(0, 0), DPoint(1, 0))}), 0, 0, 0, false, shapes);
    EXPECT_TRUE(shapes.empty());
}

}  // namespace
