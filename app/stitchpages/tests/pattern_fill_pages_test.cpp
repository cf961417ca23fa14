// The programmed, wave, carved tile and fractal fill pages in the real sheet:
// the programmed page's title and pattern caption by what the sheet edits,
// its include boxes, the wave profile, and the carved tile's transformation
// that carving types 1 and 2 put aside and another type gives back.
#include "ivrane/PatternFiles.h"
#include "stitchpages/PSCarvePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace pagestest;

namespace {

// Drives the fill pages through the property sheet and checks which controls they enable, show or
// check, and what they give back. A test first fills the fixture's settings, and the style bag
// where it runs in style mode, since the sheet is built from them. It then passes sheet() a
// callback that goes to a page by its title, works controls by their ids and ends with OK or
// Cancel. Where OK was pressed, the values that went back are read per label with out() after
// sheet() returns, as text.
enum : int {
    kCvNone = 4957,
    kCvScale = 4958,
    kCvRotation = 4959,
    kCvShearX = 4960,
    kCvShearY = 4961,
    kCvCarveType = 4981,
    kCvOffset = 4979,
};

bool listed(const std::vector<std::string>& titles, const std::string& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

TEST_F(PagesTest, TheProgrammedPageIsTitledByWhetherItEditsARun) {
    struct Case {
        const char* what;
        bool run;
        int styleMode;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {"a run segment", true, 0, "Programmed", "Programmed Run pattern"},
        {"a fill segment", false, 0, "Programmed Fill", "Programmed Fill pattern"},
        {"a style with a run style", true, 1, "Programmed Fill", "Programmed Fill pattern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bag outlives each round, so it is emptied first; otherwise the run style of the
        // first case would still be there in the fill case and turn it into a run.
        settings.empty();
        settings.add(make(gProgFillPatStitchLength, 2));
        settings.add(named(gProgrammedPattern, "Plain"));
        // The first and third cases both hold a run style and differ only in style mode, which
        // shows that a run style alone does not give the run title.
        if (c.run) settings.add(make(gRunStyle, 3));
        sheet(
            [&](ModalDialog& d) {
                const std::vector<std::string> shown = titles(d);
                EXPECT_TRUE(listed(shown, c.title));
                // The other title must be absent too. Whole titles are compared, so "Programmed
                // Fill" in the list does not count as "Programmed".
                EXPECT_FALSE(listed(shown, c.run && !c.styleMode ? "Programmed Fill" : "Programmed"));
                ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
                // The run caption is the program's own string: the walk through
                // the program reads it.
                if (!c.run || c.styleMode) {
                    EXPECT_EQ(d.text(5206), c.caption);
                }
                d.click(IDCANCEL);
            },
            0, c.styleMode);
    }
}

TEST_F(PagesTest, TheProgrammedSwitchesFollowTheirIncludeBoxesInStyleMode) {
    // The settings hold all three switches, while the style holds just one of them; the difference
    // decides which switches start enabled.
    for (const PLabel* l : LabelList{&gProgFillPatFitBox, &gIsMatchFirstStitch, &gReverseProPattern})
        settings.add(make(*l, 1));
    style.add(make(gIsMatchFirstStitch, 1));
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Programmed Fill");
            EXPECT_EQ(enabledOf(d, {5209, 5219, 5222}), std::vector<int>{5219});
            // Each click flips an include box: 5219, enabled at first because the style includes
            // it, goes off, and 5209 and 5222 come on.
            for (int include : {5210, 5218, 5221}) d.click(include);
            EXPECT_EQ(enabledOf(d, {5209, 5219, 5222}), (std::vector<int>{5209, 5222}));
            d.click(IDOK);
        },
        0, 1);
    // Only what the style now includes goes back.
    EXPECT_TRUE(out(gIsMatchFirstStitch).empty());
    EXPECT_EQ(out(gReverseProPattern).size(), 1u);
}

TEST_F(PagesTest, TheWaveProfileChosenIsStoredByItsText) {
    settings.add(make(gWaveStcLengthProfile, 0));
    settings.add(make(gWaveNumber, 3));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Wave");
        ASSERT_TRUE(d.select(5407, std::string("Peak")));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gWaveStcLengthProfile), std::vector<std::string>{"Peak"});
}

// A carved tile segment with every setting, the transformation and carving
// type given.
void addCarvedTile(PSetBag& bag, int transform, int carveType) {
    bag.add(named(gCarveTilePattern, "Tile A"));
    // These all get the value 1, so no transformation lacks its own setting and the page has no
    // reason to fall back to none.
    for (const PLabel* l : LabelList{&gCarveWGap, &gCarveHGap, &gCarveOffset, &gCarveXScale, &gCarveYScale,
                                     &gCarveAngle, &gCarveHorShear, &gCarveVerShear})
        bag.add(make(*l, 1));
    bag.add(make(gTransformType, transform));
    bag.add(make(gIsCarvable, 1));
    bag.add(make(gCarveType, carveType));
}

TEST_F(PagesTest, CarvingTypesOneAndTwoPutTheRotationAsideAndAnotherTypeGivesItBack) {
    // Transformation 2 is the rotation and carving type 0 leaves it in force, so the page opens
    // with the rotation button checked.
    addCarvedTile(settings, 2, 0);
    sheet([&](ModalDialog& d) {
        auto* page = goTo<PSCarvePage>(d, "Carved Tile pattern");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(d.check(kCvRotation), BST_CHECKED);
        // The answer keeps the order of the ids asked for, which is why 4968 stands before 4967 in
        // the expected list.
        EXPECT_EQ(enabledOf(d, {4964, 4968, 4970, 4967}), (std::vector<int>{4968, 4967}));
        ASSERT_TRUE(d.select(kCvCarveType, std::string("Carved Region")));  // type 1
        EXPECT_EQ(d.check(kCvNone), BST_CHECKED);
        for (int b : {kCvRotation, kCvShearX, kCvShearY}) {
            EXPECT_FALSE(enabled(d, b)) << b;
            EXPECT_NE(d.check(b), BST_CHECKED) << b;
        }
        // Type 1 still leaves the offset usable while the other controls asked about go grey; type
        // 2 below disables the offset as well.
        EXPECT_EQ(enabledOf(d, {4953, 4955, 4968, kCvOffset}), std::vector<int>{kCvOffset});
        EXPECT_EQ(page->getSavedTransform(), 2);
        ASSERT_TRUE(d.select(kCvCarveType, std::string("Carved Line")));  // type 2
        EXPECT_FALSE(enabled(d, kCvOffset));
        // The button checked at this point is none, so saving again on the step from type 1 to
        // type 2 would overwrite the 2 and lose the rotation.
        EXPECT_EQ(page->getSavedTransform(), 2) << "still the user's rotation, not the none forced on it";
        ASSERT_TRUE(d.select(kCvCarveType, std::string("Relief")));
        EXPECT_EQ(d.check(kCvRotation), BST_CHECKED);
        EXPECT_NE(d.check(kCvNone), BST_CHECKED);
        EXPECT_EQ(enabledOf(d, {kCvRotation, kCvShearY, 4953, kCvOffset, 4967, 4968, 4964}),
                  (std::vector<int>{kCvRotation, kCvShearY, 4953, kCvOffset, 4967, 4968}));
        // Once given back, the saved value returns to -1, meaning nothing is put aside.
        EXPECT_EQ(page->getSavedTransform(), -1);
        d.click(IDOK);
    });
    // The rotation goes back although none was checked for part of the time, because the type was
    // changed again before OK.
    EXPECT_EQ(out(gTransformType), std::vector<std::string>{"Rotation"});
    EXPECT_EQ(out(gCarveType), std::vector<std::string>{"Relief"});
}

TEST_F(PagesTest, AGivenBackScaleChecksItsOwnButton) {
    // The sheet opens with type 1 already set, so this covers the set-up as well as the later
    // change of type.
    addCarvedTile(settings, 1, 1);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Carved Tile pattern");
        EXPECT_EQ(d.check(kCvScale), BST_CHECKED) << "scale stands under carving type 1";
        ASSERT_TRUE(d.select(kCvCarveType, std::string("Standard")));
        EXPECT_EQ(d.check(kCvScale), BST_CHECKED);
        EXPECT_EQ(enabledOf(d, {4964, 4966}), (std::vector<int>{4964, 4966}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gTransformType), std::vector<std::string>{"Scale"});
}

TEST_F(PagesTest, ATransformationWithoutItsSettingFallsBackToNone) {
    settings.add(named(gCarveTilePattern, "Tile A"));
    settings.add(make(gTransformType, 4));  // shear in y, but no shear setting
    settings.add(make(gCarveAngle, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Carved Tile pattern");
        EXPECT_EQ(d.check(kCvNone), BST_CHECKED);
        // The angle setting is present, so rotation can still be chosen after the fallback, and
        // choosing it enables 4967 and 4968.
        d.click(kCvRotation);
        EXPECT_EQ(enabledOf(d, {4967, 4968}), (std::vector<int>{4967, 4968}));
        d.click(IDCANCEL);
    });
    // Shear in y with its setting: the set-up enables its caption and edit.
    settings.add(make(gCarveVerShear, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Carved Tile pattern");
        // 4968 stays disabled although the angle setting is there, since it follows the chosen
        // transformation, now the shear.
        EXPECT_EQ(enabledOf(d, {4971, 4972, 4968}), (std::vector<int>{4971, 4972}));
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, CarvingWithoutATilePatternHidesTheTransformationAndSpacing) {
    settings.add(make(gIsCarvable, 1));
    settings.add(make(gTransformType, 0));
    settings.add(make(gCarveWGap, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Carved Tile pattern");
        // The transformation and gap settings are in the bag, yet their controls stay hidden
        // without a pattern; of the five asked about just 4993 shows.
        EXPECT_EQ(visibleOf(d, {4992, 4990, kCvNone, 4962, 4993}), std::vector<int>{4993});
        d.click(IDCANCEL);
    });
}

// The texts of a combo box of the running sheet, in order.
std::vector<std::string> comboTexts(ModalDialog& d, int id) {
    std::vector<std::string> texts;
    const HWND combo = d.item(id);
    // On failure the count is CB_ERR, which is -1; the loop then does not run and the list comes
    // back empty.
    const auto n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT is given no buffer size, so a list text must fit in 127 characters and its
        // closing null.
        char text[128] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// A design's pattern setting holds only the pattern's name: the page lists
// (sorted) the names its library holds now, and the one the segment names though the
// library lacks it; a name chosen there is what goes back.
TEST_F(PagesTest, ThePatternListsOfferTheLibrariesNames) {
    registerIvranePatternLoaders();
    PCarveTile diamond, brick;
    diamond.init("Diamond", 4, 4, {});
    brick.init("Brick", 6, 3, {});
    // Diamond goes in before Brick, so the expected order Brick, Diamond can come only from
    // sorting, not from the order of adding.
    gTileVecPatManager.add(diamond);
    gTileVecPatManager.add(brick);
    PProgrammedPattern wave, zigzag;
    wave.rename("Wave");
    zigzag.rename("Zigzag");
    addProgrammedPattern(gProgrammedPatManager, wave);
    addProgrammedPattern(gProgrammedPatManager, zigzag);
    struct Case {
        const PLabel* label;
        const char* page;
        int combo;
        const char* held;
        std::vector<std::string> listed;
        const char* chosen;
    };
    // "Gone" is in no library but is held by the segment, so it is listed with the other two;
    // choosing "Diamond" then replaces it.
    const Case cases[] = {
        {&gCarveTilePattern, "Carved Tile pattern", 4951, "Diamond", {"Brick", "Diamond"}, "Brick"},
        {&gCarveTilePattern, "Carved Tile pattern", 4951, "Gone", {"Brick", "Diamond", "Gone"}, "Diamond"},
        {&gProgrammedPattern, "Programmed Fill", 5207, "Wave", {"Wave", "Zigzag"}, "Zigzag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        settings.empty();
        settings.add(new PSetting(c.label, PString(c.held)));
        // The label decides which further settings are added, so that the sheet has the page the
        // case goes to.
        if (c.label == &gCarveTilePattern) {
            settings.add(make(gCarveWGap, 1));
            settings.add(make(gIsCarvable, 1));
        } else {
            settings.add(make(gProgFillPatStitchLength, 2));
        }
        sheet([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.page), nullptr);
            EXPECT_EQ(comboTexts(d, c.combo), c.listed);
            ASSERT_TRUE(d.select(c.combo, std::string(c.chosen)));
            d.click(IDOK);
        });
        EXPECT_EQ(out(*c.label), std::vector<std::string>{c.chosen});
    }
}

}  // namespace
