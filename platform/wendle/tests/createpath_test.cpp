// A simple path made from a curve gives the same curve back, closed or open,
// with smooth joints where the handles line up; curves it cannot take leave
// the path alone.
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CreateSimplePath, GivesTheCurveBackAndMarksSmoothJoints) {
    // A smooth joint at (10, 0) and a corner at (20, 10).
    const std::vector<PBezier> pieces = {PBezier({0, 0}, {3, 3}, {7, 0}, {10, 0}),
                                         PBezier({10, 0}, {13, 0}, {17, 5}, {20, 10}),
                                         PBezier({20, 10}, {10, 12}, {2, 8}, {0, 0})};
    for (int closed : {0, 1}) {
        std::vector<PBezier> used(pieces.begin(), pieces.end() - (closed ? 0 : 1));
        const PBezierCurve curve(used, closed);
        SimplePath path;
        ASSERT_EQ(createSimplePath(curve, &path), 0);
        EXPECT_EQ(path.isClosedSimplePath(), closed);
        EXPECT_EQ(path.numTriples(), closed ? 3 : 3);
        EXPECT_EQ(path.getCurve().getSegments(), curve.getSegments()) << closed;
        EXPECT_EQ(path.getTriple(1).mode, 0) << "smooth";
        EXPECT_EQ(path.getTriple(2).mode, 1) << "corner";
    }
}

TEST(CreateSimplePath, RefusesWhatItCannotTake) {
    SimplePath path({SimplePathVertexTriple({1, 1}), SimplePathVertexTriple({2, 2})});
    const SimplePath before = path;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(createSimplePath(PBezierCurve(), &path), 1);
    EXPECT_EQ(createSimplePath(PBezierCurve({PBezier({0, 0}, {nan, 0}, {1, 1}, {2, 2})}), &path), 1);
    EXPECT_EQ(createSimplePath(PBezierCurve({PBezier({0, 0}, {1, 0}, {1, 1}, {2, 2})}), nullptr), 1);
    EXPECT_EQ(path, before);
}

}  // namespace
