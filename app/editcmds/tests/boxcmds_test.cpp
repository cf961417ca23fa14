// The selection-box commands: the base's scale and steil-width rule, handle,
// multi-handle and side moves, and closing shapes.
#include "app/editcmds/tests/EditFixture.h"
#include "app/editcmds/tests/SteilSquare.h"
#include "besko/PQuantity.h"
#include "editcmds/BoxCmds.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PathSegGlobals.h"
#include "rastock/generate.h"
#include "shell/Registrations.h"
#include <gtest/gtest.h>

using edittest::addSteilSquare;
using edittest::EditFixture;
using edittest::steilWidth;

namespace {

// The inert base, exposed.
class PlainSelCmd : public PSelCmd {
public:
    using PSelCmd::PSelCmd;
};

TEST(SelectionBoxBase, TheFactorDecidesTheSteilWidthFlag) {
    struct Case {
        double factor;
        int scaleWidth, clientType;
        int flag;
        double scale;
    } cases[] = {
        {1.0, 1, 2, 0, 1.0}, {1.0000000001, 1, 2, 1, 1.0000000001},
        {2.0, 0, 2, 0, 2.0}, {2.0, 1, 8, 0, 2.0},  // not a steil client
        {0.0, 1, 2, 0, 1.0}, {1e-10, 1, 2, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EditFixture f(0);
        addSteilSquare(f.design(), c.scaleWidth, c.clientType);
        f.select({0});
        PlainSelCmd cmd(f.w, c.factor);
        EXPECT_EQ(cmd.getSteilWidthFlag(), c.flag);
        EXPECT_EQ(cmd.getScale(), c.scale);
        EXPECT_EQ(cmd.canUndo(), 0);
        EXPECT_EQ(cmd.canLog(), 0);
    }
}

TEST(SelectionBoxBase, SetScaleKeepsTheFlagInStep) {
    EditFixture f(0);
    addSteilSquare(f.design(), 1);
    f.select({0});
    PlainSelCmd cmd(f.w, 1.0);
    EXPECT_EQ(cmd.getSteilWidthFlag(), 0);
    cmd.setScale(0);
    EXPECT_EQ(cmd.getScale(), 1.0);
    cmd.setScale(1.5);
    EXPECT_EQ(cmd.getSteilWidthFlag(), 1);
    cmd.setScale(2);
    EXPECT_EQ(cmd.getSteilWidthFlag(), 1);
    cmd.setScale(1);
    EXPECT_EQ(cmd.getSteilWidthFlag(), 0);
    // A plain command changes nothing and succeeds.
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(cmd.undo(), 1);
}

TEST(MoveMultiHandles, FactorTwoDoublesTheSteilWidthAndUndoHalvesIt) {
    EditFixture f(0);
    PathSeg* steil = addSteilSquare(f.design(), 1);
    f.select({0});
    PList<DPoint> from, to;
    for (DPoint p : {DPoint(0, 10), DPoint(10, 10), DPoint(0, 0), DPoint(10, 0)}) {
        from.add(p);
        to.add(p * 2.0);
    }
    f.run(new PMoveMultiHandlesCmd(f.w, from, to, 2.0));
    EXPECT_NEAR(steilWidth(steil), 8, 1e-9);
    DPoint lo, hi;
    steil->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 20, 1e-9);
    EXPECT_EQ(f.heard.of(editcmds::kChangedInPlace).size(), 1u);
    f.log().undo();
    EXPECT_NEAR(steilWidth(steil), 4, 1e-9);
    steil->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 10, 1e-9);
}

TEST(MoveMultiHandles, UndoGivesBackTheStitchesTheSegmentHadWithoutMakingThemAgain) {
    // A resize by the corners and a side moved: each undo gives back the
    // stitches as they were.
    for (int bySide = 0; bySide < 2; ++bySide) {
        SCOPED_TRACE(bySide ? "side" : "corners");
        EditFixture f(0);
        PathSeg* steil = addSteilSquare(f.design(), 0);
        f.select({0});
        // Stitches no generation would make: undo must give back these.
        const std::vector<PStitch> had = {PStitch(1, 1), PStitch(2, 3)};
        steil->setStitches(had);
        steil->setOutOfDate(0);
        PList<DPoint> from, to;
        for (DPoint p : {DPoint(0, 10), DPoint(10, 10), DPoint(0, 0), DPoint(10, 0)}) {
            from.add(p);
            to.add(p * 2.0);
        }
        if (bySide)
            f.run(new PMoveSideCmd(f.w, PBoxFormHitToken{5}, DPoint(20, 5), DPoint(10, 5)));
        else
            f.run(new PMoveMultiHandlesCmd(f.w, from, to, 2.0));
        ASSERT_NE(steil->getStitches().size(), had.size()) << "the change made the stitches again";
        f.log().undo();
        ASSERT_EQ(steil->getStitches().size(), had.size());
        for (size_t i = 0; i < had.size(); ++i) {
            EXPECT_EQ(steil->getStitches()[i].xval(), had[i].xval()) << i;
            EXPECT_EQ(steil->getStitches()[i].yval(), had[i].yval()) << i;
        }
        EXPECT_EQ(steil->isOutOfDate(), 0);
    }
}

TEST(MoveSide, TheSideMovesByToMinusFromAndBack) {
    EditFixture f(1);  // s0: (0, 0) and (5, 5)
    f.select({0});
    // The right side (handle 5) from x 5 to x 10.
    f.run(new PMoveSideCmd(f.w, PBoxFormHitToken{5}, DPoint(10, 2), DPoint(5, 2)));
    DPoint lo, hi;
    f.seg(0)->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    EXPECT_NEAR(hi.y, 5, 1e-9);
    EXPECT_EQ(f.heard.of(editcmds::kChangedInPlace), std::vector<std::string>{"s0"});
    f.log().undo();
    f.seg(0)->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 5, 1e-9);
    // A corner token names no side.
    PMoveSideCmd corner(f.w, PBoxFormHitToken{0}, DPoint(1, 1), DPoint(0, 0));
    EXPECT_EQ(corner.execute(), 0);
}

TEST(MoveSide, AnEnvelopeSideBendsTheOutlineAndUndoPutsItBack) {
    EditFixture f(0);
    PathSeg* square = addSteilSquare(f.design(), 0);  // open: (0, 0), (10, 0), (10, 10), (0, 10)
    PList<GenericSegment*> chosen;
    chosen.add(square);
    f.w->setSelectionQuietly(new PSelection(chosen, 1), 1);
    const std::vector<SimplePathVertexTriple> before = square->getSimplePaths()[0]->getTripleList();
    auto distanceTo = [&](const DPoint& p) {
        SimplePathPosition pos;
        DPoint closest;
        return square->getSimplePaths()[0]->findClosestPosition(p, pos, closest);
    };
    // The right side's middle dragged from (10, 5) to (14, 7): it bends.
    f.run(new PMoveSideCmd(f.w, PBoxFormHitToken{5}, DPoint(14, 7), DPoint(10, 5)));
    EXPECT_LT(distanceTo(DPoint(14, 7)), 0.05);
    // Corners and the other sides stay where they were.
    for (DPoint p : {DPoint(10, 0), DPoint(10, 10), DPoint(0, 10), DPoint(5, 0), DPoint(5, 10)})
        EXPECT_LT(distanceTo(p), 1e-9) << p.x << "," << p.y;
    EXPECT_EQ(f.heard.of(editcmds::kChangedInPlace).size(), 1u);
    f.log().undo();
    EXPECT_EQ(square->getSimplePaths()[0]->getTripleList(), before);
    f.log().execute();  // redo
    EXPECT_LT(distanceTo(DPoint(14, 7)), 0.05);
}

TEST(MoveHandle, AnEnvelopeCornerMovesAloneAndTheBentSidesFitToIt) {
    EditFixture f(0);
    PathSeg* square = addSteilSquare(f.design(), 0);  // open: (0, 0), (10, 0), (10, 10), (0, 10)
    PList<GenericSegment*> chosen;
    chosen.add(square);
    f.w->setSelectionQuietly(new PSelection(chosen, 1), 1);
    const std::vector<SimplePathVertexTriple> straight = square->getSimplePaths()[0]->getTripleList();
    auto distanceTo = [&](const DPoint& p) {
        SimplePathPosition pos;
        DPoint closest;
        return square->getSimplePaths()[0]->findClosestPosition(p, pos, closest);
    };
    // The right side bent: its middle (10, 5) dragged to (14, 7).
    f.run(new PMoveSideCmd(f.w, PBoxFormHitToken{5}, DPoint(14, 7), DPoint(10, 5)));
    const std::vector<SimplePathVertexTriple> bent = square->getSimplePaths()[0]->getTripleList();
    // The bottom-right corner (3) from (10, 0) to (16, -4), by itself.
    f.run(new PMoveHandleCmd(f.w, PBoxFormHitToken{3}, DPoint(10, 0), DPoint(16, -4), 0));
    PHandle<PBoxForm> box = f.w->getSelection(1)->getHandles();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getCornerHandle(3), DPoint(16, -4));
    EXPECT_EQ(box->getCornerHandle(0), DPoint(0, 10));
    EXPECT_EQ(box->getCornerHandle(1), DPoint(10, 10));
    EXPECT_EQ(box->getCornerHandle(2), DPoint(0, 0));
    // The right side keeps its bend about its new middle (13, 3): its bend
    // point is (17, 5), and the outline's right side runs through it from
    // the unmoved top-right corner to the moved one.
    EXPECT_NEAR(box->getControlPoint(1).x, 17, 1e-9);
    EXPECT_NEAR(box->getControlPoint(1).y, 5, 1e-9);
    for (DPoint p : {DPoint(17, 5), DPoint(16, -4), DPoint(10, 10), box->sidePoint(1, 0.25), box->sidePoint(1, 0.75)})
        EXPECT_LT(distanceTo(p), 0.05) << p.x << "," << p.y;
    // The bottom side runs straight to the moved corner; the top stays.
    for (DPoint p : {DPoint(0, 0), DPoint(8, -2), DPoint(5, 10), DPoint(0, 10)})
        EXPECT_LT(distanceTo(p), 1e-6) << p.x << "," << p.y;
    f.log().undo();
    EXPECT_EQ(square->getSimplePaths()[0]->getTripleList(), bent);
    EXPECT_EQ(box->getCornerHandle(3), DPoint(10, 0));
    f.log().undo();
    EXPECT_EQ(square->getSimplePaths()[0]->getTripleList(), straight);
}

// The design's stitch list (what the canvas draws and the player plays)
// as x, y pairs.
std::vector<std::pair<int, int>> listed(UnifiedDesign& d) {
    std::vector<std::pair<int, int>> out;
    for (const PStitch& s : d.getStcDesign().stitches()) out.emplace_back(s.x, s.y);
    return out;
}
std::vector<std::pair<int, int>> boxcmdsOwn(const GenericSegment* s) {
    std::vector<std::pair<int, int>> out;
    for (const PStitch& st : s->getStitches()) out.emplace_back(st.x, st.y);
    return out;
}

TEST(SelectionBox, TheStitchListFollowsTheSegmentsThroughABoxChangeAndItsUndo) {
    // Each command changes the segment's stitches in place, without making
    // them again; another edit lays the list out in between, as a turn of
    // a power move does before its resize is undone.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EditFixture f(0);
        PathSeg* steil = addSteilSquare(f.design(), 0);
        f.select({0});
        steil->setStitches({PStitch(1, 1), PStitch(9, 2), PStitch(2, 9), PStitch(8, 8)});
        steil->setOutOfDate(0);
        f.design().updateStitchDesign();
        const std::vector<std::pair<int, int>> before = boxcmdsOwn(steil);
        PList<DPoint> from, to;
        for (DPoint p : {DPoint(0, 10), DPoint(10, 10), DPoint(0, 0), DPoint(10, 0)}) {
            from.add(p);
            to.add(p * 2.0);
        }
        if (kind == 0)
            f.run(new PMoveHandleCmd(f.w, PBoxFormHitToken{3}, DPoint(10, 0), DPoint(20, -10), 0));
        else if (kind == 1)
            f.run(new PMoveMultiHandlesCmd(f.w, from, to, 2.0));
        else
            f.run(new PMoveSideCmd(f.w, PBoxFormHitToken{5}, DPoint(20, 5), DPoint(10, 5)));
        EXPECT_EQ(listed(f.design()), boxcmdsOwn(steil)) << "after the change";
        f.design().updateStitchDesign();
        f.log().undo();
        EXPECT_EQ(boxcmdsOwn(steil), before) << "undo gives the stitches back";
        EXPECT_EQ(listed(f.design()), boxcmdsOwn(steil)) << "after the undo";
    }
}

TEST(MoveHandle, ACornerMovesAndComesBackWithTheSelection) {
    EditFixture f(1);
    f.select({0});
    // Corner 3 (bottom-right, (5, 0)) to (10, -5): the top-left corner stays.
    auto* cmd = new PMoveHandleCmd(f.w, PBoxFormHitToken{3}, DPoint(5, 0), DPoint(10, -5), 0);
    f.run(cmd);
    DPoint lo, hi;
    f.seg(0)->getMinMax(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(hi.y, 5, 1e-9);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    EXPECT_NEAR(lo.y, -5, 1e-9);
    f.log().undo();
    f.seg(0)->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 5, 1e-9);
    EXPECT_NEAR(lo.y, 0, 1e-9);
    PMoveHandleCmd none(f.w, PBoxFormHitToken{-1}, DPoint(), DPoint(1, 1), 0);
    EXPECT_EQ(none.execute(), 0);
}

TEST(MoveHandle, WithoutRegenerationOrSteilWidthsHandEditsAreKept) {
    EditFixture f(1);
    f.select({0});
    f.seg(0)->markStitchesModified(1);
    PMoveHandleCmd plain(f.w, PBoxFormHitToken{3}, DPoint(), DPoint(), 0);
    PMoveHandleCmd regenerating(f.w, PBoxFormHitToken{3}, DPoint(), DPoint(), 1);
    EXPECT_EQ(plain.canPreserveStcEdits(), 1);
    EXPECT_EQ(regenerating.canPreserveStcEdits(), 0);
}

// A path segment of three paths, the middle one closed.
PathSeg* addThreePaths(UnifiedDesign& d) {
    auto path = std::make_unique<PathSeg>();
    for (int k = 0; k < 3; ++k)
        path->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(
            std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(20 * k, 0)),
                                                SimplePathVertexTriple(DPoint(20 * k + 10, 0)),
                                                SimplePathVertexTriple(DPoint(20 * k + 10, 10))},
            k == 1 ? 1 : 0)));
    PathSeg* p = path.get();
    d.addSegment(std::move(path));
    return p;
}

std::vector<int> closedFlags(PathSeg* p) {
    std::vector<int> r;
    for (SimplePath* s : p->getSimplePaths()) r.push_back(s->isClosedSimplePath());
    return r;
}

TEST(CloseShape, ClosesTheOpenPathsAndReopensOnlyThose) {
    EditFixture f(1);
    PathSeg* paths = addThreePaths(f.design());
    auto* selection = new PSelection(f.seg(0));
    selection->add(paths);
    auto* cmd = new PCloseShapeCmd(f.w, selection);
    delete selection;  // the command keeps what it needs
    f.run(cmd);
    EXPECT_EQ(closedFlags(paths), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(cmd->getClosedPaths(), (std::set<std::pair<int, int>>{{0, 0}, {0, 2}}));
    f.log().undo();
    EXPECT_EQ(closedFlags(paths), (std::vector<int>{0, 1, 0}));
    f.log().execute();
    EXPECT_EQ(closedFlags(paths), (std::vector<int>{1, 1, 1}));
}

TEST(CloseShape, AnEnvelopeSelectionGivesNoWarningAndKeepsEdits) {
    EditFixture f(1);
    f.design().setSTOFlag(1);
    f.seg(0)->markStitchesModified(1);
    PSelection s(f.seg(0));
    PCloseShapeCmd cmd(f.w, &s);
    f.select({0});
    EXPECT_EQ(cmd.getStcEditWarningType(), 2);
    EXPECT_EQ(cmd.canPreserveStcEdits(), 0);
    f.w->setSelectionQuietly(nullptr, 1);  // an equal selection would be kept
    f.w->setSelectionQuietly(new PSelection(f.seg(0), 1), 1);
    EXPECT_EQ(cmd.getStcEditWarningType(), 0);
    EXPECT_EQ(cmd.canPreserveStcEdits(), 1);
    // No path segment: nothing changes, and it still answers 1.
    EXPECT_EQ(cmd.execute(), 1);
}

}  // namespace
