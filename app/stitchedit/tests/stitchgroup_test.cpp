// Chains of selected stitches, the group transforms and the one-stitch move:
// what the stitches, the preserve marks, the selection and the current
// stitch are after execute, undo and redo.
#include "app/editcmds/tests/EditFixture.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "stitchedit/PMoveStitchCmd.h"
#include "stitchedit/PStitchChainMap.h"
#include "stitchedit/StitchGroupCmds.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// A stitch list from a pattern: 'n' normal, 'j' jump, 'p' preserved jump,
// 't' trim, at x = 10 i.
PStcDesign listOf(const char* pattern) {
    PStcDesign d;
    for (int i = 0; pattern[i]; ++i) {
        PStitch s(static_cast<int16_t>(10 * i), 0, pattern[i] == 'n' ? PSF_Normal : PSF_Jump);
        if (pattern[i] == 't') s.setFlags(PSF_Trim);
        if (pattern[i] == 'p') s.preserve(1);
        d.add(s);
    }
    return d;
}

PIndexSelection indicesOf(std::initializer_list<int> l) {
    PIndexSelection s;
    for (int i : l) s.add(i);
    return s;
}

TEST(StitchChainMap, ChainsKeepTheirNearestAndFurthestSelectedStitch) {
    struct Case {
        const char* pattern;
        std::initializer_list<int> selected;
        std::vector<int> ends;
    };
    const Case cases[] = {
        // Normal stitches only: one chain each.
        {"nnnn", {0, 2, 3}, {0, 2, 3}},
        // A hard stitch and the three soft ones after it: ends the hard and the third.
        {"njjjn", {0, 1, 2, 3}, {0, 3}},
        // Only the middle soft stitch: a chain of its own hard stitch, one end.
        {"njjjn", {2}, {2}},
        // Without the hard stitch the first selected soft one is an end too.
        {"njjjn", {1, 2, 3}, {1, 3}},
        // A preserved jump is its own hard stitch; a trim is soft.
        {"njpjtn", {1, 2, 3, 4}, {1, 2, 4}},
        // Soft stitches before any hard one are each their own key.
        {"jjn", {0, 1}, {0, 1}},
        // Indices outside the list are passed over.
        {"nn", {1, 7}, {1}},
    };
    for (const Case& c : cases) {
        PStcDesign d = listOf(c.pattern);
        PStitchChainMap map;
        EXPECT_EQ(map.build(&d, indicesOf(c.selected)), 0) << c.pattern;
        EXPECT_EQ(map.getEndIndices(), c.ends) << c.pattern;
    }
    PStitchChainMap map;
    PStcDesign d = listOf("njn");
    map.build(&d, indicesOf({0}));
    EXPECT_EQ(map.build(nullptr, indicesOf({0})), 87);
    EXPECT_TRUE(map.getEndIndices().empty());
}

// One stitch segment: stitches 0-2 normal, 3-5 jumps, 6-9 normal, at
// (10 i, 0); the segment's first stitch is marked as its beginning.
struct GroupFixture : EditFixture {
    GroupFixture() : EditFixture(0) {
        std::vector<PStitch> s;
        for (int i = 0; i < 10; ++i)
            s.emplace_back(static_cast<int16_t>(10 * i), 0, i >= 3 && i <= 5 ? PSF_Jump : PSF_Normal);
        s[0].setMark(PSM_Begin, 1);
        auto seg = std::make_unique<PStitchSeg>(s);
        seg->setName("s0");
        design().addSegment(std::move(seg));
        design().updateStitchDesign();
        w->setStitchMode(1);
    }
    PStcDesign& list() { return w->getStcDesign(); }
    PStcSelection selection(std::initializer_list<int> l) {
        PStcSelection s(list());
        for (int i : l) s.add(list().getStitchNode(i));
        return s;
    }
    std::vector<int> xs() {
        std::vector<int> r;
        for (const PStitch& s : list().stitches()) r.push_back(s.x);
        return r;
    }
    std::vector<int> selectedIndices() {
        std::vector<int> r;
        if (PStcSelection* s = w->getStitchSelection())
            for (const PIndexedStitchNode& n : s->getIndexedSortedStitches()) r.push_back(n.index);
        return r;
    }
};

TEST(StitchGroupCommands, MoveMarksTheChainEndPreservedAndUndoGivesEverythingBack) {
    GroupFixture f;
    // A jump preserved before the command stays preserved after undo.
    {
        std::vector<PStitch> own = f.seg(0)->getStitches().copy();
        own[5].preserve(1);
        f.seg(0)->setStitches(std::move(own));
        f.design().updateStitchDesign();
    }
    const std::vector<PStitch> before = f.list().getStitches();
    f.w->setCurrentStitch(3);
    PStcSelection sel = f.selection({2, 3, 4, 5});
    f.run(new PMoveStitchGroupCmd(f.w, &sel, DVector(3, -2)));
    EXPECT_EQ(f.xs(), (std::vector<int>{0, 10, 23, 33, 43, 53, 60, 70, 80, 90}));
    // Chain 2..4 (4 is its last end, now preserved), and 5 its own chain.
    EXPECT_FALSE(f.list().stitches()[3].isPreserved());
    EXPECT_TRUE(f.list().stitches()[4].isPreserved());
    EXPECT_TRUE(f.list().stitches()[5].isPreserved());
    // The soft stitch inside the chain is not kept in the new selection.
    EXPECT_EQ(f.selectedIndices(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(f.w->getCurrentStitch(), 3);
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 1);
    // The segment holds the change, so a rebuilt list keeps it.
    f.design().updateStitchDesign();
    EXPECT_EQ(f.list().stitches()[2].y, -2);
    const std::vector<PStitch> after = f.list().getStitches();
    for (int round = 0; round < 3; ++round) {
        f.log().undo();
        EXPECT_EQ(f.list().getStitches(), before) << round;
        EXPECT_EQ(f.seg(0)->getStitches(), before) << round;
        EXPECT_EQ(f.seg(0)->isStitchesModified(), 0);
        EXPECT_EQ(f.selectedIndices(), (std::vector<int>{2, 3, 4, 5}));
        f.log().execute();
        EXPECT_EQ(f.list().getStitches(), after) << round;
    }
}

TEST(StitchGroupCommands, MirrorResizeAndRotateAboutTheGivenCentre) {
    struct Case {
        const char* name;
        std::function<PCommand*(UnifiedWindow*, PStcSelection*)> make;
        std::vector<std::pair<int, int>> points;  // stitches 6 and 7 after
    };
    const Case cases[] = {
        {"mirror 0 about x = 50",
         [](UnifiedWindow* w, PStcSelection* s) {
             return new PMirrorStitchGroupCmd(w, s, DPoint(0, 0), DPoint(100, 40), DPoint(50, 20), 0);
         },
         {{40, 0}, {30, 0}}},
        {"mirror 1 about y = 20",
         [](UnifiedWindow* w, PStcSelection* s) {
             return new PMirrorStitchGroupCmd(w, s, DPoint(0, 0), DPoint(100, 40), DPoint(50, 20), 1);
         },
         {{60, 40}, {70, 40}}},
        {"resize by 0.5 about (60, 0)",
         [](UnifiedWindow* w, PStcSelection* s) { return new PResizeStitchGroupCmd(w, s, DPoint(60, 0), 0.5); },
         {{60, 0}, {65, 0}}},
        {"rotate a quarter about (60, 0)",
         [](UnifiedWindow* w, PStcSelection* s) { return new PRotateStitchGroupCmd(w, s, DPoint(60, 0), 90); },
         {{60, 0}, {60, 10}}},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        const std::vector<PStitch> before = f.list().getStitches();
        PStcSelection sel = f.selection({6, 7});
        f.run(c.make(f.w, &sel));
        EXPECT_EQ(f.list().stitches()[6].x, c.points[0].first) << c.name;
        EXPECT_EQ(f.list().stitches()[6].y, c.points[0].second) << c.name;
        EXPECT_EQ(f.list().stitches()[7].x, c.points[1].first) << c.name;
        EXPECT_EQ(f.list().stitches()[7].y, c.points[1].second) << c.name;
        f.log().undo();
        EXPECT_EQ(f.list().getStitches(), before) << c.name;
    }
}

TEST(StitchGroupCommands, ACollapsingResizeOrAWrapIsRefusedAndChangesNothing) {
    for (double factor : {0.0, 1e-10, -1e-10, 2e9}) {
        GroupFixture f;
        const std::vector<PStitch> before = f.list().getStitches();
        PStcSelection sel = f.selection({6, 7});
        f.run(new PResizeStitchGroupCmd(f.w, &sel, DPoint(0, 0), factor));
        EXPECT_EQ(f.list().getStitches(), before) << factor;
        EXPECT_EQ(f.seg(0)->isStitchesModified(), 0) << factor;
        EXPECT_FALSE(f.log().moreUndos()) << factor;
    }
    GroupFixture f;
    const std::vector<PStitch> before = f.list().getStitches();
    PStcSelection sel = f.selection({6, 7});
    f.run(new PMoveStitchGroupCmd(f.w, &sel, DVector(32767 - 65, 0)));
    EXPECT_EQ(f.list().getStitches(), before);
}

TEST(StitchGroupCommands, MovingASegmentEndRebuildsItsConnectionAndUndoRestoresIt) {
    EditFixture f(2);  // s0: (0,0) (5,5); s1: (10,0) (15,5)
    f.w->setStitchMode(1);
    PStcDesign& list = f.w->getStcDesign();
    const std::vector<PStitch> before = list.getStitches();
    PStcSelection sel(list);
    sel.add(list.getStitchNode(1));
    f.run(new PMoveStitchGroupCmd(f.w, &sel, DVector(-3000, 0)));
    EXPECT_EQ(f.seg(0)->getStitches()[1].x, -2995);
    // The stitch is still selected where the rebuilt list holds it.
    ASSERT_NE(f.w->getStitchSelection(), nullptr);
    const auto sorted = f.w->getStitchSelection()->getIndexedSortedStitches();
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted[0].node->x, -2995);
    f.log().undo();
    EXPECT_EQ(list.getStitches(), before);
}

TEST(MoveStitch, RespacesTheSoftStitchesAroundItAndUndoRestoresThemExactly) {
    GroupFixture f;
    const std::vector<PStitch> before = f.list().getStitches();
    // Stitch 6 follows the jumps 3-5 from hard stitch 2.
    f.run(makeMoveStitchCmd(f.w, f.list().getStitchNode(6), DPoint(100, 40)));
    EXPECT_EQ(f.list().stitches()[6].x, 100);
    EXPECT_EQ(f.list().stitches()[6].y, 40);
    // The jumps lie evenly on the line from (20, 0) to (100, 40).
    EXPECT_EQ(f.xs()[3], 40);
    EXPECT_EQ(f.list().stitches()[4].y, 20);
    EXPECT_EQ(f.w->getCurrentStitch(), 6);
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 1);
    const std::vector<PStitch> after = f.list().getStitches();
    for (int round = 0; round < 3; ++round) {
        f.log().undo();
        EXPECT_EQ(f.list().getStitches(), before) << round;
        EXPECT_EQ(f.seg(0)->isStitchesModified(), 0);
        f.log().execute();
        EXPECT_EQ(f.list().getStitches(), after) << round;
    }
}

TEST(MoveStitch, TheBeginEndAndHardNeighbourlessStitchesStay) {
    struct Case {
        const char* name;
        std::function<void(std::vector<PStitch>&)> prepare;
        int index;
    };
    const Case cases[] = {
        {"begin", [](std::vector<PStitch>&) {}, 0},
        {"end", [](std::vector<PStitch>& s) { s[9].setFlags(PSF_EndRewind); }, 9},
        {"no hard stitch after", [](std::vector<PStitch>&) {}, 9},
        {"no hard stitch before",
         [](std::vector<PStitch>& s) {
             for (int i = 0; i < 3; ++i) s[static_cast<size_t>(i)].setFlags(PSF_Jump);
         },
         2},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        std::vector<PStitch> own = f.seg(0)->getStitches().copy();
        c.prepare(own);
        f.seg(0)->setStitches(std::move(own));
        f.design().updateStitchDesign();
        const std::vector<PStitch> before = f.list().getStitches();
        f.run(makeMoveStitchCmd(f.w, f.list().getStitchNode(c.index), DPoint(1, 1)));
        EXPECT_EQ(f.list().getStitches(), before) << c.name;
        EXPECT_EQ(f.seg(0)->isStitchesModified(), 0) << c.name;
        EXPECT_FALSE(f.log().moreUndos()) << c.name;
    }
    GroupFixture f;
    EXPECT_EQ(makeMoveStitchCmd(f.w, nullptr, DPoint(1, 1)), nullptr);
    const std::vector<PStitch> before = f.list().getStitches();
    f.run(makeMoveStitchCmd(f.w, f.list().getStitchNode(7), DPoint(40000, 0)));
    EXPECT_EQ(f.list().getStitches(), before);
}

}  // namespace
