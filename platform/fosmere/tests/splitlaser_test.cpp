// A design's split laser patterns: stored in place or after the last, at
// most fifty, found by their values (the index aside), and the place a new
// pattern takes when the design is full.
#include "fosmere/PDesign.h"
#include <gtest/gtest.h>

namespace {

// Drives the pattern store of a design through its answers: 0 for done and 1 for refused when
// storing, a place or -1 when searching. patternAt makes patterns that differ only in index and
// speed, so the speed shows which one a place holds. The first test walks through storing,
// reading, finding and removing; the second fills the design and then asks where one more pattern
// may go.
SplitLaserPattern patternAt(int index, int speed) {
    SplitLaserPattern p;
    p.setIndex(index);
    p.setSpeed(speed);
    return p;
}

TEST(SplitLaserPatterns, StoreInPlaceOrAfterTheLastAndRefuseAnyOtherPlace) {
    UnifiedDesign d;
    struct Step {
        int index, speed, answer, count;
    };
    // Each row runs on what the rows before it left. Place 1 is refused while the design is empty
    // but taken once place 0 is filled; the second store at 0 replaces, so the count stays 2; and
    // 3 is refused because it would leave a gap at 2.
    const Step steps[] = {{1, 10, 1, 0}, {-1, 10, 1, 0}, {0, 10, 0, 1}, {1, 20, 0, 2}, {0, 30, 0, 2}, {3, 40, 1, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(d.setSplitLaserPattern(patternAt(s.index, s.speed)), s.answer);
        EXPECT_EQ(d.getNumSplitLaserPatterns(), s.count);
    }
    SplitLaserPattern out;
    ASSERT_EQ(d.getSplitLaserPattern(0, out), 0);
    EXPECT_EQ(out.getSpeed(), 30);
    EXPECT_EQ(out.getIndex(), 0);
    EXPECT_EQ(d.getSplitLaserPattern(2, out), 1);
    EXPECT_EQ(d.findSplitLaserPattern(patternAt(7, 20)), 1) << "the index is no value";
    SplitLaserPattern other = patternAt(-1, 20);
    // The speed still matches the pattern at place 1, so this one height alone makes the search
    // fail.
    other.getOscillatorPattern().setLeftHeight(3, 1.5);
    EXPECT_EQ(d.findSplitLaserPattern(other), -1);
    EXPECT_EQ(d.removeLastSplitLaserPattern(), 0);
    EXPECT_EQ(d.getNumSplitLaserPatterns(), 1);
}

TEST(SplitLaserPatterns, ANewPatternGoesAfterTheLastOrWhereNoOtherSegmentRefers) {
    UnifiedDesign d;
    PList<int> none;
    EXPECT_EQ(d.newSplitLaserPattern(patternAt(-1, 1), none, none), 0);
    for (int i = 0; i < SplitLaserPattern::kMostPatterns; ++i) ASSERT_EQ(d.setSplitLaserPattern(patternAt(i, i)), 0);
    EXPECT_EQ(d.setSplitLaserPattern(patternAt(50, 1)), 1) << "fifty at most";
    PList<int> others, selected;
    // Segments refer to patterns by numbers from 1, while places count from 0. Every number but 7
    // is taken by others, so the free place is 7 - 1 = 6.
    for (int n = 1; n <= 50; ++n)
        if (n != 7) others.add(n);
    selected.add(7);
    EXPECT_EQ(d.newSplitLaserPattern(patternAt(-1, 1), others, selected), 6) << "only the selection used number 7";
    // With number 7 also used outside the selection, no place can be overwritten and the answer is
    // -1.
    others.add(7);
    EXPECT_EQ(d.newSplitLaserPattern(patternAt(-1, 1), others, selected), -1);
    EXPECT_EQ(SplitLaserPattern::getAspiratorNameByNo(0).str(), "Off");
    EXPECT_EQ(SplitLaserPattern::getAspiratorNameByNo(4).str(), "");
}

}  // namespace
