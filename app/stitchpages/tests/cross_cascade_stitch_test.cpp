// The cross-stitch, cascade fill, stitch segment and E-stitch pages in the
// real sheet: the cascade rule over style, drop stitch and random style, the
// hidden rows of absent settings, the second sequin's frame and the pattern
// switch (a pasted style's too), and the E-stitch page that never shows.
#include "stitchpages/TablePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include <algorithm>

using namespace pagestest;

namespace {

void addCascade(PSetBag& bag, int style, int drop, int random) {
    bag.add(make(gCascadeFillStyle, style));
    bag.add(make(gCascadeFillDropStitch, drop));
    bag.add(make(gCascadeFillRandomStyle, random));
    for (const PLabel* l :
         LabelList{&gCascadeFillMinStitchLength, &gCascadeFillMinChordGapDist, &gCascadeFillBeanRepeat,
                   &gCascadeFillRepeat, &gCascadeFillRepeatOffset, &gCascadeFillRepeatSwing,
                   &gCascadeFillStitchLengthRandomRange, &gCascadeFillSpacingRandomRange})
        bag.add(make(*l, 0));
}

TEST_F(PagesTest, TheCascadeRuleEnablesTheRowsOfStyleDropStitchAndRandomStyle) {
    struct Case {
        int style, drop, random;
        // repeat, bean repeat, min length, chord gap, random style, length range, spacing range
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {0, 0, 3, {2064, 2071, 2073, 2075}},
        {0, 1, 1, {2064, 2057, 2059, 2071, 2073}},
        {0, 0, 2, {2064, 2071, 2075}},
        {0, 0, 0, {2064, 2071}},
        {1, 1, 3, {2057, 2059}},
        {1, 0, 3, {}},
        {2, 1, 0, {25555, 2057, 2059}},
        {3, 1, 0, {}},  // whatever the drop stitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.drop << " " << c.random);
        settings.empty();
        addCascade(settings, c.style, c.drop, c.random);
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Cascade Fill");
            EXPECT_EQ(enabledOf(d, {2064, 25555, 2057, 2059, 2071, 2073, 2075}), c.enabled);
            // Each edit's caption (and picture) shares its state.
            EXPECT_EQ(enabled(d, 2056), enabled(d, 2057));
            EXPECT_EQ(enabled(d, 2062), enabled(d, 2057));
            EXPECT_EQ(enabled(d, 2061), enabled(d, 2059));
            d.click(IDCANCEL);
        });
    }
    // Choosing another style on the page runs the rule again; the choice
    // comes back in the output.
    settings.empty();
    addCascade(settings, 1, 0, 3);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Cascade Fill");
        EXPECT_FALSE(enabled(d, 2073));
        ASSERT_TRUE(d.select(2051, 0));
        EXPECT_EQ(enabledOf(d, {2064, 2071, 2073, 2075}), (std::vector<int>{2064, 2071, 2073, 2075}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gCascadeFillStyle), std::vector<std::string>{"Single"});
}

TEST_F(PagesTest, AbsentSettingsHideTheirRowsAndTheSecondSequin) {
    // No minimum stitch length: its caption and picture go with it.
    settings.add(make(gCascadeFillStyle, 0));
    settings.add(make(gCascadeFillDropStitch, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Cascade Fill");
        EXPECT_TRUE(visibleOf(d, {2057, 2056, 2062}).empty());
        d.click(IDCANCEL);
    });
    // A stitch segment with one sequin: no "Sequin 2" frame or captions.
    settings.empty();
    settings.add(make(gStitchSequinSize, 3));
    settings.add(make(gStitchSequinHoleSize, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Stitch Segment");
        EXPECT_TRUE(visibleOf(d, {1001, 5600, 5601, 5602, 5603}).empty());
        EXPECT_EQ(visibleOf(d, {5451, 5500}), (std::vector<int>{5451, 5500}));
        d.click(IDCANCEL);
    });
    settings.add(make(gStitchSequin2Size, 4));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Stitch Segment");
        EXPECT_EQ(visibleOf(d, {1001, 5464, 5600}), (std::vector<int>{1001, 5464, 5600}));
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, ThePatternComboFollowsUseSequinPattern) {
    settings.add(make(gStitchSequinIsUsePattern, 1));
    settings.add(make(gStitchSequinSize, 3));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Stitch Segment");
        EXPECT_EQ(enabledOf(d, {5604, 5605}), (std::vector<int>{5604, 5605}));
        d.click(5607);
        EXPECT_TRUE(enabledOf(d, {5604, 5605}).empty());
        d.click(IDOK);
    });
    EXPECT_EQ(out(gStitchSequinIsUsePattern), std::vector<std::string>{"No"});
    // Segments that differ leave the box indeterminate, which is not ticked.
    settings.empty();
    settings.add(make(gStitchSequinIsUsePattern, 1));
    settings.add(make(gStitchSequinIsUsePattern, 0));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Stitch Segment");
        EXPECT_TRUE(enabledOf(d, {5604, 5605}).empty());
        d.click(IDCANCEL);
    });
}

// A pasted style brings its use-pattern choice with its sizes, and the
// pattern combo follows it at once.
TEST_F(PagesTest, APastedStyleBringsInTheUsePatternChoice) {
    settings.add(make(gStitchSequinIsUsePattern, 0));
    settings.add(make(gStitchSequinSize, 3));
    PSetBag pasted;
    pasted.add(make(gStitchSequinIsUsePattern, 1));
    pasted.add(make(gStitchSequinSize, 5));
    settingsSheetSeams().formatClipboardBag = [&] { return pasted; };
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Stitch Segment");
        EXPECT_TRUE(enabledOf(d, {5604, 5605}).empty());
        d.click(IDHELP);
        EXPECT_EQ(d.check(5607), BST_CHECKED);
        EXPECT_EQ(enabledOf(d, {5604, 5605}), (std::vector<int>{5604, 5605}));
        d.click(IDOK);
    });
    settingsSheetSeams().formatClipboardBag = nullptr;
    EXPECT_EQ(out(gStitchSequinIsUsePattern), std::vector<std::string>{"Yes"});
    EXPECT_EQ(out(gStitchSequinSize), std::vector<std::string>{"5"});
}

TEST_F(PagesTest, CrossStitchShowsItsRowsAndTheEStitchPageNeverShows) {
    settings.add(make(gGridSpacing, 2.5));
    settings.add(make(gStartCorner, 2));
    settings.add(make(gSnapOption, 1));
    settings.add(make(gStitchSequinSize, 3));  // a second page, for the list of titles
    sheet([&](ModalDialog& d) {
        const std::vector<std::string> shown = titles(d);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Cross-stitch"), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "E-Stitch"), shown.end());
        goTo<PSPage>(d, "Cross-stitch");
        EXPECT_EQ(visibleOf(d, {4782, 4786, 4799, 4788, 4790}), (std::vector<int>{4782, 4786, 4799}));
        ASSERT_TRUE(d.select(4786, std::string("Bottom Right")));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gStartCorner), std::vector<std::string>{"Bottom Right"});
}

}  // namespace
