// The lettering and complex fill pages in the real sheet: the font kinds and
// their memory, the lettering enable rules and preview, the fill rules by
// pattern type and special pattern, the pattern's own stitch length, the
// connection-end stretch and the return stitches the fill page allows on its
// effects page.
#include "fosmere/EmbFonts.h"
#include "stitchpages/tests/PagesFixture.h"

using namespace pagestest;

namespace {

// Gives the lettering tests two embroidery fonts (added with 1) and two TrueType fonts (added with
// 0). The order matters: Arial is added before Times, and a test expects it as the first TrueType
// font. The lists are global, so what is added here is not tied to the life of one fixture.
class LetteringTest : public PagesTest {
protected:
    LetteringTest() {
        gGTextFontData.addFont("Block", 1);
        gGTextFontData.addFont("Script", 1);
        gGTextFontData.addFont("Arial", 0);
        gGTextFontData.addFont("Times", 0);
        // Block and Script differ on purpose. The enable rules below expect the lock and outline
        // controls for Block and none of them for Script.
        MonoInfo::addFont("Block", 1, "", 1);  // with outlines
        MonoInfo::addFont("Script", 0, "", 0);
    }
    // The label is global, and one test narrows its accepted kinds to 8 or 1. Setting 9, which
    // accepts both kinds, keeps that change from reaching the next test.
    ~LetteringTest() override { gGTextFont.setFontType(9); }
};

TEST_F(LetteringTest, FontKindsSwitchedThereAndBackRestoreTheFontOfEachKind) {
    settings.add(named(gGTextFont, "Script"));
    EXPECT_EQ(sheet([&](ModalDialog& d) {
                  ASSERT_TRUE(goTo<PSPage>(d, "Text"));
                  EXPECT_EQ(d.check(1001), BST_CHECKED);
                  EXPECT_EQ(d.text(1003), "Script");
                  // Each kind keeps its own remembered font. The first switch finds none for
                  // TrueType and takes Arial; after Times is chosen, going to embroidery and back
                  // brings up Script and then Times.
                  d.click(1002);
                  EXPECT_EQ(d.text(1003), "Arial") << "no TrueType font remembered yet: the first";
                  d.select(1003, "Times");
                  d.click(1001);
                  EXPECT_EQ(d.text(1003), "Script") << "the embroidery font chosen before the switch";
                  d.click(1002);
                  EXPECT_EQ(d.text(1003), "Times");
                  d.click(IDOK);
              }),
              0);
    // Only the font showing when OK is pressed is written out; the remembered embroidery font
    // leaves no trace in the result.
    EXPECT_EQ(out(gGTextFont), std::vector<std::string>{"Times"});
}

TEST_F(LetteringTest, TheFontLabelsAcceptedKindsDecideTheRadios) {
    struct Case {
        int accepted;
        int readOnly;
        std::vector<int> visibleRadios, enabledRadios;  // enabled among the visible ones
    };
    // The accepted kinds add up: 8 shows the embroidery radio, 1 the TrueType radio, and 9 = 8 + 1
    // shows both. A radio that stands alone is disabled because there is nothing to choose, and
    // read-only disables both while leaving them visible.
    const Case cases[] = {
        {8, 0, {1001}, {}},
        {1, 0, {1002}, {}},
        {9, 0, {1001, 1002}, {1001, 1002}},
        {9, 1, {1001, 1002}, {}},
    };
    settings.add(named(gGTextFont, "Block"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accepted);
        // The kinds are changed on the label before the sheet is built, so the page meets them
        // when it sets up its radios.
        gGTextFont.setFontType(c.accepted);
        sheet(
            [&](ModalDialog& d) {
                goTo<PSPage>(d, "Text");
                EXPECT_EQ(visibleOf(d, {1001, 1002}), c.visibleRadios);
                std::vector<int> shownAndEnabled;
                // Only radios expected to be visible are asked about, so an empty result for 8 or
                // 1 means that the single radio is shown but disabled.
                for (int id : c.visibleRadios)
                    if (enabled(d, id)) shownAndEnabled.push_back(id);
                EXPECT_EQ(shownAndEnabled, c.enabledRadios);
                d.click(IDCANCEL);
            },
            c.readOnly);
    }
}

TEST_F(LetteringTest, FillLockAndOutlineControlsFollowTheFontAndTheirChoices) {
    struct Case {
        const char* what;
        const char* font;
        int fillType, locks, outlineType;
        std::vector<int> enabled;  // of fill type, fill border, lock length, outline type, colour change
    };
    // Fill border (999) needs a TrueType font with fill type 0. Lock length (1051) goes when locks
    // is 0, and colour change (1068) goes with outline type 1. With Block, locks 0 and outline
    // type 4, only 1056 and 1068 are therefore left. Script has none of the five, although its
    // locks value is 1.
    const Case cases[] = {
        {"TrueType, fill 0: fill border too", "Arial", 0, 1, 3, {1007, 999, 1051}},
        {"TrueType, fill 1: no fill border", "Arial", 1, 1, 3, {1007, 1051}},
        {"embroidery font with outlines, outline type 3", "Block", 0, 1, 3, {1051, 1056, 1068}},
        {"outline type 1: no colour change", "Block", 0, 1, 1, {1051, 1056}},
        {"locks 0", "Block", 0, 0, 4, {1056, 1068}},
        {"embroidery font of type 0, without outlines", "Script", 0, 1, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings belong to the fixture and last through the loop, so each round empties them
        // first. Otherwise the font and values of the previous case would still be there.
        settings.empty();
        settings.add(named(gGTextFont, c.font));
        settings.add(make(gFillType, c.fillType));
        settings.add(make(gBorder, 0));
        settings.add(make(gLocks, c.locks));
        settings.add(make(gTextLockStitchLength, 1));
        settings.add(make(gTextOutlineType, c.outlineType));
        settings.add(make(gTextOutlineIsColourChange, 1));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Text");
            // The result keeps the order in which the ids are asked for, and the vectors are
            // compared in order. The lists in the cases must therefore follow this order, which is
            // not numeric: 1007 comes before 999.
            EXPECT_EQ(enabledOf(d, {1007, 999, 1051, 1056, 1068}), c.enabled);
            d.click(IDCANCEL);
        });
    }
}

TEST_F(LetteringTest, StyleModeHidesThePreviewAndTheCheckBoxesFollowTheirIncludeBoxes) {
    settings.add(named(gGTextFont, "Block"));
    settings.add(make(gIsUniformSewOrder, 1));
    style.add(make(gIsUniformSewOrder, 1));
    // The trailing 0 and 1 open the sheet writable and in style mode.
    sheet(
        [&](ModalDialog& d) {
            goTo<PSPage>(d, "Text");
            EXPECT_FALSE(visible(d, 1084));
            EXPECT_FALSE(visible(d, 1083));
            // The include box's starting state is read and not assumed. The check box must match
            // it first and then its opposite after one click, so both directions are tested
            // whichever comes first.
            const bool included = d.check(1044) == BST_CHECKED;
            EXPECT_EQ(enabled(d, 1041), included);
            d.click(1044);
            EXPECT_EQ(enabled(d, 1041), !included);
            d.click(IDCANCEL);
        },
        0, 1);
}

TEST_F(PagesTest, ComplexFillRulesFollowPatternTypeAndSpecialPattern) {
    struct Case {
        const char* what;
        int type;
        const char* pattern;
        std::vector<int> enabled;  // random range, repeat satin, override, relative grid, stitch angle
    };
    // Random range (4668) appears only for Random, and repeat satin (4800) only for Plain with
    // type 0, the one case without the override (4663). Relative grid (4670) goes for types 2 and
    // 3, the angle (4678) for type 3 alone. Plain is tried with types 0 and 1 to show that the
    // pattern does not decide alone.
    const Case cases[] = {
        {"special 0 with type 0: repeat satin, no random range, no override", 0, "Plain", {4800, 4670, 4678}},
        {"special 1 with type 0: override only", 0, "Standard", {4663, 4670, 4678}},
        {"special 2: random range and override", 0, "Random", {4668, 4663, 4670, 4678}},
        {"type 2: no relative grid", 2, "Tile A", {4663, 4678}},
        {"type 3: neither grid nor angle", 3, "Tile A", {4663}},
        {"type 1 outside style mode: no repeat satin", 1, "Plain", {4663, 4670, 4678}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        settings.add(make(gFillPatternType, c.type));
        settings.add(named(gFillPattern, c.pattern));
        settings.add(make(gFillRandomRange, 1));
        settings.add(make(gComplexRepeatSatin, 0));
        settings.add(make(gIsStitchLengthOverridden, 0));
        settings.add(make(gFillIsRelativeGrid, 0));
        settings.add(make(gFillStitchAngle, 45));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Complex Fills");
            EXPECT_EQ(enabledOf(d, {4668, 4800, 4663, 4670, 4678}), c.enabled);
            d.click(IDCANCEL);
        });
    }
}

TEST_F(PagesTest, ANewFillPatternBringsItsOwnStitchLengthAndEndsTheOverride) {
    settings.add(make(gFillPatternType, 0));
    settings.add(named(gFillPattern, "Tile A"));
    settings.add(make(gIsStitchLengthOverridden, 1));
    // The overridden length of 9 differs from Tile B's own 5, so the text shows which of the two
    // the page is using.
    settings.add(make(gOverriddenStitchLength, 9));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Complex Fills");
        EXPECT_EQ(d.text(4665), "9") << "an overridden length stays at set-up";
        EXPECT_TRUE(enabled(d, 4665));
        // Choosing another pattern has three effects at once: the length goes from 9 to 5, the
        // override is unchecked, and the length field is disabled because it can be edited only
        // under an override.
        d.select(4651, "Tile B");
        EXPECT_EQ(d.text(4665), "5") << "the pattern's own length, whole";
        EXPECT_NE(d.check(4663), BST_CHECKED);
        EXPECT_FALSE(enabled(d, 4665));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gOverriddenStitchLength), std::vector<std::string>{"5"});
    // Results are compared as the setting's text, so a cleared override reads "No" and not 0.
    EXPECT_EQ(out(gIsStitchLengthOverridden), std::vector<std::string>{"No"});
}

TEST_F(PagesTest, TheCustomConnectionEndStretchEnablesOnlyTheCheckedRow) {
    struct Case {
        const char* what;
        int connectionEnd, stretch, readOnly;
        std::vector<int> enabled;  // custom end, None, Percentage, Absolute, percentage X, absolute X
    };
    // Only connection end 4 turns the group on. Stretch 1 then adds the percentage field (4723), 2
    // the absolute field (4721) and 0 neither. With another end even stretch 1 enables nothing,
    // and read-only leaves just the custom end.
    const Case cases[] = {
        {"connection end 4, percentage", 4, 1, 0, {4711, 4714, 4716, 4715, 4723}},
        {"connection end 4, absolute", 4, 2, 0, {4711, 4714, 4716, 4715, 4721}},
        {"connection end 4, none", 4, 0, 0, {4711, 4714, 4716, 4715}},
        {"another connection end", 1, 1, 0, {}},
        {"read-only: the custom end still follows", 4, 1, 1, {4711}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        settings.add(make(gFillConnectionEnd, c.connectionEnd));
        settings.add(new PChoiceStringData(&gCustomConnectionEnd, "", PList<PString>()));
        settings.add(make(gCustomConnectionEndStretchType, c.stretch));
        // The casts to the common base give the braced list a single element type, which the loop
        // needs if the labels are of different classes.
        for (const PLabel* l : {static_cast<const PLabel*>(&gCustomConnectionEndXStretch),
                                static_cast<const PLabel*>(&gCustomConnectionEndXStretchPercent)})
            settings.add(make(*l, 10));
        sheet(
            [&](ModalDialog& d) {
                goTo<PSPage>(d, "Complex Fills");
                EXPECT_EQ(enabledOf(d, {4711, 4714, 4716, 4715, 4723, 4721}), c.enabled);
                d.click(IDCANCEL);
            },
            c.readOnly);
    }
    // The cases above check the state at set-up. This part starts from None and clicks through the
    // radios in one open sheet, to check that the fields also follow a change.
    settings.empty();
    settings.add(make(gFillConnectionEnd, 4));
    settings.add(make(gCustomConnectionEndStretchType, 0));
    settings.add(make(gCustomConnectionEndXStretch, 10));
    settings.add(make(gCustomConnectionEndXStretchPercent, 10));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Complex Fills");
        d.click(4715);
        EXPECT_EQ(enabledOf(d, {4721, 4723}), std::vector<int>{4721}) << "Absolute";
        d.click(4716);
        EXPECT_EQ(enabledOf(d, {4721, 4723}), std::vector<int>{4723}) << "Percentage";
        EXPECT_NE(d.check(4715), BST_CHECKED);
        d.click(4714);
        EXPECT_TRUE(enabledOf(d, {4721, 4723}).empty()) << "None";
        // The last click before OK leaves Percentage chosen, which differs from the None given at
        // the start, so the result below cannot be an untouched value.
        d.click(4716);
        d.click(IDOK);
    });
    EXPECT_EQ(out(gCustomConnectionEndStretchType), std::vector<std::string>{"Percentage"})
        << "the page's own choice order";
}

TEST_F(PagesTest, TheFillEffectsReturnStitchFollowsTheFillPagesConnectionEndAndPatternType) {
    struct Case {
        int connectionEnd, type, returnStyle;
        std::vector<int> enabled;  // return style, repeat
    };
    // Return style (5684) needs connection end 5 and pattern type 0. Repeat (5682) needs type 0
    // and a return style other than 0, but not end 5: {4, 0, 1} keeps repeat while its style
    // control is disabled. Type 1 disables both.
    const Case cases[] = {
        {5, 0, 1, {5684, 5682}},
        {5, 0, 0, {5684}},
        {4, 0, 1, {5682}},
        {5, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.connectionEnd << " " << c.type << " " << c.returnStyle);
        settings.empty();
        settings.add(make(gFillConnectionEnd, c.connectionEnd));
        settings.add(make(gFillPatternType, c.type));
        settings.add(make(gFillReturnStitchStyle, c.returnStyle));
        settings.add(make(gFillReturnStitchRepeat, 0));
        sheet([&](ModalDialog& d) {
            // The test goes straight to the effects page without visiting the fill page, so the
            // connection end and pattern type must take effect from the settings alone.
            goTo<PSPage>(d, "Complex Fill Effects");
            EXPECT_EQ(enabledOf(d, {5684, 5682}), c.enabled);
            d.click(IDCANCEL);
        });
    }
}

}  // namespace
