// The display texts the program gives the settings library's labels at
// start-up: from the string table, or a loaded language's texts; the pickers
// stand without a caption and the font labels offer their kinds of font.
#include "kestrow/PStringResManager.h"
#include "progsettings/SettingTexts.h"
#include "shell/Strings.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

class SettingLabelTexts : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        initSettings();
    }
    void TearDown() override { endSettings(); }
};

TEST_F(SettingLabelTexts, EachLabelCarriesItsTextAndCaptionFlag) {
    struct Case {
        PLabel* label;
        const char* text;
        int display;
    };
    const Case cases[] = {
        {&gMossDensity, "Line spacing: ", 1},  // the trailing blank kept
        {&gInsertExtraStopsSetting, "Insert extra stops:", 1},
        {&gSegmentColor, "Needle number:", 1},
        // Five underlays share one text.
        {&gContourSewOrder, "Sew order", 1},
        {&gParallelSewOrder, "Sew order", 1},
        {&gZigZagSewOrder, "Sew order", 1},
        {&gPerpendicularSewOrder, "Sew order", 1},
        {&gLatticeSewOrder, "Sew order", 1},
        // The chenille fill lines' colours and checks each have their own.
        {&gBeforeFillLine1Color, "Color1", 1},
        {&gBeforeFillLine3Color, "Color3", 1},
        {&gAfterFillLine3Color, "Color6", 1},
        {&gBeforeFillLine1ColorCheck, "Check1", 1},
        {&gAfterFillLine3ColorCheck, "Check6", 1},
        {&gDesignStartCommand, "Design Starting State", 1},
        {&gDesignStartCommandHeight, "Design Starting Needle Height", 1},
        {&gSequin2Size, "Sequin 2 size:", 1},
        // The pattern and fill-type pickers.
        {&gTatamiPattern, nullptr, 0},
        {&gTatamiPatternType, nullptr, 0},
        {&gFillPatternType, nullptr, 0},
        {&gSequinFillType, nullptr, 0},
        {&gRhinestoneFillType, nullptr, 0},
        {&gFillPattern, nullptr, 0},
        {&gProgrammedPattern, nullptr, 0},
    };
    // A caption hidden before start-up is shown again where the row says so.
    for (const Case& c : cases) c.label->setDisplayLabel(1 - c.display);
    // Twice: running the step again gives the same result.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(initSettingLabels(), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label->getId());
            if (c.text) {
                EXPECT_EQ(c.label->getLabel().str(), std::string(c.text));
            }
            EXPECT_EQ(c.label->isDisplayLabel(), c.display);
        }
    }
    // A label the table does not name keeps the library's name.
    EXPECT_EQ(gCommand.getLabel().str(), "Command");
}

TEST_F(SettingLabelTexts, FontLabelsOfferTheirKindsAndSequinLabelsASecondText) {
    struct Font {
        PFontComboLabel* label;
        int kinds;
    };
    for (const Font& f : {Font{&gTTFont, 1}, Font{&gGTextFont, 9}, Font{&gEmbFont, 8}}) f.label->setFontType(4);
    initSettingLabels();
    for (const Font& f : {Font{&gTTFont, 1}, Font{&gGTextFont, 9}, Font{&gEmbFont, 8}}) {
        SCOPED_TRACE(f.kinds);
        EXPECT_EQ(f.label->getLabel().str(), "Font: ");
        EXPECT_EQ(f.label->getFontType(), f.kinds);
    }
    struct Second {
        PLabel* label;
        const char* text;
        const char* shortText;
    };
    const Second seconds[] = {
        {&gSequin2TackDownDiameter, "Sequin 2 tack down diameter:", "Tack Down Diameter"},
        {&gSequinFill2TackDownDiameter, "Sequin 2 tack down diameter:", "Tack Down Diameter"},
        {&gSequin2Size, "Sequin 2 size:", "Size"},
        {&gSequinFill2Size, "Sequin 2 size:", "Size"},
    };
    for (const Second& s : seconds) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(s.label->getLabel().str(), std::string(s.text));
        EXPECT_EQ(s.label->getShortLabel().str(), std::string(s.shortText));
    }
    // The library's end gives the library's own state back.
    endSettings();
    EXPECT_EQ(gTTFont.getFontType(), 9);
    EXPECT_TRUE(gSequin2Size.getShortLabel().isEmpty());
}

TEST_F(SettingLabelTexts, AMissingLabelIsSkippedAndTheRestAreLabelled) {
    const LabelStep steps[] = {
        {LabelStep::Text, &gMossLength, 264, 1},    {LabelStep::Text, nullptr, 258, 1},
        {LabelStep::Font, nullptr, 210, 1},         {LabelStep::ShortText, nullptr, 2102, 0},
        {LabelStep::Text, &gTatamiPattern, 264, 0},
    };
    applyLabelSteps(steps, std::size(steps));
    EXPECT_EQ(gMossLength.getLabel().str(), "Moss length: ");
    EXPECT_EQ(gTatamiPattern.getLabel().str(), "Moss length: ");
    EXPECT_EQ(gTatamiPattern.isDisplayLabel(), 0);
}

TEST_F(SettingLabelTexts, ALoadedLanguagesTextsWin) {
    getStringResManager()->setStringSource([](int id, PString& out) {
        if (id == 171) {
            out = "Zeilenabstand: ";
            return true;
        }
        return shellstrings::getProgramString(id, out);
    });
    initSettingLabels();
    EXPECT_EQ(gMossDensity.getLabel().str(), "Zeilenabstand: ");
    EXPECT_EQ(gInterLineSpacing.getLabel().str(), "Line spacing: ");
}

}  // namespace
