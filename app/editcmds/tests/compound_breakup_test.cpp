// Breaking compound path segments up: the pieces take the compound's
// place in order with its settings, undo brings the compound back, redo
// the same pieces; a break-up that gives no pieces leaves the design, box
// form included, as it was.
#include "CompoundFixture.h"
#include "EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AppliqueStages.h"
#include "editcmds/ConvertCmds.h"
#include "rastock/CompoundQueries.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace compoundtest;
using edittest::EditFixture;

// The caller owns the returned command. The tests either pass it to f.run, after which the log can
// undo and redo it, or hold it in a unique_ptr and call execute themselves.
CompoundPathBreakupCmd* makeBreakupCmd(EditFixture& f, PathSeg* seg,
                                       int variant = CompoundPathBreakupCmd::kBreakupSelection) {
    return new CompoundPathBreakupCmd(f.w, f.w->getPathUserConsole(), &f.design(), seg, 0, 0.0, variant);
}

// Lists the client types in design order, parted by spaces, with "-" for a segment that has no
// client. Two plain segments around three runs read "- 8 8 8 -".
std::string pieceTypes(EditFixture& f) {
    std::string r;
    for (int i = 0; i < f.design().numSegs(); ++i) {
        GenericStitchClient* c = clientOf(f.seg(i));
        r += (i ? " " : "") + (c ? std::to_string(c->getClientType()) : std::string("-"));
    }
    return r;
}

TEST(CompoundBreakup, ARunOfThreeSubPathsGivesThreeRunsInItsPlace) {
    EditFixture f(2);
    PathSeg* run = addCompound(
        f.design(), "run",
        pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 5}, {10, 5}, {10, 9}}), polyline({{0, 20}, {4, 24}})), {8});
    int to = 1;
    // The compound is added at place 2, behind s0 and s1, and moved to place 1. With a neighbour
    // on both sides, pieces put at the end of the design instead of in its place would be noticed.
    f.design().resequenceSegment(run, 2, to);
    ASSERT_EQ(f.order(), "s0 run s1");
    ASSERT_EQ(run->getBreakupCode(0), 2);
    auto* cmd = makeBreakupCmd(f, run);
    f.run(cmd);
    ASSERT_EQ(f.design().numSegs(), 5);
    EXPECT_EQ(pieceTypes(f), "- 8 8 8 -");
    EXPECT_EQ(vertices(f.seg(1)), "0,0 10,0");
    EXPECT_EQ(vertices(f.seg(2)), "0,5 10,5 10,9");
    EXPECT_EQ(vertices(f.seg(3)), "0,20 4,24");
    std::vector<GenericSegment*> pieces;
    for (int i = 1; i <= 3; ++i) {
        // The pointers are kept so that redo can be checked for bringing back the same objects,
        // not new ones that merely look alike.
        pieces.push_back(f.seg(i));
        // A copy of the sub-path, not the compound's own.
        EXPECT_NE(static_cast<PathSeg*>(f.seg(i))->getSimplePaths()[0].get(), run->getSimplePaths()[i - 1].get());
        EXPECT_EQ(clientOf(f.seg(i))->getNumber(gStitchLength, 0), 2.5);
        // A box form of its own extent.
        DPoint lo, hi, boxLo(1e9, 1e9), boxHi(-1e9, -1e9);
        // boxLo and boxHi start at reversed extremes, so the first corner replaces both. Taking
        // the minimum and maximum over all four corners makes the check independent of the order
        // in which the box form numbers them.
        ASSERT_TRUE(f.seg(i)->getMinMax(lo, hi));
        for (int k = 0; k < 4; ++k) {
            const DPoint c = f.seg(i)->getBoxform()->getCornerHandle(k);
            boxLo = DPoint(std::min(boxLo.x, c.x), std::min(boxLo.y, c.y));
            boxHi = DPoint(std::max(boxHi.x, c.x), std::max(boxHi.y, c.y));
        }
        EXPECT_EQ(boxLo, lo);
        EXPECT_EQ(boxHi, hi);
    }
    // The pieces keep the compound's name, numbered.
    EXPECT_EQ(f.order(), "s0 run.1 run.2 run.3 s1");
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 run s1");
    // Undo has to put back the very same segment object, since other commands in the log may refer
    // to it by pointer.
    EXPECT_EQ(f.seg(1), run);
    f.log().execute();
    ASSERT_EQ(f.design().numSegs(), 5);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.seg(i), pieces[size_t(i - 1)]) << "redo brings the same pieces";
    EXPECT_EQ(f.order(), "s0 run.1 run.2 run.3 s1");
}

TEST(CompoundBreakup, ColumnsBreakUpInOrderAndASingleColumnChangesNothing) {
    // Satin columns are the paths two by two; three pairs, three columns.
    EditFixture f(0);
    PathSeg* three = addCompound(
        f.design(), "three",
        pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 4}, {10, 4}}), polyline({{0, 10}, {10, 10}}),
                polyline({{0, 14}, {10, 14}}), polyline({{0, 20}, {10, 20}}), polyline({{0, 24}, {10, 24}})),
        {0});
    // An angle line across the second column, between its rails.
    clientOf(three)->setTaggedLines({TaggedLine{StitchClientGenericPoint({2, {0, 0.5}}),
                                                StitchClientGenericPoint({3, {0, 0.25}}), LT_MiteredCorner}});
    // The code depends on the kind of client: 6 for these satin columns, where the run above gave
    // 2.
    ASSERT_EQ(three->getBreakupCode(0), 6);
    f.run(makeBreakupCmd(f, three));
    ASSERT_EQ(f.design().numSegs(), 3);
    EXPECT_EQ(vertices(f.seg(0)), "0,0 10,0 | 0,4 10,4");
    EXPECT_EQ(vertices(f.seg(1)), "0,10 10,10 | 0,14 10,14");
    EXPECT_EQ(vertices(f.seg(2)), "0,20 10,20 | 0,24 10,24");
    ASSERT_EQ(clientOf(f.seg(1))->getTaggedLines().size(), 1u);
    // The second column took paths 2 and 3 of the compound, which are paths 0 and 1 of its own
    // segment. The line's path numbers therefore drop by 2, while its piece and t stay as they
    // were.
    const TaggedLine& moved = clientOf(f.seg(1))->getTaggedLines()[0];
    EXPECT_EQ(moved.east.getPos(), StitchClientPathPosition(0, {0, 0.5}));
    EXPECT_EQ(moved.west.getPos(), StitchClientPathPosition(1, {0, 0.25}));
    EXPECT_EQ(moved.tag, LT_MiteredCorner);
    // The line goes to the piece that has its paths and to no other; a copy left on the first
    // column would refer to rails it never crossed.
    EXPECT_TRUE(clientOf(f.seg(0))->getTaggedLines().empty());
    // After undo and redo the last column must still have both of its rails in order.
    f.log().undo();
    f.log().execute();
    EXPECT_EQ(vertices(f.seg(2)), "0,20 10,20 | 0,24 10,24");
}

TEST(CompoundBreakup, AFailedBreakUpLeavesTheBoxFormAsItWas) {
    EditFixture f(0);
    PathSeg* one =
        addCompound(f.design(), "one", pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 4}, {10, 4}})), {0});
    // The box made on the first extent; the outline then grows under it.
    const PBoxForm box = *one->getBoxform();
    SimplePath* moved = one->getSimplePaths()[1].get();
    // The second rail's end moves from (10, 4) to (30, 30). The box form stored earlier no longer
    // fits the outline, so a break-up that refitted it and then gave up would leave a visible
    // change.
    moved->changeTriple(1, SimplePathVertexTriple(DPoint(30, 30)));
    // The list is copied before it is handed over, so the setter does not receive a reference to
    // the very list it replaces.
    one->setSimplePaths(PathSeg::SimplePathList(one->getSimplePaths()));
    // The command is executed directly and never enters the log, so the test has to own it.
    std::unique_ptr<CompoundPathBreakupCmd> cmd(makeBreakupCmd(f, one));
    EXPECT_EQ(cmd->execute(), 0) << "one column is not broken up";
    EXPECT_EQ(f.order(), "one");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(one->getBoxform()->getCornerHandle(k), box.getCornerHandle(k)) << k;
    // A command that did nothing must not count as executed, or a later undo would try to take
    // back pieces that were never made.
    EXPECT_EQ(cmd->getState(), 0);
}

TEST(CompoundBreakup, CurvesBecomePathsOfTriples) {
    // Four straight cubics go round a 3 by 3 square. Each starts where the one before it ends and
    // the last returns to (0, 0), so the same pieces can serve as a closed or as an open curve.
    const PBezier b[4] = {PBezier({0, 0}, {1, 0}, {2, 0}, {3, 0}), PBezier({3, 0}, {3, 1}, {3, 2}, {3, 3}),
                          PBezier({3, 3}, {2, 3}, {1, 3}, {0, 3}), PBezier({0, 3}, {0, 2}, {0, 1}, {0, 0})};
    const std::vector<PBezier> pieces(b, b + 4);
    auto closed = std::make_unique<SimplePath>();
    // The second argument of PBezierCurve marks the curve as closed. Closed, the four pieces share
    // their ends and give four triples; open, they give five, with the first and last at the same
    // point.
    ASSERT_EQ(createSimplePath(PBezierCurve(pieces, 1), closed.get()), 0);
    ASSERT_EQ(closed->numTriples(), 4);
    EXPECT_TRUE(closed->isClosedSimplePath());
    // A triple is the incoming handle, the vertex and the outgoing handle. On a closed path the
    // first vertex takes its incoming handle from the last piece: (0, 1), (0, 0), (1, 0).
    EXPECT_EQ(closed->getTriple(0), SimplePathVertexTriple(b[3][2], b[0][0], b[0][1], 1));
    EXPECT_EQ(closed->getTriple(2), SimplePathVertexTriple(b[1][2], b[2][0], b[2][1], 1));
    auto open = std::make_unique<SimplePath>();
    ASSERT_EQ(createSimplePath(PBezierCurve(pieces, 0), open.get()), 0);
    ASSERT_EQ(open->numTriples(), 5);
    EXPECT_FALSE(open->isClosedSimplePath());
    // An open end has no piece on its outer side, so the missing handle falls on the vertex
    // itself. The same holds for the last triple below.
    EXPECT_EQ(open->getTriple(0), SimplePathVertexTriple(b[0][0], b[0][0], b[0][1], 1));
    EXPECT_EQ(open->getTriple(4), SimplePathVertexTriple(b[3][2], b[3][3], b[3][3], 1));
    // Converting back gives the same four pieces: the coinciding ends are neither merged nor
    // joined by an extra closing piece.
    EXPECT_EQ(open->getCurve().getSegments(), pieces);
}

}  // namespace

namespace {

TEST(CompoundBreakup, AppliqueModesChangeNothingUnlessAStageMakesPieces) {
    for (int variant : {CompoundPathBreakupCmd::kAppliqueBreakup, CompoundPathBreakupCmd::kAutoLaserApplique}) {
        EditFixture f(0);
        PathSeg* applique = addCompound(f.design(), "app", pathsOf(square(0, 0, 10)), {3});
        for (const PLabel* on : {&gAppliqueRun, &gNoTackDown, &gApplique}) {
            PList<PSetting*> one;
            PSetting yes(on, 1);
            one.add(&yes);
            clientOf(applique)->setSettingList(one);
        }
        std::unique_ptr<CompoundPathBreakupCmd> cmd(makeBreakupCmd(f, applique, variant));
        // Both modes find no stage that makes a piece, so execute answers 0 and the order below is
        // unchanged, even with the three applique settings on.
        EXPECT_EQ(cmd->execute(), 0) << variant;
        EXPECT_EQ(f.order(), "app") << variant;
    }
    // A laser applique whose laser stage makes a piece: the conversion to
    // stitch segments runs third.
    EditFixture f(0);
    PathSeg* laser = addCompound(f.design(), "laser", pathsOf(square(0, 0, 10), square(20, 0, 10)), {24});
    ASSERT_EQ(laser->getBreakupCode(0), 3);
    appliqueStages().laserCut = [&](PathSeg*, PathSegDesign*, NewSegmentList* pieces,
                                    PHashablePointer<StitchClientBase>, AppliqueOutlines* outlines, int, double,
                                    double) {
        // One outline is expected for each of the two squares. EXPECT is needed here because
        // gtest's fatal ASSERT returns without a value, which does not compile in a lambda that
        // returns one.
        EXPECT_EQ(outlines->size(), 2u);
        pieces->push_back(new PStitchSeg(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)}));
        return kAppliqueStagePassed;
    };
    auto* cmd = makeBreakupCmd(f, laser, CompoundPathBreakupCmd::kLaserApplique);
    f.run(cmd);
    ASSERT_NE(cmd->getComposite(), nullptr);
    // Commands in the composite count from 0, so 2 is the third. The cast gives null if some other
    // command stands there, which the next check catches.
    auto* convert = dynamic_cast<PConvertCmd*>(cmd->getComposite()->getCommand(2));
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->getConversionCode(), CompoundPathBreakupCmd::kLaserAppliqueConversion);
}

TEST(CompoundBreakup, AFillOfTwoPolygonsGivesTwoFillsWithTheirHoles) {
    EditFixture f(0);
    // The 5-wide square at (10, 10) lies inside the 30-wide one and is its hole; the square at x
    // 50 lies apart. Three sub-paths therefore make two polygons, and the hole must stay with its
    // outline rather than become a fill of its own.
    PathSeg* fill =
        addCompound(f.design(), "fill", pathsOf(square(0, 0, 30), square(10, 10, 5), square(50, 0, 10)), {1});
    ASSERT_EQ(fill->getBreakupCode(0), 7);
    f.run(makeBreakupCmd(f, fill));
    ASSERT_EQ(f.design().numSegs(), 2);
    EXPECT_EQ(vertices(f.seg(0)), "0,0 30,0 30,30 0,30 | 10,10 15,10 15,15 10,15");
    EXPECT_EQ(vertices(f.seg(1)), "50,0 60,0 60,10 50,10");
    EXPECT_EQ(clientOf(f.seg(0))->getClientType(), 1);
    f.log().undo();
    EXPECT_EQ(f.order(), "fill");
}

}  // namespace
