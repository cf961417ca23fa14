/*
 * Checks how sequins are laid along a curve: at even spacing, on its anchors, or at places set by
 * hand. Each test builds a curve and two end records whose drop codes say whether the ends carry a
 * sequin themselves, then compares the returned count with the records written. With curve ends
 * the output holds two records more than the count; with anchor ends the two numbers agree.
 */
#include "umbrel/SequinPoints.h"
#include <gtest/gtest.h>

namespace {
// With control points at the thirds, x is length times the parameter, so a distance along the line
// can be read straight off x.
PBezierCurve sequinLine(double length) {
    return PBezierCurve({PBezier(DPoint(0, 0), DPoint(length / 3, 0), DPoint(2 * length / 3, 0), DPoint(length, 0))});
}
class SequinAlternation : public SequinTypeSource {
public:
    // The type moves on in next() alone, so kinds that alternate in the output show that the
    // source is advanced between one sequin and the following one.
    int getCurrType() const override { return at_ % 2; }
    void next() override { ++at_; }

private:
    int at_ = 0;
};
}  // namespace

TEST(SequinPoints, SequinsSpreadEvenlyBetweenRecordsThatDropNothing) {
    const PBezierCurve curve = sequinLine(100);
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    first.dropCode = SequinPointData::CurveStart;
    last.dropCode = SequinPointData::CurveEnd;
    struct Case {
        double spacing, radius;
        int fixed;
        int sequins;
        double lastX;
    } cases[] = {
        {30, 0, 0, 4, 100},    // 100 / 30 gives three gaps of 33.3
        {30, 0, 1, 4, 90},     // fixed: the last sequin short of the end
        {0, 12.5, 0, 5, 100},  // no spacing: the tack-down diameter
        {200, 0, 0, 1, 0},     // longer than the path: one sequin at its start
    };
    for (const Case& c : cases) {
        SequinGeneration g;
        g.spacing1 = c.spacing;
        g.tackDownRadius1 = c.radius;
        g.fixedSpacing = c.fixed;
        // A new source for each case, so that the first sequin has type 0 again.
        SequinAlternation types;
        std::vector<SequinPointData> out;
        EXPECT_EQ(recalculateSequinPoints({curve}, out, first, last, 0, g, &types), c.sequins) << c.spacing;
        ASSERT_EQ(out.size(), size_t(c.sequins + 2));
        EXPECT_EQ(out.front().dropCode, SequinPointData::CurveStart);
        EXPECT_EQ(out.back().dropCode, SequinPointData::CurveEnd);
        EXPECT_FALSE(out.front().isSequin());
        // The last sequin sits just before the end record. In the case of spacing 200 this is
        // out[1], the lone sequin at x = 0.
        EXPECT_NEAR(out[out.size() - 2].point.x, c.lastX, 1e-6) << c.spacing;
        for (size_t i = 1; i + 1 < out.size(); ++i) {
            EXPECT_TRUE(out[i].isSequin());
            EXPECT_EQ(out[i].kind, (i - 1) % 2) << "the pattern's type, in turn";
        }
    }
}

TEST(SequinPoints, AtAnchorsDropsOnEveryAnchorWithDroppingEnds) {
    PBezierCurve curve({PBezier(DPoint(0, 0), DPoint(0, 0), DPoint(10, 0), DPoint(10, 0)),
                        PBezier(DPoint(10, 0), DPoint(10, 0), DPoint(10, 10), DPoint(10, 10))});
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    first.dropCode = SequinPointData::AnchorStart;
    last.dropCode = SequinPointData::AnchorEnd;
    SequinGeneration g;
    g.fitToLineType = 4;
    std::vector<SequinPointData> out;
    EXPECT_EQ(recalculateSequinPoints({curve}, out, first, last, 0, g, nullptr), 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].point, DPoint(10, 0));
    EXPECT_EQ(out[2].point, DPoint(10, 10));
    EXPECT_EQ(out[2].dropCode, SequinPointData::AnchorEnd);
}

TEST(SequinPoints, HandPlacedPointsDropTheirTypeInOrderAlongTheCurveAndFarOnesAreLeftOut) {
    const PBezierCurve curve = sequinLine(100);
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    first.dropCode = SequinPointData::CurveStart;
    last.dropCode = SequinPointData::CurveEnd;
    std::vector<SequinPointData> out;
    // Deliberately out of curve order: x = 70 comes before x = 20. Those two lie 3 and 2 off the
    // line and are taken; the third lies 40 off and is left out.
    const std::vector<SemiAutoSequinPoint> hand{{DPoint(70, 3), 1}, {DPoint(20, -2), 2}, {DPoint(50, 40), 0}};
    EXPECT_EQ(recalculateManualSequinPoints({curve}, hand, out, first, last, SequinGeneration(), 0, 6), 2);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[1].point.x, 20, 1e-3);
    EXPECT_EQ(out[1].kind, 2);
    EXPECT_NEAR(out[2].point.x, 70, 1e-3);
    EXPECT_EQ(out[2].kind, 1);
    EXPECT_FALSE(out.back().isSequin());
    EXPECT_EQ(recalculateManualSequinPoints({curve}, {}, out, first, last, SequinGeneration(), 0, 6), 0)
        << "no hand-placed points lay no sequins";
}
