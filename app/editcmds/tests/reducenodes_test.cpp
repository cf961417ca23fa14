// Node reduction over a design of stitch segments with three run outlines
// at 2, 5 and 9: the circles at 2 and 9, drawn with many nodes, are
// replaced in place by copies on fewer nodes, selected; the square at 5,
// which no refit shortens, stays as it is; undo brings back all three,
// selected, and redo makes new copies. Outlines of another size are refitted
// more or less finely.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/PReduceNodesCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/OutlineSeams.h"
#include "shell/Registrations.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A closed circular path of n smooth vertices.
std::unique_ptr<SimplePath> reduceCirclePath(const DPoint& centre, double radius, int n) {
    const double a = 2 * M_PI / n, k = 4.0 / 3.0 * std::tan(a / 4) * radius;
    std::vector<SimplePathVertexTriple> t;
    for (int i = 0; i < n; ++i) {
        const DPoint dir(std::cos(i * a), std::sin(i * a)), tangent(-std::sin(i * a), std::cos(i * a));
        const DPoint v = centre + dir * radius;
        t.emplace_back(v - tangent * k, v, v + tangent * k, 0);
    }
    return std::make_unique<SimplePath>(t, 1);
}

std::unique_ptr<SimplePath> reduceSquarePath(const DPoint& corner, double side) {
    std::vector<SimplePathVertexTriple> t;
    for (const DPoint& d : {DPoint(0, 0), DPoint(side, 0), DPoint(side, side), DPoint(0, side)})
        t.emplace_back(corner + d);
    return std::make_unique<SimplePath>(t, 1);
}

// Puts a run segment on the path in place of the segment at index.
PathSeg* reducePutRun(UnifiedDesign& d, int index, std::unique_ptr<SimplePath> path, const char* name) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(d.adoptSimplePath(std::move(path)));
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()))));
    seg->setName(name);
    PathSeg* p = seg.get();
    d.removeSegment(index);
    d.insertSegment(std::move(seg), index);
    return p;
}

int reduceVertexCount(GenericSegment* s) {
    int n = 0;
    if (s && s->isPathSeg())
        for (const auto& p : static_cast<PathSeg*>(s)->getSimplePaths()) n += p->numTriples();
    return n;
}

struct ReduceFixture : edittest::EditFixture {
    ReduceFixture() : EditFixture(11) {
        c2 = reducePutRun(design(), 2, reduceCirclePath(DPoint(100, 100), 75, 64), "c2");
        q5 = reducePutRun(design(), 5, reduceSquarePath(DPoint(300, 0), 50), "q5");
        c9 = reducePutRun(design(), 9, reduceCirclePath(DPoint(600, 100), 50, 48), "c9");
        design().updateStitchDesign();
        w->setInsertMode(0);  // no insert position inside the design
    }
    PathSeg* c2;
    PathSeg* q5;
    PathSeg* c9;
};

TEST(PReduceNodesCmd, ReplacesTheOutlinesThatReduceInPlaceAndLeavesTheRest) {
    ReduceFixture f;
    f.select({9, 5, 2});  // not in design order
    auto* cmd = new PReduceNodesCmd(f.w, f.w->getSelection(0));
    EXPECT_EQ(cmd->getRecordedSegments(), (std::vector<GenericSegment*>{f.c2, f.q5, f.c9}));
    f.run(cmd);
    ASSERT_EQ(f.log().length(), 1);
    EXPECT_EQ(f.order(), "s0 s1 c2 s3 s4 q5 s6 s7 s8 c9 s10");
    GenericSegment* copy2 = f.seg(2);
    GenericSegment* copy9 = f.seg(9);
    EXPECT_NE(copy2, f.c2);
    EXPECT_NE(copy9, f.c9);
    EXPECT_EQ(f.seg(5), f.q5);
    EXPECT_EQ(reduceVertexCount(f.q5), 4);
    EXPECT_LT(reduceVertexCount(copy2), 16);
    EXPECT_LT(reduceVertexCount(copy9), 16);
    EXPECT_EQ(cmd->getCopies(), (std::vector<GenericSegment*>{copy2, copy9}));
    EXPECT_EQ(f.selected(), "c2 c9");
    // The copy runs as its original did, with a client of its own.
    auto* p2 = static_cast<PathSeg*>(copy2);
    ASSERT_EQ(p2->getStitchClients().length(), 1);
    EXPECT_EQ(p2->getStitchClientType(), 8);
    EXPECT_NE(p2->getStitchClients()[0].get(), f.c2->getStitchClients()[0].get());
    // The copy's outline lies where the original's did.
    DPoint lo, hi;
    ASSERT_TRUE(copy2->getMinMax(lo, hi));
    EXPECT_NEAR(lo.x, 25, 10);
    EXPECT_NEAR(hi.x, 175, 10);

    f.log().undo();
    EXPECT_EQ(f.seg(2), f.c2);
    EXPECT_EQ(f.seg(5), f.q5);
    EXPECT_EQ(f.seg(9), f.c9);
    EXPECT_EQ(f.order(), "s0 s1 c2 s3 s4 q5 s6 s7 s8 c9 s10");
    EXPECT_EQ(f.selected(), "c2 q5 c9");

    f.log().execute();
    EXPECT_EQ(f.order(), "s0 s1 c2 s3 s4 q5 s6 s7 s8 c9 s10");
    EXPECT_NE(f.seg(2), f.c2);
    EXPECT_EQ(f.seg(5), f.q5);
    EXPECT_EQ(f.selected(), "c2 c9");
}

// The log owns the command; whichever state it ends in, what the command
// took out of the design is freed once (the sanitizer build sees a leak or
// a second free).
TEST(PReduceNodesCmd, FreesWhatItTookOutOnceAfterRedosInEitherState) {
    for (int endUndone : {0, 1}) {
        ReduceFixture f;
        f.select({2, 9});
        f.run(new PReduceNodesCmd(f.w, f.w->getSelection(0)));
        for (int i = 0; i < 3; ++i) {
            f.log().undo();
            f.log().execute();
        }
        if (endUndone) f.log().undo();
        EXPECT_EQ(f.seg(2) == f.c2, endUndone == 1);
    }
}

TEST(PReduceNodesCmd, RecordsNothingWithoutOutlinesAndThenChangesNothing) {
    ReduceFixture f;
    auto bare = std::make_unique<PathSeg>();
    bare->setName("bare");
    f.design().insertSegment(std::move(bare), 0);
    f.w->setInsertMode(0);
    f.select({0, 1, 2});  // an outline without paths, two stitch segments
    PReduceNodesCmd cmd(f.w, f.w->getSelection(0));
    EXPECT_TRUE(cmd.getRecordedSegments().empty());
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(cmd.undo(), 0);
    EXPECT_EQ(f.order(), "bare s0 s1 c2 s3 s4 q5 s6 s7 s8 c9 s10");
}

TEST(PReduceNodesCmd, WarnsWhenTheHeldSelectionHasHandEditedStitchesOrConnections) {
    ReduceFixture f;
    f.select({2, 9});
    PReduceNodesCmd cmd(f.w, f.w->getSelection(0));
    EXPECT_EQ(cmd.canPreserveStcEdits(), 1);
    f.c9->markStitchesModified(1);
    EXPECT_EQ(cmd.canPreserveStcEdits(), 0) << "a selected segment's stitches were edited";
    f.c9->markStitchesModified(0);
    f.design().markConnectionStitchesModified(f.q5, 1);
    EXPECT_EQ(cmd.canPreserveStcEdits(), 1) << "the edited connection is outside the selection";
    f.design().markConnectionStitchesModified(f.c2, 1);
    EXPECT_EQ(cmd.canPreserveStcEdits(), 0);
}

TEST(NodeReductionTolerance, CoarserFromASpanOf128Units) {
    struct Case {
        double radius;
        double tolerance;
    };
    for (const Case& c : {Case{75, 10}, Case{50, 1}, Case{63.9, 1}, Case{64, 10}}) {
        const PBezierCurve curve = reduceCirclePath(DPoint(-40, 7), c.radius, 4)->getCurve();
        EXPECT_EQ(nodeReductionTolerance(curve), c.tolerance) << c.radius;
    }
}

TEST(ReduceNodesRow, LogsTheCommandForASelectionOnly) {
    ReduceFixture f;
    outlineSeams().makeReduceNodesCmd = [](DozWin* w, PSelection* s) -> PCommand* { return new PReduceNodesCmd(w, s); };
    PEvent reduce(f.w, WM_COMMAND, 32806, 0);
    f.w->setSelectionQuietly(nullptr, 1);
    EXPECT_EQ(f.w->processCommandEvent(reduce), 0);
    EXPECT_EQ(f.log().length(), 0);
    f.select({2});
    EXPECT_EQ(f.w->processCommandEvent(reduce), 1);
    EXPECT_EQ(f.log().length(), 1);
    EXPECT_NE(f.seg(2), f.c2);
    outlineSeams().makeReduceNodesCmd = nullptr;
}

}  // namespace
