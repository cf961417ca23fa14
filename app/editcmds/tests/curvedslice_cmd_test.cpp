// The curved slice command through the window's command log: the member
// paths replaced by the pieces, angle lines of a satin path dropped, a
// compound broken up unless kept, every failure leaving the segment as it
// was, and undo and redo repeating the cut.
#include "app/editcmds/tests/PathSegFixture.h"
#include "editcmds/CurvedSliceCmd.h"
#include "rastock/rastock.h"
#include <array>
#include <gtest/gtest.h>

using edittest::PathSegTestDesign;

namespace {

std::unique_ptr<SimplePath> squarePath(double x0, double y0, double size) {
    auto p = std::make_unique<SimplePath>();
    for (DPoint v : {DPoint(x0, y0), DPoint(x0 + size, y0), DPoint(x0 + size, y0 + size), DPoint(x0, y0 + size)})
        p->addTriple(SimplePathVertexTriple(v));
    p->setClosed(1);
    return p;
}

// A straight slicing curve from a to b.
SimplePath curvedsliceCmdChord(const DPoint& a, const DPoint& b) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(a));
    p.addTriple(SimplePathVertexTriple(b));
    return p;
}

// One path segment "p" of the given squares (x, y, size) with one client.
struct CurvedDesign : PathSegTestDesign {
    CurvedDesign(std::initializer_list<std::array<double, 3>> squares, int clientType)
        : PathSegTestDesign(squarePaths(squares), clientType) {}
    static std::vector<std::unique_ptr<SimplePath>> squarePaths(std::initializer_list<std::array<double, 3>> squares) {
        std::vector<std::unique_ptr<SimplePath>> r;
        for (const auto& s : squares) r.push_back(squarePath(s[0], s[1], s[2]));
        return r;
    }
    // Each path segment of the design by its number of paths.
    std::string segments() {
        std::string r;
        for (int i = 0; i < f.design().numSegs(); ++i)
            if (auto* p = dynamic_cast<PathSeg*>(f.design().segment(i)))
                r += (r.empty() ? "" : " ") + std::to_string(p->getSimplePaths().length());
        return r;
    }
    CurvedSliceCmd* cut(const SimplePath& curve, int keep) {
        return new CurvedSliceCmd(f.w, seg, const_cast<SimplePath*>(&curve), keep);
    }
};

TEST(CurvedSliceCommand, ASquareCutAcrossKeptCompoundHasTwoPathsAndUndoRedoRepeatIt) {
    CurvedDesign d({{{0, 0, 10}}}, SCT_Run);
    const std::vector<SimplePath> before = d.state();
    const SimplePath curve = curvedsliceCmdChord({5, -5}, {5, 15});
    d.f.run(d.cut(curve, 1));
    ASSERT_EQ(d.seg->getSimplePaths().length(), 2);
    for (const auto& p : d.seg->getSimplePaths()) EXPECT_EQ(p->isClosedSimplePath(), 1);
    const std::vector<SimplePath> after = d.state();
    d.f.log().undo();
    EXPECT_EQ(d.state(), before);
    d.f.log().execute();
    EXPECT_EQ(d.state(), after);
}

TEST(CurvedSliceCommand, TheCurveIsTakenWhereItWasDrawnOnAMovedSegment) {
    CurvedDesign d({{{0, 0, 10}}}, SCT_Run);
    d.seg->getBoxform();  // the box is made before the move and moves with it
    ASSERT_EQ(d.seg->moveSeg(DVector(100, 0)), 0);
    const SimplePath curve = curvedsliceCmdChord({105, -5}, {105, 15});
    d.f.run(d.cut(curve, 1));
    EXPECT_EQ(d.seg->getSimplePaths().length(), 2);
}

TEST(CurvedSliceCommand, ACompoundIsBrokenUpUnlessKeptWhole) {
    for (int keep : {0, 1}) {
        CurvedDesign d({{{0, 0, 10}}, {{20, 0, 10}}}, SCT_Run);
        const SimplePath curve = curvedsliceCmdChord({-5, 5}, {15, 5});
        d.f.run(d.cut(curve, keep));
        EXPECT_EQ(d.segments(), keep ? "3" : "1 1 1") << "keep " << keep;
        d.f.log().undo();
        EXPECT_EQ(d.segments(), "2");
    }
}

TEST(CurvedSliceCommand, ASingleOutlineCutInTwoIsBrokenUpUnlessKeptWhole) {
    // The cut is what makes a compound of one outline.
    struct Case {
        int type;
        int keep;
        const char* after;
    };
    for (const Case& c : {Case{SCT_Run, 0, "1 1"}, Case{SCT_Run, 1, "2"}, Case{SCT_ComplexFill, 0, "1 1"},
                          Case{SCT_ComplexFill, 1, "2"}}) {
        CurvedDesign d({{{0, 0, 10}}}, c.type);
        ASSERT_EQ(d.seg->getBreakupCode(1), 0);
        const SimplePath curve = curvedsliceCmdChord({5, -5}, {5, 15});
        d.f.run(d.cut(curve, c.keep));
        EXPECT_EQ(d.segments(), c.after) << "type " << c.type << " keep " << c.keep;
        d.f.log().undo();
        EXPECT_EQ(d.segments(), "1");
        d.f.log().execute();
        EXPECT_EQ(d.segments(), c.after);
    }
}

TEST(CurvedSliceCommand, ACutWhoseBreakUpFailsIsTakenBackWhole) {
    // A fill with two holes cut from outside into the first: the outline
    // and that hole become one contour with a slit, the other hole stays,
    // one polygon of two paths, which a fill break-up does not split.
    CurvedDesign d({{{0, 0, 30}}, {{5, 10, 5}}, {{20, 10, 5}}}, SCT_ComplexFill);
    ASSERT_NE(d.seg->getBreakupCode(1), 0);
    const std::vector<SimplePath> before = d.state();
    const SimplePath curve = curvedsliceCmdChord({-5, 12}, {7, 12});
    CurvedSliceCmd kept(d.f.w, d.seg, const_cast<SimplePath*>(&curve), 1);
    ASSERT_EQ(kept.execute(), 1) << "kept whole, the cut itself goes through";
    EXPECT_EQ(d.seg->getSimplePaths().length(), 2);
    ASSERT_EQ(kept.undo(), 1);
    ASSERT_EQ(d.state(), before);

    CurvedSliceCmd broken(d.f.w, d.seg, const_cast<SimplePath*>(&curve), 0);
    EXPECT_EQ(broken.execute(), 0);
    EXPECT_EQ(d.segments(), "3");
    EXPECT_EQ(d.state(), before);
    EXPECT_EQ(broken.undo(), 0);
}

TEST(CurvedSliceCommand, ARingCutIntoItsHoleIsOneOutlineWithNothingToBreakUp) {
    // The break-up is asked for, but the cut leaves a single contour with a
    // slit: the cut stands and the segment stays one.
    CurvedDesign d({{{0, 0, 30}}, {{10, 10, 10}}}, SCT_ComplexFill);
    const std::vector<SimplePath> before = d.state();
    const SimplePath curve = curvedsliceCmdChord({-5, 15}, {15, 15});
    d.f.run(d.cut(curve, 0));
    EXPECT_EQ(d.segments(), "1");
    d.f.log().undo();
    EXPECT_EQ(d.state(), before);
}

TEST(CurvedSliceCommand, ASatinPathLosesItsAngleLinesWithTheCut) {
    CurvedDesign d({{{0, 0, 10}}, {{20, 0, 10}}}, SCT_Tatami);
    auto at = [](int path, int piece) {
        return StitchClientGenericPoint(StitchClientPathPosition(path, {piece, 0.5}));
    };
    const std::vector<TaggedLine> lines{
        {at(0, 0), at(0, 2), LT_AngleLine}, {at(0, 1), at(0, 3), LT_CappedCorner}, {at(1, 0), at(1, 2), LT_AngleLine}};
    d.client->setTaggedLines(lines);
    const SimplePath curve = curvedsliceCmdChord({-5, 5}, {15, 5});
    d.f.run(d.cut(curve, 1));
    ASSERT_EQ(d.seg->getSimplePaths().length(), 3);
    ASSERT_EQ(d.client->getTaggedLines().size(), 1u);
    EXPECT_EQ(d.client->getTaggedLines()[0].tag, LT_CappedCorner);
    d.f.log().undo();
    EXPECT_EQ(d.client->getTaggedLines(), lines);
}

TEST(CurvedSliceCommand, WithoutASegmentOrAUsableCurveNothingHappens) {
    CurvedDesign d({{{0, 0, 10}}}, SCT_Run);
    const SimplePath curve = curvedsliceCmdChord({5, -5}, {5, 15});
    CurvedSliceCmd none(d.f.w, nullptr, const_cast<SimplePath*>(&curve), 0);
    EXPECT_EQ(none.execute(), 0);
    EXPECT_EQ(none.undo(), 0);
    EXPECT_EQ(none.canPreserveStcEdits(), 1);
    SimplePath point;
    point.addTriple(SimplePathVertexTriple(DPoint(5, 5)));
    const std::vector<SimplePath> before = d.state();
    CurvedSliceCmd dot(d.f.w, d.seg, &point, 0);
    EXPECT_EQ(dot.execute(), 0);
    EXPECT_EQ(d.state(), before);
}

TEST(CurvedSliceCommand, AnAngleLineGivesTheFillAngleThePiecesKeep) {
    struct Case {
        DPoint to;
        double angle;
    };
    for (const Case& c : {Case{{10, 0}, 180}, Case{{-10, 0}, 0}, Case{{0, -10}, 90}, Case{{0, 0}, 0},
                          Case{{10, 10}, 225}, Case{{-10, -10}, 45}})
        EXPECT_NEAR(fillAngleOfLine({0, 0}, c.to), c.angle, 1e-6) << c.to.x << "," << c.to.y;
    // The stored angles' constant for pi shows in the last digits.
    const double down = fillAngleOfLine({0, 0}, {0, -10});
    EXPECT_LT(down, 90);
    EXPECT_GT(down, 89.9999999);
}

}  // namespace
