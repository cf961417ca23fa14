// The circular copy command: where the copies go, which the preview leaves
// out, and the one undoable command that adds them all after the design's
// last segment.
#include "app/seltools/tests/PowerFixture.h"
#include "editcmds/AddSegListCmd.h"
#include "seltools/CircularCopyCommand.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;

namespace {

std::string circularcopyCommandNamesInOrder(UnifiedDesign& d) {
    std::string r;
    for (int i = 0; i < d.numSegs(); ++i) r += (i ? " " : "") + d.segment(i)->getName().str();
    return r;
}

// Seven objects count the selection itself, so there are six positions, and two segments at each
// make twelve copies. The names afterwards must alternate s0 s1, which shows that each position's
// copies are added together.
TEST(CircularCopyCommand, SevenObjectsOfTwoSegmentsAddTwelveCopiesCopyOneOfBothFirst) {
    PowerFixture f(2);
    PSelection* s = f.select({0, 1});
    const DPoint anchor(7.5, 5), centre(307.5, 5);
    const std::vector<DPoint> positions = circularcopy::copyPositions(anchor, centre, 7, 51);
    ASSERT_EQ(positions.size(), 6u);
    std::unique_ptr<AddSegListCmd> command(circularcopy::makeCopiesCommand(f.w, s, positions, anchor, 51));
    ASSERT_TRUE(command);
    ASSERT_EQ(command->getSegments().length(), 12);
    // Ownership is released before the command goes to the log, so that the unique_ptr does not
    // delete it as well.
    PCommand* c = command.release();
    f.log().add(c);
    EXPECT_EQ(circularcopyCommandNamesInOrder(f.design()), "s0 s1 s0 s1 s0 s1 s0 s1 s0 s1 s0 s1 s0 s1");
    // Copy 1 of s0 is s0 turned by 51 degrees about the centre.
    const DPoint turned = circularcopy::rotationAbout(51, centre).apply(DPoint(5, 5));
    // Segment 2 is the first one added, and its stitch 1 comes from (5, 5). The tolerance of one
    // unit allows for stitches holding whole coordinates.
    const PStitch& second = f.seg(2)->getStitches()[1];
    EXPECT_NEAR(second.xval(), turned.x, 1.0);
    EXPECT_NEAR(second.yval(), turned.y, 1.0);
    // A single undo must take all twelve copies away.
    f.log().undo();
    EXPECT_EQ(circularcopyCommandNamesInOrder(f.design()), "s0 s1");
}

// The stitch at (5, 5) moves by -13 to (-8, 5), which is (4, 5) from the centre (-12, 0). A
// quarter turn makes that (-5, 4), giving (-17, 4) as expected below.
TEST(CircularCopyCommand, StitchesMoveByRoundedUnitsAndTurnAboutATruncatedCentre) {
    PowerFixture f(1);
    PSelection* s = f.select({0});
    // Anchor at the origin, one copy at (-12.7, 0) turned by 90 degrees: the
    // stitch at (0, 0) moves by -13 and turns about (-12, 0), not (-13, 0).
    std::unique_ptr<AddSegListCmd> command(
        circularcopy::makeCopiesCommand(f.w, s, {DPoint(-12.7, 0)}, DPoint(0, 0), 90));
    ASSERT_EQ(command->getSegments().length(), 1);
    const GenericSegment* copy = command->getSegments()[0];
    EXPECT_EQ(PowerFixture::points(copy), "-12,-1 -17,4 -22,-1");
    // No positions, or no selection, gives a null command rather than an empty one.
    EXPECT_EQ(circularcopy::makeCopiesCommand(f.w, s, {}, DPoint(), 90), nullptr);
    EXPECT_EQ(circularcopy::makeCopiesCommand(f.w, nullptr, {DPoint()}, DPoint(), 90), nullptr);
}

TEST(CircularCopyCommand, CopiesOnTheSelectionOrAnEarlierCopyAreBuiltButNotPreviewed) {
    // With 45-degree steps, 360 lands on the selection. With 120-degree steps, 480 lands on the
    // copy at 120. At 400 with a step of 51 the remainder is 40, which matches no earlier copy.
    // The huge angles and the zero step must give false too.
    const struct {
        double angle, step;
        bool covers;
    } cases[] = {{360, 45, true},  {315, 45, false}, {360, 120, true},    {480, 120, true}, {240, 120, false},
                 {350, 50, false}, {400, 51, false}, {1e20, 1e19, false}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(circularcopy::coversEarlierCopy(c.angle, c.step), c.covers) << c.angle;
    PowerFixture f(1);
    PSelection* s = f.select({0});
    // Nine objects at 45 degrees give eight copies, the last at 360 degrees on top of the
    // selection; it is still counted and built.
    const auto positions = circularcopy::copyPositions(DPoint(0, 0), DPoint(100, 0), 9, 45);
    EXPECT_EQ(positions.size(), 8u);
    std::unique_ptr<AddSegListCmd> command(circularcopy::makeCopiesCommand(f.w, s, positions, DPoint(0, 0), 45));
    EXPECT_EQ(command->getSegments().length(), 8);
    // A count of one is the selection alone, so it yields no positions, and a negative count is
    // treated the same way.
    EXPECT_TRUE(circularcopy::copyPositions(DPoint(), DPoint(1, 0), 1, 45).empty());
    EXPECT_TRUE(circularcopy::copyPositions(DPoint(), DPoint(1, 0), -5, 45).empty());
}

}  // namespace
