// Combining path segments: the target and the order of the combined
// sub-paths whatever the selection order, the stitched segment among
// artwork coming back one place lower, lines and exit carried over; undo
// puts every segment back, redo combines the same again.
#include "CompoundFixture.h"
#include "EditFixture.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "editcmds/CompoundPathCombineCmd.h"
#include "jorlane/SliceLinePlaces.h"
#include <gtest/gtest.h>

namespace {

using namespace compoundtest;

TEST(CompoundCombine, SelectionOrderDoesNotMatterAndUndoRedoRepeat) {
    edittest::EditFixture f(0);
    // Segment i lies at y = 10 * i, so the vertices of a combined segment tell which segments they
    // came from.
    for (int i = 0; i < 8; ++i)
        addCompound(f.design(), "p" + std::to_string(i), pathsOf(polyline({{0, 10.0 * i}, {5, 10.0 * i}})), {0});
    const std::string before = f.order();
    auto* s = new PSelection;
    // Picked as 7, 2, 5, the segments are still joined in design order: p2 comes first and is the
    // target, and the paths of p5 and p7 follow it.
    for (int i : {7, 2, 5}) s->add(f.seg(i));
    auto* cmd = new CompoundPathCombineCmd(f.w, &f.design(), s, 3);
    // The selection is deleted before the command runs, so the command must have taken what it
    // needs from it in its constructor.
    delete s;
    f.run(cmd);
    EXPECT_EQ(f.order(), "p0 p1 p2 p3 p4 p6");
    EXPECT_EQ(cmd->getTarget()->getName().str(), "p2");
    EXPECT_EQ(vertices(cmd->getTarget()), "0,20 5,20 | 0,50 5,50 | 0,70 5,70");
    EXPECT_EQ(f.selected(), "p2");
    // Kind 3 turns branching on in the target; undo below has to set it back to 0 together with
    // the paths.
    EXPECT_EQ(clientOf(cmd->getTarget())->getBranching(), 1);
    f.log().undo();
    EXPECT_EQ(f.order(), before);
    EXPECT_EQ(vertices(f.seg(2)), "0,20 5,20");
    EXPECT_EQ(clientOf(f.seg(2))->getBranching(), 0);
    f.log().execute();
    EXPECT_EQ(f.order(), "p0 p1 p2 p3 p4 p6");
    // Redo must append the two paths once again to the restored single path, not to a list that
    // still holds them.
    EXPECT_EQ(vertices(f.seg(2)), "0,20 5,20 | 0,50 5,50 | 0,70 5,70");
}

TEST(CompoundCombine, CombinedAndBrokenUpTheSegmentsKeepTheTargetsNameAndUndoGivesEveryNameBack) {
    edittest::EditFixture f(0);
    for (int i = 0; i < 3; ++i)
        addCompound(f.design(), "p" + std::to_string(i), pathsOf(polyline({{0, 10.0 * i}, {5, 10.0 * i}})), {8});
    auto* s = new PSelection;
    for (int i : {2, 0, 1}) s->add(f.seg(i));
    f.run(new CompoundPathCombineCmd(f.w, &f.design(), s, 3));
    delete s;
    EXPECT_EQ(f.order(), "p0");
    auto* combined = static_cast<PathSeg*>(f.seg(0));
    // The runs came from p0, p1 and p2, but the combined segment bears the target's name, so the
    // pieces are numbered from p0.
    f.run(new CompoundPathBreakupCmd(f.w, f.w->getPathUserConsole(), &f.design(), combined, 0, 0.0,
                                     CompoundPathBreakupCmd::kBreakupSelection));
    EXPECT_EQ(f.order(), "p0.1 p0.2 p0.3");
    // The first undo takes back the break-up and the second the combining; the old names return
    // only with the second, when the merged segments come back.
    f.log().undo();
    EXPECT_EQ(f.order(), "p0");
    f.log().undo();
    EXPECT_EQ(f.order(), "p0 p1 p2");
}

TEST(CompoundCombine, TheStitchedSegmentAmongArtworkComesBackOnePlaceLower) {
    edittest::EditFixture f(0);
    for (int i = 0; i < 5; ++i)
        addCompound(f.design(), "a" + std::to_string(i), pathsOf(polyline({{0, 10.0 * i}, {5, 10.0 * i}})),
                    {i == 4 ? 8 : 9});
    PSelection s;
    s.add(f.seg(4));
    s.add(f.seg(1));
    // With kind 2 the target is the stitched a4 (type 8), although the artwork a1 (type 9) stands
    // before it in the design.
    auto* cmd = new CompoundPathCombineCmd(f.w, &f.design(), &s, 2);
    f.run(cmd);
    EXPECT_EQ(f.order(), "a0 a2 a3 a4");
    // a1 leaves place 1, so everything behind it moves down by one and a4 goes from place 4 to 3.
    EXPECT_EQ(cmd->getTargetIndex(), 3);
    // The target's own path comes first, then that of a1, so here the paths do not follow the
    // design order.
    EXPECT_EQ(vertices(f.seg(3)), "0,40 5,40 | 0,10 5,10");
    f.log().undo();
    EXPECT_EQ(f.order(), "a0 a1 a2 a3 a4");
}

TEST(CompoundCombine, SatinLinesMoveOntoTheirPathsInTheCombinedList) {
    edittest::EditFixture f(0);
    PathSeg* a = addCompound(f.design(), "a", pathsOf(polyline({{0, 0}, {9, 0}}), polyline({{0, 4}, {9, 4}})), {0});
    PathSeg* b = addCompound(f.design(), "b", pathsOf(polyline({{0, 9}, {9, 9}}), polyline({{0, 12}, {9, 12}})), {0});
    clientOf(b)->setSliceLines(
        {TaggedLine{StitchClientGenericPoint({0, {0, 0.5}}), StitchClientGenericPoint({1, {0, 0.5}}), LT_AngleLine}});
    clientOf(b)->setTaggedLines({TaggedLine{StitchClientGenericPoint({0, {0, 0.2}}),
                                            StitchClientGenericPoint({1, {0, 0.3}}), LT_CappedCorner}});
    PSelection s;
    // b is selected first, yet a is the target because it comes first in the design.
    s.add(b);
    s.add(a);
    f.run(new CompoundPathCombineCmd(f.w, &f.design(), &s, 3));
    ASSERT_EQ(clientOf(a)->getSliceLines().size(), 1u);
    // a already has two paths, so b's paths 0 and 1 become 2 and 3. The lines move by that count
    // and keep their piece and t.
    EXPECT_EQ(clientOf(a)->getSliceLines()[0].east.getPos(), StitchClientPathPosition(2, {0, 0.5}));
    ASSERT_EQ(clientOf(a)->getTaggedLines().size(), 1u);
    EXPECT_EQ(clientOf(a)->getTaggedLines()[0].west.getPos(), StitchClientPathPosition(3, {0, 0.3}));
    EXPECT_EQ(clientOf(a)->getTaggedLines()[0].tag, LT_CappedCorner);
    // The combined segment ends where b ended, on b's last path.
    EXPECT_EQ(clientOf(a)->getExitPoint(), clientOf(b)->getExitPoint());
    f.log().undo();
    EXPECT_TRUE(clientOf(a)->getSliceLines().empty());
    EXPECT_TRUE(clientOf(a)->getTaggedLines().empty());
}

// A line that ends on one of its segment's slice lines keeps ending on that
// slice line once the segment's lines follow the target's.
TEST(CompoundCombine, ALineEndingOnASliceLineKeepsItsSliceLine) {
    edittest::EditFixture f(0);
    PathSeg* a = addCompound(f.design(), "a", pathsOf(polyline({{0, 0}, {9, 0}}), polyline({{0, 4}, {9, 4}})), {0});
    PathSeg* b = addCompound(f.design(), "b", pathsOf(polyline({{0, 9}, {9, 9}}), polyline({{0, 12}, {9, 12}})), {0});
    const TaggedLine across{StitchClientGenericPoint({0, {0, 0.5}}), StitchClientGenericPoint({1, {0, 0.5}}),
                            LT_AngleLine};
    clientOf(a)->setSliceLines({across});
    clientOf(b)->setSliceLines({across});
    clientOf(b)->setTaggedLines({TaggedLine{StitchClientGenericPoint({0, {0, 0.2}}),
                                            StitchClientGenericPoint(makeSliceLinePosition(0, 0.25)), LT_AngleLine}});
    PSelection s;
    s.add(a);
    s.add(b);
    f.run(new CompoundPathCombineCmd(f.w, &f.design(), &s, 3));
    ASSERT_EQ(clientOf(a)->getSliceLines().size(), 2u);
    // b's slice lines are added behind those of the target, so its only one becomes number 1.
    EXPECT_EQ(clientOf(a)->getSliceLines()[1].east.getPos(), StitchClientPathPosition(2, {0, 0.5}));
    ASSERT_EQ(clientOf(a)->getTaggedLines().size(), 1u);
    EXPECT_EQ(clientOf(a)->getTaggedLines()[0].east.getPos(), StitchClientPathPosition(2, {0, 0.2}));
    EXPECT_EQ(clientOf(a)->getTaggedLines()[0].west.getPos(), makeSliceLinePosition(1, 0.25));
}

}  // namespace
