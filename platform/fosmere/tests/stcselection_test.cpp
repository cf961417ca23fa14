// Stitch selections: nodes of one design read back sorted by index whatever
// the order added, index sets, and the design's hit test.
#include "fosmere/PStcSelection.h"
#include <gtest/gtest.h>

namespace {

// Builds small designs and checks selections of their nodes, plain index sets and the search for a
// stitch near a point. A selection holds nodes, not numbers, so its indices are worked out from
// the design when asked for.
TEST(StcSelection, NodesOfOneDesignSortedByTheirIndex) {
    PStcDesign d, other;
    for (int i = 0; i < 10; ++i) d.add(PStitch(static_cast<int16_t>(10 * i), 0));
    other.add(PStitch(0, 0));
    PStcSelection s(d);
    EXPECT_EQ(s.add(d.getStitchNode(7)), 0);
    EXPECT_EQ(s.add(d.getStitchNode(2)), 0);
    EXPECT_EQ(s.add(d.getStitchNode(7)), 1);
    EXPECT_EQ(s.add(other.getFirst()), 1);
    EXPECT_EQ(s.add(nullptr), 1);
    auto sorted = s.getIndexedSortedStitches();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].index, 2);
    EXPECT_EQ(sorted[1].index, 7);
    // The new first stitch moves the selected nodes from 2 and 7 to 3 and 8, the numbers used from
    // here on.
    d.insert(PStitch(5, 5), 0);  // indices follow the design
    EXPECT_EQ(s.getIndexedSortedStitches()[0].index, 3);

    PStcSelection same(d);
    same.add(d.getStitchNode(8));
    same.add(d.getStitchNode(3));
    EXPECT_TRUE(same == s);
    same.remove(d.getStitchNode(8));
    EXPECT_TRUE(same != s);

    // The first selected stitch goes from x 20 to 21, while y is held at 32767, the most an
    // int16_t can store; the answer 1 goes with that.
    EXPECT_EQ(s.transform(P2DTrans::translation(1, 40000)), 1);
    EXPECT_EQ(d.getStitchNode(3)->getStitch().x, 21);
    EXPECT_EQ(d.getStitchNode(3)->getStitch().y, 32767);

    PIndexSelection ix;
    for (int i : {9, 3, 5, 3}) ix.add(i);
    EXPECT_EQ(ix.getNumStcIndexes(), 3);
    EXPECT_EQ(ix.getStcIndex(0), 3);
    EXPECT_EQ(ix.getStcIndex(3), -1);
    EXPECT_EQ(ix.getSortedStcIndexList(), (std::vector<int>{3, 5, 9}));
}

TEST(StcSelection, HitFindsTheNearestStitchWithinTheTolerance) {
    PStcDesign d;
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {12, 0}, {100, 100}}) d.add(PStitch(int16_t(x), int16_t(y)));
    struct Case {
        DPoint p;
        double tol;
        int index;  // -1: none
    };
    // At 11.5 both x = 10 and x = 12 are within 2, and the nearer wins. A distance of exactly the
    // tolerance still counts: 3 away is found with 3 but not with 2.9.
    const Case cases[] = {{{11.5, 0}, 2, 2}, {{10.5, 0}, 2, 1}, {{50, 50}, 5, -1}, {{0, 3}, 3, 0}, {{0, 3}, 2.9, -1}};
    for (const Case& c : cases) {
        PStcNode* n = d.hit(c.p, c.tol);
        EXPECT_EQ(n ? d.find(n) : -1, c.index) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(PStcDesign().hit({0, 0}, 5), nullptr);
}

}  // namespace
