// The satin and fur stitch pages with their effects pages in the real sheet:
// rules by pattern type and special pattern, the short-stitch defaults a
// chosen style writes, the contour switch of the satin effects page, the fur
// stitch type and its zig-zags.
#include "stitchpages/ShortStitch.h"
#include "stitchpages/tests/PagesFixture.h"

using namespace pagestest;

namespace {

// The percentages start at 11 and the spacing at 7, values that none of the expected defaults
// share, so a label that still holds its start value was not written. Style 3 shows this for the
// spacing and both sampled percentages, and style 0 changes the spacing to 0 but leaves those
// percentages at 11.
TEST_F(PagesTest, AShortStitchStyleChosenOnThePageWritesItsDefaultsOncePerLabel) {
    struct Case {
        int style;
        const char* minSpacing;
        const char* first;  // P1S1
        const char* last;   // P5S5
    };
    const Case cases[] = {
        {1, "50", "95", "80"},  // table A
        {2, "70", "85", "70"},  // table B
        {0, "0", "11", "11"},   // the spacing only
        {3, "7", "11", "11"},   // nothing
        {4, "50", "85", "70"},  // table B
    };
    // Both pages run the same cases with the same results, because the fur page writes its
    // defaults to the same spacing and percentage labels as the satin page.
    for (const PLabel* page : {static_cast<const PLabel*>(&gTatamiShortStitchStyle),
                               static_cast<const PLabel*>(&gDogstitchShortStitchStyle)}) {
        const bool satin = page == &gTatamiShortStitchStyle;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (satin ? "satin " : "fur ") << c.style);
            settings.empty();
            // The start value 5 is not among the styles in the cases, so the first selection below
            // is a change in every one of them.
            settings.add(make(*page, 5));
            if (!satin) {
                settings.add(make(gDogstitchStitchType, 0));
                settings.add(named(gDogstitchPattern, "Tile A"));
            }
            settings.add(make(gTatamiShortStcMinSpacing, 7));
            for (const PLabel* l : kShortStitchPercentLabels) settings.add(make(*l, 11));
            sheet([&](ModalDialog& d) {
                goTo<PSPage>(d, satin ? "Satin" : "Fur Stitch");
                // The style is chosen twice on purpose. Were the second choice to add its defaults
                // beside the first ones, the size check after the sheet would find two values
                // under a label.
                d.select(5157, c.style);
                d.select(5157, c.style);
                d.click(IDOK);
            });
            EXPECT_EQ(out(gTatamiShortStcMinSpacing), std::vector<std::string>{c.minSpacing});
            EXPECT_EQ(out(gTatamiShortStcP1S1), std::vector<std::string>{c.first});
            EXPECT_EQ(out(gTatamiShortStcP5S5), std::vector<std::string>{c.last});
            // All the percentage labels are checked for a single value here, while the text is
            // compared just for the first and the last.
            for (const PLabel* l : kShortStitchPercentLabels) EXPECT_EQ(out(*l).size(), 1u) << l->getLabel().str();
        }
    }
    // A style sheet writes no defaults.
    settings.empty();
    settings.add(make(gTatamiShortStitchStyle, 5));
    settings.add(make(gTatamiShortStcMinSpacing, 7));
    style.add(make(gTatamiShortStitchStyle, 5));
    // The last argument opens the sheet in style mode, and the 0 before it leaves the sheet
    // editable. Style 1 is chosen because it writes 50 in the segment cases above.
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Satin");
            d.select(5157, 1);
            d.click(IDOK);
        },
        0, 1);
    // The check says only that the default 50 was not written, and leaves open whether the old 7
    // or nothing comes out.
    EXPECT_NE(out(gTatamiShortStcMinSpacing), std::vector<std::string>{"50"});
}

// All the governed settings are present in each case, so a disabled control is the work of the
// rules. The type is looked at first, and the special number of the named pattern matters under
// type 0.
TEST_F(PagesTest, SatinRulesFollowPatternTypeAndSpecialPattern) {
    struct Case {
        const char* what;
        int type;
        const char* pattern;
        std::vector<int> enabled;  // pattern, density, random range, repeat satin, override, swirl compression
    };
    // Under type 0 the repeat box 5174 needs special 0, the random range 5172 needs special 2, and
    // the override 5167 goes with special 1 or 2. Type 3 is tried with Plain, whose special 0
    // would enable 5174 under type 0, yet only 5167 and 5213 are enabled.
    const Case cases[] = {
        {"type 0, special 0: repeat satin, no override", 0, "Plain", {5153, 5155, 5174}},
        {"type 0, special 2: random range and override", 0, "Random", {5153, 5155, 5172, 5167}},
        {"type 0, special 1: override only", 0, "Standard", {5153, 5155, 5167}},
        {"type 2: swirl in place of the pattern", 2, "Tile A", {5167, 5213}},
        {"type 3 as type 2", 3, "Plain", {5167, 5213}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        settings.add(make(gTatamiPatternType, c.type));
        settings.add(named(gTatamiPattern, c.pattern));
        settings.add(make(gTatamiDensity, 4));
        settings.add(make(gTatamiRandomRange, 1));
        settings.add(make(gTatamiRepeatSatin, 0));
        settings.add(make(gTatamiIsStitchLengthOverridden, 0));
        settings.add(make(gSatinSwirlCompression, 1));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Satin");
            EXPECT_EQ(enabledOf(d, {5153, 5155, 5172, 5174, 5167, 5213}), c.enabled);
            d.click(IDCANCEL);
        });
    }
}

// The stitch type set here governs two pages, so each case checks the main page first and then the
// effects page of the same open sheet.
TEST_F(PagesTest, FurRulesFollowPatternAndStitchType) {
    struct Case {
        const char* what;
        int type;
        const char* pattern;
        std::vector<int> enabled;  // pattern, density, random range, repeat satin, override
    };
    // Type 1 keeps the override although its pattern is no longer judged by the type 0 rules, and
    // it gives up the density edit 5155 because the effects page is there.
    const Case cases[] = {
        {"type 0, special 0", 0, "Plain", {5153, 5155, 5174}},
        {"type 0, special 2", 0, "Random", {5153, 5155, 5172, 5167}},
        {"type 1: only the pattern and its override, no density with the effects page", 1, "Tile A", {5153, 5167}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        settings.add(make(gDogstitchStitchType, c.type));
        settings.add(named(gDogstitchPattern, c.pattern));
        settings.add(make(gDogstitchDensity, 4));
        settings.add(make(gDogstitchRandomRange, 1));
        settings.add(make(gDogstitchRepeatSatin, 0));
        settings.add(make(gDogstitchIsStitchLengthOverridden, 0));
        settings.add(make(gDogstitchContourStitchDensity, 1));
        settings.add(make(gDogstitchDensityGraduation, 1));
        settings.add(make(gDogstitchJagged, 0));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Fur Stitch");
            EXPECT_EQ(enabledOf(d, {5153, 5155, 5172, 5174, 5167}), c.enabled);
            goTo<PSPage>(d, "Fur Stitch Effects");
            // The choice itself does not matter. It makes the effects page run its rules before
            // the two controls are read.
            d.select(5351, 0);  // any notification
            // The two controls are opposites: type 1 enables 5362 and disables 5357, and type 0
            // does the reverse.
            const bool contour = c.type == 1;
            EXPECT_EQ(enabled(d, 5362), contour) << "the contour effect";
            EXPECT_EQ(enabled(d, 5357), !contour) << "the density group";
            d.click(IDCANCEL);
        });
    }
}

// As on the fill page, a pattern chosen on the satin or fur page brings its
// own stitch length into the override's edit and ends the override.
TEST_F(PagesTest, ANewSatinOrFurPatternBringsItsOwnStitchLengthAndEndsTheOverride) {
    struct Case {
        const char* title;
        const PLabel* type;
        const PLabel* pattern;
        const PLabel* overridden;
        const PLabel* length;
    };
    // The satin and fur pages use the same control ids but separate labels, so the case carries
    // the labels and the script stays the same.
    const Case cases[] = {
        {"Satin", &gTatamiPatternType, &gTatamiPattern, &gTatamiIsStitchLengthOverridden,
         &gTatamiOverriddenStitchLength},
        {"Fur Stitch", &gDogstitchStitchType, &gDogstitchPattern, &gDogstitchIsStitchLengthOverridden,
         &gDogstitchOverriddenStitchLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        settings.empty();
        settings.add(make(*c.type, 0));
        settings.add(named(*c.pattern, "Random"));
        settings.add(make(*c.overridden, 1));
        // The length 9 differs from the 5 that Tile B brings, so the text of the edit tells which
        // of the two is in force.
        settings.add(make(*c.length, 9));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, c.title);
            // This has to be read before the pattern is changed. It shows that the length is
            // replaced by a new choice and not by setting up the page with a pattern already in
            // it.
            EXPECT_EQ(d.text(5170), "9") << "an overridden length stays at set-up";
            EXPECT_TRUE(enabled(d, 5170));
            d.select(5153, "Tile B");
            EXPECT_EQ(d.text(5170), "5") << "the pattern's own length, whole";
            EXPECT_NE(d.check(5167), BST_CHECKED);
            EXPECT_FALSE(enabled(d, 5170));
            d.click(IDOK);
        });
        EXPECT_EQ(out(*c.length), std::vector<std::string>{"5"});
        // The override went in as 1 and comes out as No, so its end is saved together with the new
        // length.
        EXPECT_EQ(out(*c.overridden), std::vector<std::string>{"No"});
    }
}

TEST_F(PagesTest, FurZigZagRadiosEnableTheNumberOnlyForNumber) {
    settings.add(make(gDogstitchStitchType, 0));
    settings.add(make(gDogstitchPatternType, 0));
    settings.add(make(gDogstitchPatternNumber, 3));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Fur Stitch");
        EXPECT_FALSE(enabled(d, 5181));
        // 6017 is the Number choice, the one that opens the edit 5181. Each later click must also
        // clear the radio chosen before it, which the check calls confirm.
        d.click(6017);
        EXPECT_TRUE(enabled(d, 5181));
        EXPECT_NE(d.check(6016), BST_CHECKED);
        d.click(6018);
        EXPECT_FALSE(enabled(d, 5181));
        EXPECT_NE(d.check(6017), BST_CHECKED);
        // Number is chosen again so that the value written by OK differs from the 0 the segment
        // started with.
        d.click(6017);
        d.click(IDOK);
    });
    EXPECT_EQ(out(gDogstitchPatternType), std::vector<std::string>{"Number"}) << "the page's own choice order";
    // The second argument opens the sheet read-only, and then all three radios are disabled
    // whatever the type is.
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Fur Stitch");
            EXPECT_TRUE(enabledOf(d, {6016, 6017, 6018}).empty()) << "read-only";
            d.click(IDCANCEL);
        },
        1);
}

// The satin page and the pages linked to the satin effects page follow its
// contour switch: each applies its restriction once when it is shown or
// notified next, and lifts it when the switch goes off (a page whose every
// control the restriction disables could not be notified).
TEST_F(PagesTest, TheContourSwitchRestrictsAndReleasesTheLinkedPages) {
    settings.add(make(gTatamiPatternType, 0));
    settings.add(make(gTatamiDensity, 4));
    settings.add(make(gTatamiRepeatBothSides, 0));
    settings.add(make(gIsContourStitch, 0));
    settings.add(make(gContourStitchDensity, 1));
    settings.add(make(gPullCompType, 1));
    settings.add(make(gPercentagePullComp, 10));
    settings.add(make(gPercentagePullCompMax, 1));
    settings.add(make(gIsPullCompSideA, 1));
    settings.add(make(gIsPullCompSideB, 1));
    settings.add(make(gTatamiShortenDistance, 1));
    settings.add(make(gTatamiMiteredDistance, 1));
    settings.add(make(gFillOverlapLines, 2));
    settings.add(make(gQCIsCriticalZone, 0));
    settings.add(make(gQCCriticalZoneDistance, 1));
    struct Linked {
        const char* title;
        // Each page needs its own way of being notified, since the pages share no control that
        // could be clicked on all of them.
        std::function<void(ModalDialog&)> notify;
        int governed;  // a control the restriction disables
    };
    const Linked linked[] = {
        {"Satin", [](ModalDialog& d) { d.click(5220); }, 5155},
        {"Pull comp.", [](ModalDialog& d) { d.click(6020); }, 6001},
        {"Custom Corner",
         [](ModalDialog& d) {
             // This page is notified by moving the focus from one edit to another instead of by a
             // click.
             d.focus(5305);
             d.focus(5302);
         },
         5302},
        {"Quality Control", [](ModalDialog& d) { d.click(5018); }, 5013},
    };
    // One sheet serves all four pages, so every round has to leave the contour switch off again
    // for the next page to start unrestricted.
    sheet([&](ModalDialog& d) {
        for (const Linked& l : linked) {
            SCOPED_TRACE(l.title);
            ASSERT_TRUE(goTo<PSPage>(d, l.title));
            EXPECT_TRUE(enabled(d, l.governed));
            goTo<PSPage>(d, "Satin Path/Column Effects");
            d.click(5359);
            goTo<PSPage>(d, l.title);
            l.notify(d);
            EXPECT_FALSE(enabled(d, l.governed)) << "restricted";
            // A second notification under the same switch must change nothing. It would show a
            // restriction that flips each time it is applied.
            l.notify(d);
            EXPECT_FALSE(enabled(d, l.governed)) << "still restricted";
            goTo<PSPage>(d, "Satin Path/Column Effects");
            d.click(5359);
            goTo<PSPage>(d, l.title);
            l.notify(d);
            EXPECT_TRUE(enabled(d, l.governed)) << "released";
        }
        d.click(IDCANCEL);
    });
}

// The segment starts with contour on, so 5362 is enabled and the jag control 5353 is not. One
// click on 5359 swaps them, and at no point are both enabled.
TEST_F(PagesTest, SatinEffectsContourExcludesTheJagControls) {
    settings.add(make(gIsContourStitch, 1));
    settings.add(make(gContourStitchDensity, 1));
    settings.add(make(gJaggingRange, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Satin Path/Column Effects");
        EXPECT_EQ(enabledOf(d, {5362, 5353}), std::vector<int>{5362});
        d.click(5359);
        EXPECT_EQ(enabledOf(d, {5362, 5353}), std::vector<int>{5353});
        d.click(IDCANCEL);
    });
}

}  // namespace
