// Stitches and the stitch list: positions clamp into 16 bits and say so; the
// list is circular, and lookups by index and of a node's index stay right
// across every kind of change.
#include "yarrick/PStcDesign.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(PStitch, OperationsClampIntoSixteenBitsAndReportIt) {
    struct Case {
        const char* what;
        int (*op)(PStitch&);
        int x, y, clamped;
    };
    const Case cases[] = {
        {"translate in range", [](PStitch& s) { return s.translate(5, -5); }, 32005, -32005, 0},
        {"translate past the top", [](PStitch& s) { return s.translate(32000, 0); }, 32767, -32000, 1},
        {"translate past the bottom", [](PStitch& s) { return s.translate(0, -32000); }, 32000, -32768, 1},
        {"rotate a half turn", [](PStitch& s) { return s.rotate(180, PCoord<short>(0, 0)); }, -32000, 32000, 0},
        {"rotate a quarter turn about a far centre", [](PStitch& s) { return s.rotate(90, PCoord<short>(-32000, 0)); },
         0, 32767, 1},
        {"mirror across x = 0", [](PStitch& s) { return s.mirror(1, PCoord<short>(0, 0)); }, -32000, -32000, 0},
        {"scale by 2", [](PStitch& s) { return s.transform(P2DTrans::scaling(2, 2)); }, 32767, -32768, 1},
        {"not a number", [](PStitch& s) { return s.setPoint(NAN, 1.4); }, 0, 1, 1},
    };
    for (const Case& c : cases) {
        PStitch s(32000, -32000);
        EXPECT_EQ(c.op(s), c.clamped) << c.what;
        EXPECT_EQ(s.xval(), c.x) << c.what;
        EXPECT_EQ(s.yval(), c.y) << c.what;
    }
}

TEST(PStitch, IsAMemoryImageWithFlagsColourAndComment) {
    PStitch s(3, 4, PSF_Trim, 2);
    EXPECT_EQ(s.setFlags(PSF_Stop), PSF_Trim);
    EXPECT_TRUE(s.isStop() && s.isNeedleUp());
    EXPECT_EQ(s.getDisplayColor(), 2);
    s.displayColor = 5;
    EXPECT_EQ(s.getDisplayColor(), 5);
    s.setComment(std::string(100, 'c').c_str());
    EXPECT_EQ(std::strlen(s.getComment()), 63u);
    PStitch copy;
    std::memcpy(&copy, &s, sizeof s);
    EXPECT_EQ(copy, s);
    EXPECT_TRUE(PStitch(0, 0, PSF_FirstChenille + 3).isChenille());
}

// Walks the list both ways and checks every lookup against the walk.
void expectConsistent(const PStcDesign& d, const std::vector<int>& xs) {
    ASSERT_EQ(d.getStcNumber(), static_cast<int>(xs.size()));
    if (xs.empty()) {
        EXPECT_EQ(d.getFirst(), nullptr);
        return;
    }
    EXPECT_EQ(d.getFirst()->getPrev(), d.getLast());
    EXPECT_EQ(d.getLast()->getNext(), d.getFirst());
    PStcNode* n = d.getFirst();
    for (int i = 0; i < static_cast<int>(xs.size()); ++i, n = n->getNext()) {
        EXPECT_EQ(n->getStitch().xval(), xs[size_t(i)]) << i;
        EXPECT_EQ(d.getStitchNode(i), n) << i;
        EXPECT_EQ(d.find(n), i) << i;
    }
}

TEST(PStcDesign, LookupsFollowEveryChange) {
    PStcDesign d;
    expectConsistent(d, {});
    for (int i = 0; i < 5; ++i) d.add(PStitch(static_cast<int16_t>(i), 0));
    expectConsistent(d, {0, 1, 2, 3, 4});
    d.insert(PStitch(9, 0), 0);
    expectConsistent(d, {9, 0, 1, 2, 3, 4});
    d.insert(PStitch(8, 0), 3);
    d.remove(5);
    d.add(PStitch(7, 0));  // an append right after a removal
    expectConsistent(d, {9, 0, 1, 8, 2, 4, 7});
    d.remove(d.getStitchNode(0));
    d.insert(PStitch(6, 0), d.getStcNumber());
    expectConsistent(d, {0, 1, 8, 2, 4, 7, 6});
    EXPECT_EQ(d.insert(PStitch(), 99), nullptr);
    EXPECT_EQ(d.remove(7), 1);
    EXPECT_EQ(d.getStitchNode(-1), nullptr);
    PStcDesign other = d;
    EXPECT_EQ(other, d);
    EXPECT_EQ(d.find(other.getFirst()), -1);  // a node of another design
    d.clear();
    expectConsistent(d, {});
}

}  // namespace
