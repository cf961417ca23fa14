// Cleaning curves into groups of nice outlines.
#include "gantrel/gantrel.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// A straight side written as a cubic, its handles at the thirds. A NaN in x1 reaches the x of both
// handles and the end, while the start stays finite.
PBezier niceoutlinesLine(double x0, double y0, double x1, double y1) {
    DPoint a(x0, y0), b(x1, y1);
    return PBezier(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
}
// All four control points coincide, so the piece has no length and no direction.
PBezier still(double x, double y) { return PBezier(DPoint(x, y), DPoint(x, y), DPoint(x, y), DPoint(x, y)); }
// The sides run counter-clockwise with y up, so only the reversed square makes the orientation
// check below do any work.
PBezierCurve niceoutlinesSquare(bool clockwise) {
    std::vector<PBezier> s = {niceoutlinesLine(0, 0, 10, 0), niceoutlinesLine(10, 0, 10, 10),
                              niceoutlinesLine(10, 10, 0, 10), niceoutlinesLine(0, 10, 0, 0)};
    PBezierCurve c(s, 1);
    if (clockwise) c.reverse();
    return c;
}
}  // namespace

TEST(NiceOutlines, DropsBreaksAndOrients) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::list<PBezierCurve> curves;
        bool keepOpen;
        // {1, 1} means two groups of one piece each, whereas {2} would be one outline of two
        // pieces.
        std::vector<int> pieces;  // pieces per group, in order
    } cases[] = {
        {"a clockwise square turns round", {niceoutlinesSquare(true)}, true, {4}},
        {"a piece standing still breaks an open curve",
         {PBezierCurve({niceoutlinesLine(0, 0, 5, 0), still(5, 0), niceoutlinesLine(5, 0, 9, 0)}, 0)},
         true,
         {1, 1}},
        {"a curve of nothing but still pieces is gone",
         {PBezierCurve({still(1, 1)}, 0), niceoutlinesSquare(false)},
         true,
         {4}},
        {"a non-finite piece is dropped",
         {PBezierCurve({niceoutlinesLine(0, 0, nan, 0), niceoutlinesLine(0, 0, 4, 4)}, 0)},
         true,
         {1}},
        {"nothing left: no group", {PBezierCurve({still(2, 2)}, 0)}, true, {}},
    };
    for (const Case& c : cases) {
        std::list<std::list<PBezierCurve>> groups;
        // Starts at a value no case expects, so a call that leaves the count unwritten fails even
        // where 0 groups are due.
        int count = -1;
        const int ok = bezierCurvesToNiceOutlines(c.curves, groups, 0, 1, -1, &count, c.keepOpen);
        std::vector<int> pieces;
        for (const auto& g : groups) {
            // Must stop the test here, since front() on an empty group is undefined.
            ASSERT_EQ(g.size(), 1u) << c.what;
            pieces.push_back(g.front().numSegments());
            // Open pieces skip the orientation check.
            if (g.front().strictIsClosed()) {
                EXPECT_FALSE(g.front().isClockwise()) << c.what;
            }
        }
        EXPECT_EQ(pieces, c.pieces) << c.what;
        EXPECT_EQ(ok, c.pieces.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(count, static_cast<int>(c.pieces.size())) << c.what;
    }
}
