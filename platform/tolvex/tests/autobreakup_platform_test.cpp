// The break-up stand-in: unscripted, a closed outline becomes one shape
// between its two halves; scripted, it hands out what the test gave.
#include "tolvex/PAutoBreakUp.h"
#include <gtest/gtest.h>

namespace {

// Control points at the thirds of each side make a straight piece whose parameter grows evenly
// with length, so t = 0.5 is the middle of a side. The places and lengths expected in the tests
// rest on this.
PBezierCurve tolvexSquare(double size) {
    auto side = [](DPoint a, DPoint b) { return PBezier(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b); };
    const DPoint p[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    return PBezierCurve({side(p[0], p[1]), side(p[1], p[2]), side(p[2], p[3]), side(p[3], p[0])}, 1);
}

TEST(TolvexBreakUp, AClosedOutlineBecomesOneShapeBetweenItsHalves) {
    PAutoBreakUp breakUp;
    ASSERT_TRUE(breakUp.beginAutoBreakUp({tolvexSquare(100)}, PAutoBreakUpData()));
    std::list<SatinRenderShape> shapes;
    std::vector<std::pair<DPoint, DPoint>> slices;
    ASSERT_TRUE(breakUp.endAutoBreakUp(shapes, slices));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(slices.empty());
    const SatinRenderShape& shape = shapes.front();
    EXPECT_TRUE(shape.isSingleClosedContour());
    // Both rails run from the start to the far corner, half the outline each.
    for (int r = 0; r < 2; ++r) {
        // The outline is 400 long, so each rail covers two sides: one by way of (100, 0), the
        // other by way of (0, 100). The far end is found by measuring length, hence its looser
        // tolerance.
        DPoint a, b;
        ASSERT_EQ(shape.getRail(r).locateCurvePosition(shape.getRail(r).firstPos(), a), 0);
        ASSERT_EQ(shape.getRail(r).locateCurvePosition(shape.getRail(r).lastPos(), b), 0);
        EXPECT_NEAR(a.x, 0, 1e-9);
        EXPECT_NEAR(a.y, 0, 1e-9);
        EXPECT_NEAR(b.x, 100, 1e-6);
        EXPECT_NEAR(b.y, 100, 1e-6);
        EXPECT_NEAR(shape.getRail(r).length(), 200, 1e-6);
    }
    // Lines at most the spacing apart along each rail, crossing the shape.
    ASSERT_GE(shape.getAngleLines().size(), 2u);
    // The shortest lines, such as the one from (50, 0) to (0, 50), are about 70.7 long, so the
    // limit of 1 only catches lines that join a point to itself.
    for (const PBezierSatinAngleLine& line : shape.getAngleLines()) {
        DPoint p, q;
        ASSERT_EQ(shape.locate(line, p, q), 0);
        EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 1);
    }
}

TEST(TolvexBreakUp, AnOpenOutlineOrNothingBegunIsRefused) {
    PAutoBreakUp breakUp;
    std::list<SatinRenderShape> shapes;
    std::vector<std::pair<DPoint, DPoint>> slices;
    EXPECT_FALSE(breakUp.endAutoBreakUp(shapes, slices));
    PBezierCurve open = tolvexSquare(10);
    // The points still meet; only the flag is cleared, so the refusal comes from the flag and not
    // from a gap in the outline.
    open.setStrictIsClosed(0);
    EXPECT_FALSE(breakUp.beginAutoBreakUp({open}, PAutoBreakUpData()));
    // The refused begin left nothing begun, so this end fails just as the one before any begin
    // did.
    EXPECT_FALSE(breakUp.endAutoBreakUp(shapes, slices));
    EXPECT_TRUE(shapes.empty());
}

TEST(TolvexBreakUp, ScriptedAnswersAreUsedInOrderThenTheOwnBreakUp) {
    tolvex::BreakUpAnswer refused;
    refused.endAnswer = 0;
    // Both answers keep beginAnswer at 1, so each begin succeeds. This one carries a slice but no
    // shape, which is why shapes is still empty after the second session.
    tolvex::BreakUpAnswer given;
    given.slices.push_back({DPoint(1, 2), DPoint(3, 4)});
    tolvex::scriptAutoBreakUp(refused);
    tolvex::scriptAutoBreakUp(given);
    std::list<SatinRenderShape> shapes;
    std::vector<std::pair<DPoint, DPoint>> slices;
    PAutoBreakUp breakUp;
    ASSERT_TRUE(breakUp.beginAutoBreakUp({tolvexSquare(10)}, PAutoBreakUpData()));
    EXPECT_FALSE(breakUp.endAutoBreakUp(shapes, slices));
    ASSERT_TRUE(breakUp.beginAutoBreakUp({tolvexSquare(10)}, PAutoBreakUpData()));
    ASSERT_TRUE(breakUp.endAutoBreakUp(shapes, slices));
    EXPECT_TRUE(shapes.empty());
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].second, DPoint(3, 4));
    // Both answers are used up by now, so the square itself is broken up and adds one shape.
    ASSERT_TRUE(breakUp.beginAutoBreakUp({tolvexSquare(10)}, PAutoBreakUpData()));
    ASSERT_TRUE(breakUp.endAutoBreakUp(shapes, slices));
    EXPECT_EQ(shapes.size(), 1u);
    // The count includes the session whose end failed. It holds only if the record was empty when
    // this test began.
    EXPECT_EQ(tolvex::breakUpGroupsSeen().size(), 3u);
}

TEST(TolvexBreakUp, CurveBetweenTwoPlacesKeepsThePieceBetweenThem) {
    const PBezierCurve square = tolvexSquare(90);
    // From (45, 0) to the corner and on to (90, 45): two half sides of 45 make 90.
    PBezierCurve part = tolvex::curveBetween(square, PBezierCurvePosition(0, 0.5), PBezierCurvePosition(1, 0.5));
    EXPECT_NEAR(part.length(), 90, 1e-6);
    DPoint a;
    ASSERT_EQ(part.locateCurvePosition(part.firstPos(), a), 0);
    EXPECT_NEAR(a.x, 45, 1e-9);
    // Both cuts fall in one piece, so the second must be rescaled to what the first left. Using
    // 0.75 directly on the rest would give about 50.6 instead of 45.
    part = tolvex::curveBetween(square, PBezierCurvePosition(2, 0.25), PBezierCurvePosition(2, 0.75));
    EXPECT_NEAR(part.length(), 45, 1e-6);
    // Places in the wrong order give an empty curve; the path does not wrap around the closed
    // outline.
    EXPECT_EQ(tolvex::curveBetween(square, PBezierCurvePosition(2, 0.5), PBezierCurvePosition(1, 0)).numSegments(), 0);
}

}  // namespace
