// Stitches inserted before or after a stitch and a pasted run after it:
// where they land, the segment's edited mark, undo, and the grouping test.
#include "app/editcmds/tests/EditFixture.h"
#include "fosmere/DesignRecords.h"
#include "stitchedit/StitchInsertCmds.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Keeps positions only; flags and colours have to be compared on the stitches themselves.
std::vector<std::pair<int, int>> insertPoints(const PStcDesign& d) {
    std::vector<std::pair<int, int>> r;
    for (const PStitch& s : d.stitches()) r.emplace_back(s.x, s.y);
    return r;
}

TEST(StitchInsert, BeforeTheFirstStitchTheNewOneTakesIndexZero) {
    EditFixture f(2);  // s0: (0,0) (5,5); s1: (10,0) (15,5)
    PStcDesign& list = f.w->getStcDesign();
    const std::vector<PStitch> before = list.getStitches();
    // The last argument, 0, places the new stitch ahead of the given one.
    f.run(new PStitchAddCmd(f.w, list.getStitchNode(0), PStitch(-7, 3), 0));
    ASSERT_EQ(list.getStcNumber(), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(list.stitches()[0].x, -7);
    EXPECT_EQ(list.stitches()[1], before[0]);
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 1);
    f.log().undo();
    EXPECT_EQ(list.getStitches(), before);
    // Undo has to bring back the segment's edited mark as well as its stitches.
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 0);
    // Running the command again after the undo must find the same place in the list.
    f.log().execute();
    EXPECT_EQ(list.stitches()[0].x, -7);
}

TEST(StitchInsert, ThreePastedAfterAStitchFollowItInOrderFromItsPoint) {
    EditFixture f(2);
    PStcDesign& list = f.w->getStcDesign();
    const std::vector<PStitch> before = list.getStitches();
    const int k = 2;  // at (10, 0)
    ASSERT_EQ(insertPoints(list)[k], std::make_pair(10, 0));
    const std::vector<PStitch> clip{PStitch(100, 100), PStitch(103, 100), PStitch(103, 104, PSF_Jump)};
    auto* command = new PAddStitchesCmd(f.w, list.getStitchNode(k), clip);
    EXPECT_EQ(command->getIndex(), k + 1);
    f.run(command);
    const auto p = insertPoints(list);
    ASSERT_EQ(p.size(), before.size() + 3);
    // The run is shifted so that its first stitch falls on the stitch it follows: (100, 100) to
    // (10, 0) is a shift of (-90, -100), which takes (103, 104) to (13, 4).
    EXPECT_EQ(p[k + 1], std::make_pair(10, 0));
    EXPECT_EQ(p[k + 2], std::make_pair(13, 0));
    EXPECT_EQ(p[k + 3], std::make_pair(13, 4));
    EXPECT_EQ(list.stitches()[k + 3].getFlags(), PSF_Jump);
    // The stitch that used to follow comes right after the run and is not shifted with it.
    EXPECT_EQ(list.stitches()[k + 4], before[k + 1]);
    f.log().undo();
    EXPECT_EQ(list.getStitches(), before);
}

TEST(StitchInsert, APasteThatWouldWrapTheStitchRangeIsRefused) {
    EditFixture f(1);
    PStcDesign& list = f.w->getStcDesign();
    const std::vector<PStitch> before = list.getStitches();
    // The second stitch lies 64000 to the right of the first, and a 16-bit coordinate ends at
    // 32767, so the run cannot start at a stitch near the origin.
    const std::vector<PStitch> clip{PStitch(-32000, 0), PStitch(32000, 0)};
    f.run(new PAddStitchesCmd(f.w, list.getStitchNode(1), clip));
    EXPECT_EQ(list.getStitches(), before);
    // A refused paste leaves no entry to undo, besides leaving the list as it was.
    EXPECT_FALSE(f.log().moreUndos());
}

TEST(StitchInsert, GroupSegmentsNeverJoinAGroup) {
    EditFixture f(2);
    PList<GenericSegment*> plain;
    // An empty list counts as groupable.
    EXPECT_EQ(canGroupSegments(plain), 1);
    plain.add(f.seg(0));
    plain.add(f.seg(1));
    EXPECT_EQ(canGroupSegments(plain), 1);
    PGroupSeg group;
    plain.add(&group);
    // A single group segment is enough to refuse the whole list, even beside two plain ones.
    EXPECT_EQ(canGroupSegments(plain), 0);
}

}  // namespace

#include "designwin/StitchSeams.h"
#include "stitchedit/StitchLayerCommands.h"

namespace {

TEST(StitchLayerSplit, InsertOutlineSegmentSplitsAtTheCurrentStitchAndSelectsTheSecondPart) {
    EditFixture f(0);
    stitchedit::installStitchLayerCommands();
    std::vector<PStitch> s;
    for (int i = 0; i < 6; ++i) s.emplace_back(static_cast<int16_t>(10 * i), 0);
    auto seg = std::make_unique<PStitchSeg>(s);
    seg->setName("s0");
    f.design().addSegment(std::move(seg));
    f.design().updateStitchDesign();
    f.w->setStitchMode(1);
    f.w->setCurrentStitch(3);
    // Command 723 splits the six-stitch segment at stitch 3 and also selects the new second part,
    // while 722 further down only splits.
    ASSERT_EQ(stitchedit::runStitchLayerCommand(f.w, 723, 0), 1);
    ASSERT_EQ(f.design().numSegs(), 2);
    PSelection* selected = f.w->getSelection(1);
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->getNumSegments(), 1);
    EXPECT_EQ(selected->getSegment(0), f.seg(1));
    // The split segment was the last: its second part is the new last one,
    // and new outlines go in before it.
    EXPECT_EQ(f.w->isInsertingInside(), 1);
    EXPECT_EQ(f.w->getInsertMode(), 1);
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 1);
    // Split Segment alone: one command, undone in one step.
    f.w->setStitchMode(1);
    f.w->setCurrentStitch(2);
    ASSERT_EQ(stitchedit::runStitchLayerCommand(f.w, 722, 0), 1);
    EXPECT_EQ(f.design().numSegs(), 2);
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 1);
    // Puts the shared seams back to their defaults, so later tests do not run with the installed
    // commands.
    stitchSeams() = StitchSeams();
}

}  // namespace
