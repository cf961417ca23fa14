// The chenille, chenille effects, spiro chenille, moss and chain pages in the
// real sheet: run connections coupled by line type under the effects page's
// sew order, the moss fill type passed to the effects page, the colour
// switches, style mode, a pasted style, and the frames that hide.
#include "stitchpages/TablePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include "tamsic/tamsic.h"
#include <array>

using namespace pagestest;

namespace {

struct BeforeLine {
    const PLabel *type, *run, *stitch;
};
const BeforeLine kBefore[] = {
    {&gBeforeFillLine1Type, &gBeforeFillLine1AlwaysRun, &gBeforeFillLine1Stitch},
    {&gBeforeFillLine2Type, &gBeforeFillLine2AlwaysRun, &gBeforeFillLine2Stitch},
    {&gBeforeFillLine3Type, &gBeforeFillLine3AlwaysRun, &gBeforeFillLine3Stitch},
};
constexpr int kRunBoxes[] = {4580, 4581, 4582};

// The before lines with their types and run connections, and the sew order
// of the effects page (none when negative).
void addChenille(PSetBag& bag, std::array<int, 3> types, std::array<int, 3> runs, int sewOrder) {
    for (size_t i = 0; i < 3; ++i) {
        bag.add(make(*kBefore[i].type, types[i]));
        bag.add(make(*kBefore[i].run, runs[i]));
        // The stitch is the same on each line, so the cases differ only in type, run connection
        // and sew order.
        bag.add(make(*kBefore[i].stitch, 2));
    }
    if (sewOrder >= 0) bag.add(make(gChainMossSewOrderOptions, sewOrder));
}

// Under sew order 0 the first line of a type leads: its box stays enabled, and later lines of that
// type have theirs disabled and take over its tick. Type 2 sews nothing, so such a line neither
// leads nor follows.
TEST_F(PagesTest, LinesOfOneTypeShareTheFirstOnesRunConnection) {
    struct Case {
        std::array<int, 3> types, runs;
        int sewOrder;
        std::vector<int> enabled, checked;  // run-connection boxes of before lines 1 to 3
    };
    const Case cases[] = {
        // Lines 1 and 2 chain: 2 follows 1; line 3 (moss) keeps its own.
        {{0, 0, 1}, {1, 0, 0}, 0, {4580, 4582}, {4580, 4581}},
        // Line 1 sews nothing: line 2 leads and line 3 follows it.
        {{2, 0, 0}, {0, 1, 0}, 0, {4581}, {4581, 4582}},
        // Sew order 1: enabled and uncoupled.
        {{0, 0, 0}, {1, 0, 0}, 1, {4580, 4581, 4582}, {4580}},
        // Sew order 2: no run connections.
        {{0, 0, 1}, {1, 0, 0}, 2, {}, {4580}},
        // Without an effects page the lines are never coupled.
        {{0, 0, 0}, {1, 0, 0}, -1, {4580, 4581, 4582}, {4580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types[0] << c.types[1] << c.types[2] << " order " << c.sewOrder);
        settings.empty();
        addChenille(settings, c.types, c.runs, c.sewOrder);
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Chenille");
            EXPECT_EQ(enabledOf(d, {4580, 4581, 4582}), c.enabled);
            std::vector<int> checked;
            for (int id : kRunBoxes)
                if (d.check(id) == BST_CHECKED) checked.push_back(id);
            // Ticks are compared apart from the enabled state because a disabled box can still be
            // ticked: under sew order 2 no box is enabled, yet 4580 keeps its tick.
            EXPECT_EQ(checked, c.checked);
            EXPECT_EQ(enabled(d, 4568), c.sewOrder != 2) << "the run connection heading";
            d.click(IDOK);
        });
        EXPECT_EQ(out(gBeforeFillLine3AlwaysRun), std::vector<std::string>{c.checked.back() == 4582 ? "Yes" : "No"});
    }
    // Ticking the leader's box carries its followers along.
    settings.empty();
    addChenille(settings, {0, 0, 0}, {0, 0, 0}, 0);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Chenille");
        d.click(4580);
        EXPECT_EQ(d.check(4582), BST_CHECKED);
        d.click(IDOK);
    });
    EXPECT_EQ(out(gBeforeFillLine3AlwaysRun), std::vector<std::string>{"Yes"});
}

TEST_F(PagesTest, TheSewOrderChosenOnTheEffectsPageRulesTheRunConnections) {
    // Order 1 is the uncoupled start. The later choices on the effects page must then change boxes
    // that the chenille page has already shown.
    addChenille(settings, {0, 0, 1}, {1, 0, 0}, 1);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Chenille");
        EXPECT_EQ(enabledOf(d, {4580, 4581, 4582}), (std::vector<int>{4580, 4581, 4582}));
        goTo<PSPage>(d, "Chenille Effects");
        ASSERT_TRUE(d.select(4562, std::string("Automatic")));
        goTo<PSPage>(d, "Chenille");
        // "Automatic" gives what order 2 gave in the case table, with the heading 4568 disabled
        // along with the boxes.
        EXPECT_TRUE(enabledOf(d, {4568, 4580, 4581, 4582}).empty());
        goTo<PSPage>(d, "Chenille Effects");
        ASSERT_TRUE(d.select(4562, std::string("By Line Type")));
        goTo<PSPage>(d, "Chenille");
        EXPECT_EQ(enabledOf(d, {4580, 4581, 4582}), (std::vector<int>{4580, 4582}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gChainMossSewOrderOptions), std::vector<std::string>{"By Line Type"});
}

TEST_F(PagesTest, TheMossFillTypeRulesBothPages) {
    struct Case {
        int type;
        std::vector<int> chenille;  // moss stitch, offset, height; lattice, contour, spiro spacing
        std::vector<int> effects;   // minimize cross runs (lattice), single pass (spiro)
    };
    // Type 0 enables the contour spacing, 1 the lattice spacing and 3 the spiro spacing, where the
    // offset 4528 is also disabled. Type 2 enables nothing on either page. enabledOf answers in
    // the order it is asked, so each row lists its ids in that same order.
    const Case cases[] = {
        {0, {4527, 4528, 4529, 4560}, {}},
        {1, {4527, 4528, 4529, 4548}, {4549}},
        {2, {}, {}},
        {3, {4527, 4529, 4547}, {3591}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        settings.empty();
        settings.add(make(gMossFillType, c.type));
        // Every spacing gets a setting whatever the type, so a disabled control is the work of the
        // type and not of an absent setting.
        for (const PLabel* l : LabelList{&gMossFillStitch, &gMossFillOffset, &gMossFillHeight, &gLatticeLineSpacing,
                                         &gContourFillSpacing, &gSpiroMossFillDensity})
            settings.add(make(*l, 1));
        settings.add(make(gMinimizeCrossRunsForLattice, 1));
        settings.add(make(gIsOnePassSpiro, 0));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Chenille");
            EXPECT_EQ(enabledOf(d, {4527, 4528, 4529, 4548, 4560, 4547}), c.chenille);
            goTo<PSPage>(d, "Chenille Effects");
            EXPECT_EQ(enabledOf(d, {4549, 3591}), c.effects);
            d.click(IDCANCEL);
        });
    }
    // Choosing a type on the chenille page reaches the effects page.
    settings.empty();
    // Type 2 leaves 4549 disabled in the table above, so finding it enabled later shows that the
    // new choice crossed over to the effects page.
    settings.add(make(gMossFillType, 2));
    settings.add(make(gMinimizeCrossRunsForLattice, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Chenille");
        ASSERT_TRUE(d.select(4526, std::string("Lattice")));
        goTo<PSPage>(d, "Chenille Effects");
        EXPECT_TRUE(enabled(d, 4549));
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, ALinesColourComboFollowsItsColourSwitch) {
    settings.add(make(gAfterFillLine2Type, 0));
    // The switch starts off, so the clicks on 4600 below alternate on, off, on.
    settings.add(make(gAfterFillLine2ColorCheck, 0));
    settings.add(new ThreadSetting(&gAfterFillLine2Color, ThreadIdentifier{1}));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Chenille");
        EXPECT_FALSE(enabled(d, 4594));
        d.click(4600);
        EXPECT_TRUE(enabled(d, 4594));
        d.click(4600);
        EXPECT_FALSE(enabled(d, 4594));
        // A line of no type locks its row, colour switch included.
        d.click(4600);
        // The colour switch has just been turned on again, so the combo 4594 would be enabled if
        // the type did not lock the whole row.
        ASSERT_TRUE(d.select(4537, std::string("None")));
        EXPECT_TRUE(enabledOf(d, {4538, 4539, 4540, 4587, 4600, 4594}).empty());
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, AStyleEditsEveryLineAndMossControlWhateverTheTypes) {
    // These are the values that lock controls on a segment's sheet: lines of type 2, sew order 2
    // and moss fill type 2. The controls being enabled here therefore comes from style mode alone.
    addChenille(settings, {2, 2, 2}, {0, 0, 0}, 2);
    settings.add(make(gMossFillType, 2));
    settings.add(make(gMossFillStitch, 1));
    settings.add(make(gLatticeLineSpacing, 1));
    style = settings;
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Chenille");
            EXPECT_EQ(enabledOf(d, {4514, 4518, 4522, 4527, 4548, 4568}),
                      (std::vector<int>{4514, 4518, 4522, 4527, 4548, 4568}));
            d.click(IDCANCEL);
        },
        0, 1);
}

TEST_F(PagesTest, APastedStyleBringsInTheAutoHoleAndTheLineTypes) {
    addChenille(settings, {0, 0, 0}, {0, 0, 0}, 1);
    settings.add(make(gUsingSegmentsAbove, 0));
    settings.add(make(gOffsetAdjustment, 1));
    settings.add(make(gChenilleClipMyStitchesType, 0));
    PSetBag pasted;
    pasted.add(make(gUsingSegmentsAbove, 1));
    pasted.add(make(gOffsetAdjustment, 3));
    pasted.add(make(gChenilleClipMyStitchesType, 2));
    pasted.add(make(gBeforeFillLine2Type, 2));
    // The seam stands in for the clipboard and captures the local bag by reference. It is set
    // outside the fixture, so it has to be reset before this test returns, or a later paste would
    // read a bag that is gone.
    settingsSheetSeams().formatClipboardBag = [&] { return pasted; };
    sheet([&](ModalDialog& d) {
        // Both pages are visited before the paste, so they already have their controls and must
        // take the new values into them.
        goTo<PSPage>(d, "Chenille Effects");
        goTo<PSPage>(d, "Chenille");
        d.click(IDHELP);
        EXPECT_EQ(enabledOf(d, {4514, 4518, 4522}), (std::vector<int>{4514, 4522})) << "line 2 sews nothing now";
        goTo<PSPage>(d, "Chenille Effects");
        EXPECT_EQ(d.check(3580), BST_CHECKED);
        EXPECT_EQ(d.text(3588), "Loose");
        d.click(IDOK);
    });
    settingsSheetSeams().formatClipboardBag = nullptr;
    EXPECT_EQ(out(gUsingSegmentsAbove), std::vector<std::string>{"Yes"});
    EXPECT_EQ(out(gChenilleClipMyStitchesType), std::vector<std::string>{"Loose"});
    // The offset is checked only for giving a single value that is no longer the old 1, which
    // leaves its exact text open.
    EXPECT_EQ(out(gOffsetAdjustment).size(), 1u);
    EXPECT_NE(out(gOffsetAdjustment), std::vector<std::string>{"1"});
}

TEST_F(PagesTest, EachChenilleFamilyPageIsKeptForAnyOfItsSettings) {
    struct Case {
        const PLabel* label;
        const char* title;
    };
    const Case cases[] = {
        {&gAfterFillLine3AlwaysRun, "Chenille"},
        {&gIsOnePassSpiro, "Chenille Effects"},
        {&gFirstChainOffset, "Spiro Chenille"},
        {&gMossWalkOverlap, "Moss"},
        {&gChainWalkLength, "Chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        settings.empty();
        settings.add(make(*c.label, 1));
        // The sequin setting brings a page of its own, so a count of two means that the one
        // chenille setting kept its own page and no other of the family.
        settings.add(make(gStitchSequinSize, 3));  // a second page
        sheet([&](ModalDialog& d) {
            const std::vector<std::string> shown = titles(d);
            EXPECT_EQ(shown.size(), 2u);
            EXPECT_NE(goTo<PSPage>(d, c.title), nullptr);
            d.click(IDCANCEL);
        });
    }
}

TEST_F(PagesTest, FramesWhoseSettingsAreAllAbsentHide) {
    // Spiro: no density hides the spiro and the lattice frame, line spacing or not.
    settings.add(make(gMossDensity, 1));
    settings.add(make(gNumChains, 3));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Spiro Chenille");
        // Asking for shown and hidden ids together checks both at once: the two that remain also
        // prove that the page itself is on screen.
        EXPECT_EQ(visibleOf(d, {4519, 4520, 4521, 4518, 4503}), (std::vector<int>{4519, 4503}));
        d.click(IDCANCEL);
    });
    // Moss: the swirl type alone keeps the swirl frame, its controls hidden.
    settings.empty();
    settings.add(make(gMossType, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Moss");
        EXPECT_EQ(visibleOf(d, {5145, 5103, 5105, 5107}), std::vector<int>{5145});
        d.click(IDCANCEL);
    });
    settings.empty();
    // The same setting is present as before, now with value 0, so it is the chosen type and not
    // the presence of the setting that decides whether the swirl frame shows.
    settings.add(make(gMossType, 0));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Moss");
        EXPECT_FALSE(visible(d, 5145));
        d.click(IDCANCEL);
    });
    // Chenille effects: no path settings, no lattice or sewing order box.
    settings.empty();
    settings.add(make(gUsingSegmentsAbove, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Chenille Effects");
        // 3577 serves as the control that must be visible; without it the three hidden frames
        // could also mean that the page was not showing.
        EXPECT_EQ(visibleOf(d, {4500, 4561, 4576, 3577}), std::vector<int>{3577});
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, TheExtraStopsBoxFollowsItsIncludeBoxInAStyle) {
    settings.add(make(gInsertExtraStopsSetting, 1));
    style = settings;
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Spiro Chenille");
            // Ids repeat between pages: 4522 is the extra stops box here but belongs to a line on
            // the chenille page, so it is read only after going to this page. The test takes the
            // starting state as found and checks that one click flips it and a second restores it.
            const bool before = enabled(d, 4522);
            d.click(4523);
            EXPECT_NE(enabled(d, 4522), before);
            d.click(4523);
            EXPECT_EQ(enabled(d, 4522), before);
            d.click(IDCANCEL);
        },
        0, 1);
}

}  // namespace
