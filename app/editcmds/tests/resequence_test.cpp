// The sewing order changed by placement mode, by one move and by needle: the
// order each gives, that every segment keeps its place in the new order, and
// that undo restores the order exactly.
#include "althrom/ThreadPalette.h"
#include "editcmds/ResequenceCmds.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A unified window whose design holds segments named 0 .. n-1.
struct ReseqFixture {
    UnifiedWindow win{nullptr, "Order.tvx"};
    // Each segment is named after its first index, so order() later reads as a list of old indices
    // in their new sequence.
    explicit ReseqFixture(int n) {
        for (int i = 0; i < n; ++i) {
            auto s = std::make_unique<GenericSegment>();
            s->setName(std::to_string(i).c_str());
            win.getUnifiedDesign()->addSegment(std::move(s));
        }
    }
    PDesign& design() { return *win.getDesign(); }
    // Names are joined by single blanks. A segment without a name still adds its blank, which
    // keeps it visible in the result.
    std::string order() {
        std::string out;
        for (int i = 0; i < design().numSegs(); ++i) {
            if (i) out += ' ';
            out += design().segment(i)->getName().str();
        }
        return out;
    }
    // Returns the selection the window holds after the call, which is what the commands are given,
    // not the pointer built here.
    PSelection* select(std::initializer_list<int> indices) {
        auto* s = new PSelection;
        for (int i : indices) s->add(design().segment(i));
        win.setSelection(s, 1);
        return win.getSelection(1);
    }
};

// The selected segments end up side by side in their old relative order, and the others close up
// around them.
TEST(ResequenceSegCmd, EachModePutsTheSelectionInOneBlock) {
    struct Case {
        const char* what;
        int segments;
        std::initializer_list<int> selected;
        // The modes run from -1 to -6 as the cases name them; position counts for -5 alone, and
        // the other cases pass -1.
        int mode, position;
        const char* order;
    };
    // A position refers to the order before the move. With 2, 5 and 7 going to 4, the block lands
    // in front of old segment 4; as 2 came from before that place, the block starts at index 3.
    // Later by one takes the last selected index, 7, and ends the block at 8, while earlier by one
    // takes the first, 2, and starts it at 1.
    const Case cases[] = {
        {"to the end", 10, {2, 5, 7}, -1, -1, "0 1 3 4 6 8 9 2 5 7"},
        {"to the start", 10, {2, 5, 7}, -2, -1, "2 5 7 0 1 3 4 6 8 9"},
        {"later by one: the block ends one after the last", 10, {2, 5, 7}, -3, -1, "0 1 3 4 6 8 2 5 7 9"},
        {"earlier by one: the block starts one before the first", 10, {2, 5, 7}, -4, -1, "0 2 5 7 1 3 4 6 8 9"},
        {"consecutively at 4", 10, {2, 5, 7}, -5, 4, "0 1 3 2 5 7 4 6 8 9"},
        {"earlier by one from the start only closes the gaps", 6, {0, 2, 4}, -4, -1, "0 2 4 1 3 5"},
        {"later by one at the end only closes the gaps", 6, {1, 3, 5}, -3, -1, "0 2 4 1 3 5"},
        {"the last to the end stays", 4, {3}, -1, -1, "0 1 2 3"},
        {"the first to the start stays", 4, {0}, -2, -1, "0 1 2 3"},
        {"consecutively inside the block stays", 6, {2, 3, 4}, -5, 3, "0 1 2 3 4 5"},
        {"consecutively at the end", 6, {1, 3}, -5, 6, "0 2 4 5 1 3"},
        {"consecutively beyond the end is clamped", 6, {1, 3}, -5, 60, "0 2 4 5 1 3"},
        {"another mode moves nothing", 6, {1, 3}, -6, -1, "0 1 2 3 4 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReseqFixture f(c.segments);
        const std::string before = f.order();
        ResequenceSegCmd cmd(&f.win, f.select(c.selected), c.mode, c.position);
        // Execute answers 1 even in the cases where the order stays the same, and so does undo
        // below.
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
        ASSERT_EQ(cmd.undo(), 1);
        EXPECT_EQ(f.order(), before);
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
    }
}

TEST(ResequenceSegCmd, ConsecutivelyMovesAsTheListSays) {
    // Each move is from>to, applied in turn, with the target counted after the segment is taken
    // out. 5>4 gives 0 1 2 3 5 4 6 7 8 9, 7>5 gives 0 1 2 3 5 7 4 6 8 9, and 2>3 then gives 0 1 3
    // 2 5 7 4 6 8 9. The moves depend on this sequence, since each one shifts the indices between
    // its two ends.
    PList<GPoint> moves = ResequenceSegCmd::buildSegmentMoves({2, 5, 7}, 10, ResequenceSegCmd::kToPosition, 4);
    std::string out;
    for (const GPoint& m : moves) out += std::to_string(m.x) + ">" + std::to_string(m.y) + " ";
    EXPECT_EQ(out, "5>4 7>5 2>3 ");
    // No selected index, or a design of no segments, gives an empty list of moves.
    EXPECT_TRUE(ResequenceSegCmd::buildSegmentMoves({}, 10, -1, -1).isEmpty());
    EXPECT_TRUE(ResequenceSegCmd::buildSegmentMoves({1}, 0, -1, -1).isEmpty());
}

TEST(ResequenceSegCmd, OneSegmentGoesToItsTargetAndBack) {
    ReseqFixture f(5);
    // This constructor takes one segment and its final index: 1 ends at index 3, behind 2 and 3.
    ResequenceSegCmd cmd(&f.win, f.design().segment(1), 3);
    ASSERT_EQ(cmd.execute(), 1);
    EXPECT_EQ(f.order(), "0 2 3 1 4");
    ASSERT_EQ(cmd.undo(), 1);
    EXPECT_EQ(f.order(), "0 1 2 3 4");
    // A target beyond the design is the last place, and back exactly.
    ResequenceSegCmd far(&f.win, f.design().segment(0), 99);
    ASSERT_EQ(far.execute(), 1);
    EXPECT_EQ(f.order(), "1 2 3 4 0");
    ASSERT_EQ(far.undo(), 1);
    EXPECT_EQ(f.order(), "0 1 2 3 4");
}

// Needles of segments 0 .. 7 over a palette of three threads.
struct ColourFixture : ReseqFixture {
    // The base class adds one segment per needle first, so the body can set them by index.
    explicit ColourFixture(std::initializer_list<int> needles) : ReseqFixture(static_cast<int>(needles.size())) {
        int i = 0;
        for (int n : needles) design().segment(i++)->setVirtualNeedle(n);
        // Three entries make 1 to 3 the needles inside the palette.
        for (int t = 0; t < 3; ++t) design().getPalette().add(ThreadProperty());
    }
};

TEST(ResequenceByColorCmd, SegmentsGoByNeedleKeepingEachNeedlesOrder) {
    struct Case {
        const char* what;
        std::initializer_list<int> needles;
        const char* order;
    };
    // In the mixed case needle 1 is on segments 1, 3 and 6, needle 2 on 0, 4 and 7, and needle 3
    // on 2 and 5; the groups are laid end to end.
    const Case cases[] = {
        {"mixed", {2, 1, 3, 1, 2, 3, 1, 2}, "1 3 6 0 4 7 2 5"},
        {"already by needle: unchanged", {1, 1, 2, 3}, "0 1 2 3"},
        // Needles 0 and 9 lie outside the palette: last, in their old order.
        {"needles outside the palette follow the last needle", {9, 1, 0, 3, 1, 2}, "1 4 5 3 0 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColourFixture f(c.needles);
        const std::string before = f.order();
        ResequenceByColorCmd cmd(&f.win);
        // The new order names as many segments as the design has, and can be read before execute.
        EXPECT_EQ(static_cast<int>(cmd.getNewOrder().size()), f.design().numSegs());
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
        ASSERT_EQ(cmd.undo(), 1);
        EXPECT_EQ(f.order(), before);
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
    }
}

TEST(ResequenceByColorCmd, ADesignThatChangedSinceIsLeftAlone) {
    ColourFixture f({2, 1});
    ResequenceByColorCmd cmd(&f.win);
    f.design().addSegment(std::make_unique<GenericSegment>());
    // The command was made for two segments and the design now has three, so execute answers 0 and
    // moves nothing.
    EXPECT_EQ(cmd.execute(), 0);
    // The trailing blank stands for the added segment, which has no name.
    EXPECT_EQ(f.order(), "0 1 ");
}

}  // namespace
