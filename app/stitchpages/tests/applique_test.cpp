// The applique page in the real sheet: the three pass switches, the stops
// (choice 2 writes a frame-out distance of 0 and locks its edit), the
// tack-down and border types, style mode's include boxes and a read-only
// sheet.
#include "stitchpages/TablePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/tamsic.h"

using namespace pagestest;

namespace {

// Every applique setting, the passes switched on, with the given types and stops.
void addApplique(PSetBag& bag, int tackType, int borderType, int runStop = 0, int tackStop = 0) {
    for (const PLabel* l : LabelList{&gAppliqueRun, &gNoTackDown, &gApplique}) bag.add(make(*l, 1));
    bag.add(make(gAppliqueRunStopType, runStop));
    bag.add(make(gAppliqueTackDownStopType, tackStop));
    bag.add(make(gAppliqueTackDownType, tackType));
    bag.add(make(gAppliqueType, borderType));
    bag.add(make(gAppliquePattern, 0));
    bag.add(make(gAppliqueCornerType, 0));
    for (const PLabel* l :
         LabelList{&gLengthOfRunStc, &gAppliqueRunOffset, &gAppliqueFrameOutDistance, &gAppliqueTackDownStcLen,
                   &gAppliqueTackDownOffset, &gTackDownInset, &gAppliqueTackDownWidth, &gAppliqueTackDownDensity,
                   &gAppliqueTackDownRepeats, &gTackDownECenterLengthPercentage, &gAppliqueTackDownFrameOutDistance,
                   &gAppliqueStcLen, &gInsetPercentage, &gAppliqueOffset, &gNewSteilDensity, &gNewSteilWidth,
                   &gAppliqueRepeats, &gAppliqueECenterLengthPercentage})
        bag.add(make(*l, 2.5));
}

#define RUN_CONTROLS 5265, 1000, 5269, 5280
#define TACK_CONTROLS 1004, 5270, 1003, 5278, 5275, 5293, 5291, 5292, 5277, 5307
#define BORDER_CONTROLS 1007, 5289, 1015, 5298, 5302, 5273, 5279, 5283, 1002, 5308

TEST_F(PagesTest, TheTypesEnableTheirTackDownAndBorderControls) {
    struct Case {
        int tackType, borderType;
        std::vector<int> tack;    // inside, density, width, offset, center length
        std::vector<int> border;  // pattern, offset, density, width, corners, inside, center length
    };
    const Case cases[] = {
        {0, 0, {5275}, {5273, 5279, 1002, 5298}},
        {1, 1, {5293, 5291, 5292}, {5273, 5279, 5298, 5308}},
        {2, 2, {5293, 5291, 5292, 5307}, {1015, 5302, 5298}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tackType << " " << c.borderType);
        settings.empty();
        addApplique(settings, c.tackType, c.borderType);
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Applique");
            EXPECT_EQ(enabledOf(d, {5293, 5291, 5292, 5275, 5307}), c.tack);
            EXPECT_EQ(enabledOf(d, {1015, 5302, 5273, 5279, 1002, 5298, 5308}), c.border);
            d.click(IDCANCEL);
        });
    }
    // Choosing a type on the page runs its rule; the choice is handed back.
    settings.empty();
    addApplique(settings, 0, 0);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Applique");
        ASSERT_TRUE(d.select(1007, 2));
        EXPECT_EQ(enabledOf(d, {1015, 5302, 5273, 5279, 1002, 5298, 5308}), (std::vector<int>{1015, 5302, 5298}));
        ASSERT_TRUE(d.select(1004, 2));
        EXPECT_EQ(enabledOf(d, {5293, 5291, 5292, 5275, 5307}), (std::vector<int>{5293, 5291, 5292, 5307}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gAppliqueType), std::vector<std::string>{"Programmed Run"});
    EXPECT_EQ(out(gAppliqueTackDownType), std::vector<std::string>{"E-Stitch"});
}

TEST_F(PagesTest, AStopWithoutFrameOutWritesZeroAndLocksTheDistance) {
    struct Case {
        int stop;
        int edit;
        PEditLabel* label;
    };
    for (const Case& c :
         {Case{1000, 5280, &gAppliqueFrameOutDistance}, Case{1003, 5278, &gAppliqueTackDownFrameOutDistance}}) {
        const int stop = c.stop;
        const int edit = c.edit;
        SCOPED_TRACE(stop);
        settings.empty();
        addApplique(settings, 0, 0);
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Applique");
            EXPECT_TRUE(enabled(d, edit));
            EXPECT_EQ(d.text(edit), "2.5");
            ASSERT_TRUE(d.select(stop, 2));
            EXPECT_FALSE(enabled(d, edit));
            EXPECT_EQ(d.text(edit), "0");
            // Another stop gives the edit back with the distance left at 0.
            ASSERT_TRUE(d.select(stop, 1));
            EXPECT_TRUE(enabled(d, edit));
            EXPECT_EQ(d.text(edit), "0");
            ASSERT_TRUE(d.select(stop, 2));
            d.click(IDOK);
        });
        EXPECT_EQ(out(*c.label), std::vector<std::string>{"0"});
    }
    // Opened on a stop of choice 2, the edit is locked from the start.
    settings.empty();
    addApplique(settings, 0, 0, 2);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Applique");
        EXPECT_FALSE(enabled(d, 5280));
        EXPECT_EQ(d.text(5280), "0");
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, ASwitchedOffPassDisablesItsControlsWhateverItsChoices) {
    settings.add(make(gApplique, 0));
    settings.add(make(gAppliqueRun, 1));
    settings.add(make(gAppliqueRun, 0));  // segments that differ: indeterminate, not on
    addApplique(style, 0, 2);             // the other settings, taken below
    for (PSetting* s : style.getSettings())
        if (*s->getLabel() != gApplique && *s->getLabel() != gAppliqueRun && *s->getLabel() != gNoTackDown)
            settings.add(s->copy());
    settings.add(make(gNoTackDown, 1));
    style.empty();
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Applique");
        EXPECT_EQ(d.check(5256), BST_INDETERMINATE);
        EXPECT_TRUE(enabledOf(d, {RUN_CONTROLS}).empty());
        EXPECT_TRUE(enabledOf(d, {BORDER_CONTROLS}).empty());
        // The border switched on: its type rule runs again.
        d.click(5257);
        EXPECT_EQ(enabledOf(d, {BORDER_CONTROLS}), (std::vector<int>{1007, 5289, 1015, 5298, 5302, 5283}));
        d.click(5257);
        EXPECT_TRUE(enabledOf(d, {BORDER_CONTROLS}).empty());
        // A switched-off pass keeps its choices from changing anything.
        d.click(5255);
        EXPECT_TRUE(enabledOf(d, {TACK_CONTROLS}).empty());
        d.click(IDOK);
    });
    EXPECT_EQ(out(gApplique), std::vector<std::string>{"No"});
    EXPECT_EQ(out(gNoTackDown), std::vector<std::string>{"No"});
    EXPECT_TRUE(out(gAppliqueRun).empty()) << "an indeterminate switch is left to each segment";
}

TEST_F(PagesTest, StyleSwitchesFollowTheirIncludeBoxesAndReadOnlyChangesNothing) {
    addApplique(settings, 0, 0, 2);
    addApplique(style, 0, 0, 2);
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Applique");
            // A style edits every control whatever its choices.
            EXPECT_EQ(enabledOf(d, {5280, 5302, 1015}), (std::vector<int>{5280, 5302, 1015}));
            const bool before = enabled(d, 5256);
            d.click(5263);
            EXPECT_NE(enabled(d, 5256), before);
            d.click(5263);
            EXPECT_EQ(enabled(d, 5256), before);
            d.click(IDCANCEL);
        },
        0, 1);
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Applique");
            EXPECT_TRUE(enabledOf(d, {5256, 5255, 5257, RUN_CONTROLS, TACK_CONTROLS, BORDER_CONTROLS}).empty());
            d.click(IDCANCEL);
        },
        1);
}

TEST_F(PagesTest, TheAppliquePageIsKeptForAnyOfItsSettings) {
    settings.add(make(gNewSteilWidth, 1.5));
    settings.add(make(gStitchSequinSize, 3));  // a second page
    sheet([&](ModalDialog& d) {
        EXPECT_NE(goTo<PSPage>(d, "Applique"), nullptr);
        EXPECT_EQ(visibleOf(d, {5279, 5274, 5257, 5289}), (std::vector<int>{5279, 5274}));
        d.click(IDCANCEL);
    });
    settings.empty();
    settings.add(make(gStitchSequinSize, 3));
    sheet([&](ModalDialog& d) {
        EXPECT_EQ(goTo<PSPage>(d, "Applique"), nullptr);
        d.click(IDCANCEL);
    });
}

}  // namespace
