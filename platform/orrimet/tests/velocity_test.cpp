// Velocity vectors at a place, closing a curve and finding the span of a
// point: the vectors look back and on along the curve, across the joint of
// a closed curve too; a curve is closed by one straight span; a point at a
// span's start is named as the end of the span before.
#include "orrimet/PBezier.h"
#include <gtest/gtest.h>

namespace {

PBezier straight(const DPoint& a, const DPoint& b) {
    return PBezier(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
}

DVector unit(const DVector& v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? v * (1.0 / l) : v;
}

TEST(PBezierCurveVelocity, VectorsLookBackAndOnAlongTheCurve) {
    // An open L: right, then up.
    const PBezierCurve open({straight({0, 0}, {10, 0}), straight({10, 0}, {10, 10})});
    const PBezierCurve closed({straight({0, 0}, {10, 0}), straight({10, 0}, {10, 10}), straight({10, 10}, {0, 0})});
    const struct {
        const PBezierCurve* curve;
        PBezierCurvePosition pos;
        DVector back, forward;
    } cases[] = {
        {&open, {0, 0.5}, {-1, 0}, {1, 0}},
        {&open, {0, 1}, {-1, 0}, {0, 1}},
        {&open, {1, 0}, {-1, 0}, {0, 1}},
        {&open, {1, 1}, {0, -1}, {0, 1}},
        {&open, {0, 0}, {-1, 0}, {1, 0}},
        {&closed, {2, 1}, {0.7071067811865476, 0.7071067811865476}, {1, 0}},
        {&closed, {0, 0}, {0.7071067811865476, 0.7071067811865476}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.segment << " " << c.pos.t);
        DVector back, forward;
        ASSERT_EQ(c.curve->getVelocityVectors(c.pos, back, forward), 0);
        EXPECT_NEAR(unit(back).x, c.back.x, 1e-9);
        EXPECT_NEAR(unit(back).y, c.back.y, 1e-9);
        EXPECT_NEAR(unit(forward).x, c.forward.x, 1e-9);
        EXPECT_NEAR(unit(forward).y, c.forward.y, 1e-9);
    }
    DVector b, f;
    EXPECT_EQ(open.getVelocityVectors(PBezierCurvePosition(2, 0.5), b, f), 1);
    EXPECT_EQ(PBezierCurve().getVelocityVectors(PBezierCurvePosition(0, 0), b, f), 1);
}

TEST(PBezierCurveVelocity, ClosingAddsOneStraightSpanAndSpansAreFound) {
    PBezierCurve c({straight({0, 0}, {10, 0}), straight({10, 0}, {10, 10})});
    EXPECT_FALSE(c.isClose());
    makeClosedCurve(c);
    EXPECT_TRUE(c.strictIsClosed());
    ASSERT_EQ(c.numSegments(), 3);
    EXPECT_EQ(c.getSegments().back()[3], DPoint(0, 0));
    // Closing a closed curve adds nothing.
    makeClosedCurve(c);
    EXPECT_EQ(c.numSegments(), 3);
    int span = -1;
    double t = -1;
    ASSERT_EQ(whichSegment(c, DPoint(10, 0), 0.1, span, t), 0);
    EXPECT_EQ(span, 0);
    EXPECT_DOUBLE_EQ(t, 1);
    ASSERT_EQ(whichSegment(c, DPoint(10, 5.05), 0.1, span, t), 0);
    EXPECT_EQ(span, 1);
    EXPECT_NEAR(t, 0.505, 1e-6);
    EXPECT_EQ(whichSegment(c, DPoint(10, 20), 0.1, span, t), 1);
}

}  // namespace
