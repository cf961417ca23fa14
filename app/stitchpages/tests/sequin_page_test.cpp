// The sequin page in the real sheet: what each sequin style allows of the
// switches and the spacing, the north drop and fit-to-box switches over
// them, the shape that goes with the sequin kind, the column headings, and
// style mode, where every switch follows its include box.
#include "stitchpages/PSSequinPage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/Sequins.h"
#include "umbrel/SequinContext.h"
#include <algorithm>

using namespace pagestest;

namespace {

// Control ids of the page. The include box of the consecutive and average switches is one below
// its switch (5537 for 5538, 5547 for 5548), but north drop's is 5472, one above 5471, so an
// include id can't be worked out from its switch.
enum : int {
    kSqType = 5502,
    kSqStyle = 5455,
    kSqNorthDrop = 5471,
    kSqFixedSpacing = 5518,
    kSqEnableTie = 5492,
    kSqFitToBox = 5527,
    kSqPositive = 5535,
    kSqConsecutive = 5538,
    kSqConsecutiveInclude = 5537,
    kSqAverage = 5548,
    kSqAverageInclude = 5547,
    kSqReturnRun = 5542,
    kSqSpacing = 5453,
    kSqShape = 5497,
};

// The switches of a standard sequin segment, all ticked but the given ones.
void addSequinSegment(PSetBag& bag, int style, int northDrop, int fitToBox, int fixedSpacing) {
    // Kind 0 is the one the page lists as "Standard"; 1 is "Eccentric".
    bag.add(make(gSequinType, 0));
    bag.add(make(gSequinStyle, style));
    bag.add(make(gSequinOldMachine, northDrop));
    bag.add(make(gSequinIsFitToBox, fitToBox));
    bag.add(make(gSequinIsFixedSpacing, fixedSpacing));
    // These five start ticked so that a rule which refuses one has a tick to remove. The three
    // switches passed as arguments are left to the caller, as they overrule others.
    for (const PLabel* l : LabelList{&gSequinIsEnableTie, &gSequinIsPositiveSpacing, &gSequinIsForceConsecutiveDrop,
                                     &gSequinIsAverageStitch, &gSequinIsReturnRun})
        bag.add(make(*l, 1));
    bag.add(make(gSequinReturnRunType, 1));
    bag.add(make(gSequinSpacing, 2.5));
    bag.add(make(gSequinRunStitchLength, 2));
}

// The page is opened once for each style index, and its controls are compared with what
// SequinContext answers for that index, so a new style in the library is tested without a change
// here. Only the tie rule, index 3, is written out by hand.
TEST_F(PagesTest, EachSequinStyleAllowsWhatTheSequinLibrarySaysOfIt) {
    for (int st = 0; st < SequinContext::styleCount(); ++st) {
        SCOPED_TRACE(st);
        settings.empty();
        addSequinSegment(settings, st, 0, 0, 0);
        sheet([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSSequinPage>(d, "Sequin"), nullptr);
            EXPECT_EQ(enabled(d, kSqEnableTie), st == 3) << "ties belong to the fourth style";
            EXPECT_EQ(enabled(d, kSqFixedSpacing), SequinContext::isDynamicLegs(st) == 1);
            EXPECT_TRUE(enabled(d, kSqSpacing)) << "fixed spacing is off";
            const bool consecutive = SequinContext::isConsecutiveDropAllowed(st) == 1;
            EXPECT_EQ(enabled(d, kSqConsecutive), consecutive);
            EXPECT_EQ(d.check(kSqConsecutive) == BST_CHECKED, consecutive) << "a refused drop is unticked";
            // A consecutive drop (ticked here) leaves no backtrack to average.
            EXPECT_FALSE(enabled(d, kSqAverage) && consecutive);
            // While a consecutive drop is allowed it is also ticked, which already disables
            // averaging. The style's own answer about averaging can therefore be seen only when
            // the drop is refused.
            if (!consecutive) {
                const bool average = SequinContext::isAverageStitchAllowed(st) == 1;
                EXPECT_EQ(enabled(d, kSqAverage), average);
                if (!average) {
                    // A refused average switch is greyed, yet its include box stays ticked.
                    EXPECT_EQ(d.check(kSqAverageInclude), BST_CHECKED);
                }
            }
            const bool back = SequinContext::isReturnRunAllowed(st) == 1;
            EXPECT_EQ(enabled(d, kSqReturnRun), back);
            EXPECT_EQ(enabled(d, 5544), back) << "the return-run choices follow Return Run";
            EXPECT_EQ(enabled(d, 5495), !consecutive) << "the run length goes with consecutive drops";
            d.click(IDCANCEL);
        });
    }
    // Choosing a style on the page runs the rules again; a refused switch
    // goes back to the segments unticked.
    settings.empty();
    // Style 0 allows a return run, so moving to index 3 shows the switch going from enabled to
    // disabled within one sheet.
    addSequinSegment(settings, 0, 0, 0, 0);
    sheet([&](ModalDialog& d) {
        goTo<PSSequinPage>(d, "Sequin");
        EXPECT_TRUE(enabled(d, kSqReturnRun));
        ASSERT_TRUE(d.select(kSqStyle, 3));
        EXPECT_TRUE(enabled(d, kSqEnableTie));
        EXPECT_FALSE(enabled(d, kSqReturnRun));
        EXPECT_FALSE(enabled(d, 5546));
        d.click(IDOK);
    });
    // The list index counts from 0 and the names from 1: index 3 is written as "Style 4".
    EXPECT_EQ(out(gSequinStyle), std::vector<std::string>{"Style 4"});
    // The return run went in as 1 and was never clicked, so this "No" comes from the style rule
    // alone.
    EXPECT_EQ(out(gSequinIsReturnRun), std::vector<std::string>{"No"});
}

// Style 0 is used throughout, so whatever is disabled here is disabled by one of the three
// switches or by the ticked consecutive drop, not by the style.
TEST_F(PagesTest, NorthDropFitToBoxAndFixedSpacingOverruleTheStyle) {
    struct Case {
        const char* what;
        int northDrop, fitToBox, fixedSpacing;
        std::vector<int> enabled;  // of fixed spacing, spacing, positive spacing, consecutive, average
    };
    // Style 0 allows everything.
    const Case cases[] = {
        {"nothing ticked", 0, 0, 0, {kSqFixedSpacing, kSqSpacing, kSqPositive, kSqConsecutive}},
        {"north drop", 1, 0, 0, {kSqFixedSpacing, kSqSpacing, kSqPositive}},
        {"fit to box", 0, 1, 0, {kSqConsecutive}},
        {"fixed spacing", 0, 0, 1, {kSqFixedSpacing, kSqConsecutive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        addSequinSegment(settings, 0, c.northDrop, c.fitToBox, c.fixedSpacing);
        sheet([&](ModalDialog& d) {
            goTo<PSSequinPage>(d, "Sequin");
            // The expected lists must name the ids in the order asked for here. Average is in none
            // of them: the ticked consecutive drop blocks it in the first, third and fourth case,
            // and north drop in the second. Fit to box takes away the three spacing controls,
            // while fixed spacing leaves its own switch enabled and takes the other two.
            EXPECT_EQ(enabledOf(d, {kSqFixedSpacing, kSqSpacing, kSqPositive, kSqConsecutive, kSqAverage}), c.enabled);
            d.click(IDCANCEL);
        });
    }
    // Ticking north drop on the page unticks consecutive drops and the
    // backtrack stitch, whatever the style.
    settings.empty();
    addSequinSegment(settings, 0, 0, 0, 0);
    sheet([&](ModalDialog& d) {
        goTo<PSSequinPage>(d, "Sequin");
        EXPECT_FALSE(enabled(d, 5495)) << "consecutive drops leave no run";
        // The drop starts ticked, so this click unticks it and frees the run length.
        d.click(kSqConsecutive);
        EXPECT_TRUE(enabled(d, 5495));
        // Ticked again, so that north drop has a tick to remove in the next step.
        d.click(kSqConsecutive);
        d.click(kSqNorthDrop);
        EXPECT_EQ(enabledOf(d, {kSqConsecutive, kSqConsecutiveInclude, kSqAverage, kSqAverageInclude}),
                  std::vector<int>{});
        EXPECT_NE(d.check(kSqConsecutive), BST_CHECKED);
        EXPECT_NE(d.check(kSqAverage), BST_CHECKED);
        d.click(IDOK);
    });
    // Both switches went in as 1; the "No" shows that the unticking is written back on OK and is
    // not just a matter of display.
    EXPECT_EQ(out(gSequinIsForceConsecutiveDrop), std::vector<std::string>{"No"});
    EXPECT_EQ(out(gSequinIsAverageStitch), std::vector<std::string>{"No"});
}

// One sheet goes through the shapes Star, Drop, Leaf, Star, Leaf while the kind changes back and
// forth. A second sheet then checks that the last standard shape is still known after the first
// has closed.
TEST_F(PagesTest, TheSequinKindSwapsItsControlsAndBringsBackTheLastShapeOfTheOtherKind) {
    // The last argument ties a shape to a kind: Circle and Star go with the standard kind (0),
    // Drop and Leaf with the eccentric (1). Star is second in its group, so finding it again can't
    // be mistaken for falling back to the first.
    gSequinShapeManager.add(PSequinShape("Circle", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Star", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Drop", PGUIDWrapper(), {}, 1));
    gSequinShapeManager.add(PSequinShape("Leaf", PGUIDWrapper(), {}, 1));
    addSequinSegment(settings, 0, 0, 0, 0);
    settings.add(new PChoiceStringData(&gSequinShape, "Star", &gSequinShapeManager));
    settings.add(make(gSequin2Size, 3));
    settings.add(make(gSequinLength, 4));
    // Proportional resizing is on, which is why the width edit 5506 is missing from the eccentric
    // list below and is checked separately.
    settings.add(make(gSequinIsProportionalResize, 1));
    settings.add(make(gSequinWidth, 2));
    // Controls that are enabled for the standard kind and disabled for the eccentric one; the next
    // list is its counterpart.
    const std::initializer_list<int> standard = {5530, 5451,         kSqSpacing,  kSqStyle, 5500,
                                                 5520, kSqNorthDrop, kSqFitToBox, 5464,     5532};
    const std::initializer_list<int> eccentric = {5509, 5504, 5511, 5514, 5515};
    sheet([&](ModalDialog& d) {
        auto* page = goTo<PSSequinPage>(d, "Sequin");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(enabledOf(d, eccentric).empty());
        EXPECT_EQ(d.text(kSqShape), "Star");
        ASSERT_TRUE(d.select(kSqType, std::string("Eccentric")));
        EXPECT_TRUE(enabledOf(d, standard).empty());
        EXPECT_EQ(enabledOf(d, eccentric), std::vector<int>(eccentric));
        EXPECT_FALSE(enabled(d, 5506)) << "proportional resizing leaves the width alone";
        EXPECT_EQ(d.text(kSqShape), "Drop") << "no eccentric shape used yet: the first";
        // Leaf is chosen instead of the default Drop, so its return after two more switches proves
        // that the choice was remembered.
        ASSERT_TRUE(d.select(kSqShape, std::string("Leaf")));
        ASSERT_TRUE(d.select(kSqType, std::string("Standard")));
        EXPECT_EQ(d.text(kSqShape), "Star");
        EXPECT_EQ(enabledOf(d, standard), std::vector<int>(standard));
        ASSERT_TRUE(d.select(kSqType, std::string("Eccentric")));
        EXPECT_EQ(d.text(kSqShape), "Leaf");
        EXPECT_EQ(page->getRememberedSequinType(), 1);
        d.click(IDOK);
    });
    EXPECT_EQ(out(gSequinType), std::vector<std::string>{"Eccentric"});
    EXPECT_EQ(out(gSequinShape), std::vector<std::string>{"Leaf"});
    // The memory lasts beyond the sheet: the next switch brings "Star" back.
    settings.empty();
    // This segment mentions only the eccentric Leaf. Without a memory outside the sheet the switch
    // to standard would give the first shape, Circle.
    settings.add(make(gSequinType, 1));
    settings.add(new PChoiceStringData(&gSequinShape, "Leaf", &gSequinShapeManager));
    sheet([&](ModalDialog& d) {
        goTo<PSSequinPage>(d, "Sequin");
        ASSERT_TRUE(d.select(kSqType, std::string("Standard")));
        EXPECT_EQ(d.text(kSqShape), "Star");
        d.click(IDCANCEL);
    });
    // The shape manager is global, so shapes left in it would be seen by later tests.
    gSequinShapeManager.clear();
}

// The cases together give the rule: the first heading, 5531, needs a pattern or the fitting value
// 3, and the second, 5532, needs a second sequin as well. Fitting value 1 adds nothing, so without
// a pattern it shows neither, even with a second sequin.
TEST_F(PagesTest, TheSequinHeadingsFollowTheFittingAndThePattern) {
    struct Case {
        const char* what;
        int fit;  // -1: no fitting setting
        bool pattern, second;
        std::vector<int> visible;
    };
    const Case cases[] = {
        {"neither fitting nor pattern", -1, false, true, {}},
        {"a pattern alone", -1, true, true, {5531, 5532}},
        {"the alternating fit with a second sequin", 3, false, true, {5531, 5532}},
        {"the alternating fit without one", 3, false, false, {5531}},
        {"another fit", 1, false, true, {}},
        {"another fit with a pattern", 1, true, false, {5531}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        // The size is present in each case, so the page has a setting that doesn't depend on the
        // case.
        settings.add(make(gSequinSize, 3));
        if (c.fit >= 0) settings.add(make(gSequinFitToLineType, c.fit));
        if (c.pattern) settings.add(named(gSequinPattern, "Plain"));
        // The second sequin is made known by its spacing alone.
        if (c.second) settings.add(make(gSequin2Spacing, 2));
        sheet([&](ModalDialog& d) {
            goTo<PSSequinPage>(d, "Sequin");
            EXPECT_EQ(visibleOf(d, {5531, 5532}), c.visible);
            d.click(IDCANCEL);
        });
    }
}

TEST_F(PagesTest, TheReturnRunTypeAloneDoesNotKeepTheSequinPage) {
    settings.add(make(gSequinReturnRunType, 2));
    settings.add(make(gStitchSequinSize, 3));  // another page, so the sheet opens
    sheet([&](ModalDialog& d) {
        const std::vector<std::string> shown = titles(d);
        // Only the page's absence is checked; the sheet itself still opens for the other setting.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "Sequin"), shown.end());
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, InStyleModeEverySequinSwitchFollowsItsIncludeBox) {
    // Style 3 with north drop, fit to box and fixed spacing all ticked. Outside style mode north
    // drop would disable the consecutive switch, so finding that switch enabled below shows that
    // the rules are not applied here.
    addSequinSegment(settings, 3, 1, 1, 1);
    settings.add(make(gSequinIsProportionalResize, 1));
    style.add(make(gSequinOldMachine, 1));
    // The value is 0 on purpose: a switch is enabled because the style contains its setting, not
    // because the setting is on.
    style.add(make(gSequinIsForceConsecutiveDrop, 0));
    sheet(
        [&](ModalDialog& d) {
            goTo<PSSequinPage>(d, "Sequin");
            // In the style: north drop and consecutive drops; the style rules do not run.
            EXPECT_EQ(enabledOf(d, {kSqNorthDrop, kSqConsecutive, kSqAverage, kSqReturnRun, kSqEnableTie, 5509}),
                      (std::vector<int>{kSqNorthDrop, kSqConsecutive}));
            // Average is in the segment but not in the style, so its include box starts unticked
            // and this click adds it.
            d.click(kSqAverageInclude);
            EXPECT_TRUE(enabled(d, kSqAverage));
            // 5472 is north drop's include box; it starts ticked, since the style has the setting.
            d.click(5472);
            EXPECT_FALSE(enabled(d, kSqNorthDrop));
            d.click(IDCANCEL);
        },
        0, 1);
}

}  // namespace

namespace {

// The style bag stays empty, so the include box 7481 starts unticked and the switch 7482 disabled.
// The trailing arguments 0, 1 open the sheet in style mode.
TEST_F(PagesTest, TheRhinestonePlaceStopFollowsItsIncludeBoxInStyleMode) {
    settings.add(make(gRhinestonePlaceStop, 1));
    settings.add(make(gRhinestoneSize, 3));
    sheet(
        [&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, "Rhinestone"), nullptr);
            EXPECT_FALSE(enabled(d, 7482)) << "not in the style";
            d.click(7481);
            EXPECT_TRUE(enabled(d, 7482));
            d.click(7482);
            d.click(IDOK);
        },
        0, 1);
    // Just the number of written settings is checked: one, now that the setting is included.
    EXPECT_EQ(out(gRhinestonePlaceStop).size(), 1u);
}

}  // namespace
