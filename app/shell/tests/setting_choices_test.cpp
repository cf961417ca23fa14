// The texts, pictures, menus and tips the program gives the settings
// library's choice lists at start-up.
#include "kestrow/PStringResManager.h"
#include "progsettings/SettingTexts.h"
#include "shell/RibbonResources.h"
#include "shell/Strings.h"
#include "tamsic/tamsic.h"
#include "win32/menu.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Copies the list's texts in list order, blanks included, so a text's index in the result can be
// checked against its value.
std::vector<std::string> textsOf(const PSettingChoices& list) {
    std::vector<std::string> r;
    for (const PString& s : list.getStrings()) r.push_back(s.str());
    return r;
}

// Each test runs on settings that are built and taken down around it, because the choice lists are
// globals and would otherwise carry texts from one test into the next. The string source installed
// here answers from the program's own texts and also keeps a record of what was requested, which
// askedAt searches.
class SettingChoiceTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before initSettings, so requests made while the library starts are recorded
        // too.
        getStringResManager()->setStringSource([this](int id, PString& out) {
            asked.push_back(id);
            return shellstrings::getProgramString(id, out);
        });
        initSettings();
    }
    void TearDown() override { endSettings(); }
    // The position of the first request of a text number; -1 if never.
    long askedAt(int id) const {
        // Finds the first request only: with 5, 7, 5 recorded, 5 is at 0 and 7 at 1.
        auto it = std::find(asked.begin(), asked.end(), id);
        return it == asked.end() ? -1 : it - asked.begin();
    }
    // Text numbers in the order requested, repeats included; a number is noted before the lookup,
    // so one without a text is here as well.
    std::vector<int> asked;
};

TEST_F(SettingChoiceTexts, ListsCarryTheirValueTextsAndWhatTheirViewsShow) {
    EXPECT_EQ(initSettingChoices(), 0);
    struct Case {
        const PSettingChoices* list;
        std::vector<std::string> texts;  // by value; "" for a value without text
        int useStrings;
        int images;
    };
    // A text's position is its value, so a gap needs its "" entry: in gFillConnectionEndData value
    // 4 is blank, which keeps "E-stitch" at 5.
    const Case cases[] = {
        {&gUnderlaySewOrderData, {"", "1", "2", "3", "4", "5"}, 1, -1},
        {&gTextLetterSequenceData, {"All letters", "Letter by letter"}, 1, -1},
        {&gPullCompTypeData, {"None", "Percentage", "Absolute", "Advance"}, 1, -1},
        {&gFillTypeData,
         {"Complex Fill", "Region Carving", "Chenille", "Spiro Chenille", "Artwork", "Satin Path", "Sequin Fill",
          "Rhinestone Fill"},
         1,
         -1},
        {&gBorderData, {"None", "Steil", "Steil only", "Applique", "Color Steil"}, 1, 15105},
        {&gSequinFitToLineTypeData, {"Offset", "Sequin", "No stitch", "Manual", "At Anchors"}, 1, 15108},
        {&gUnderlayZigZagTypeData, {"None", "Single", "Double"}, 1, -1},
        {&gCornerData, {"Top Left", "Top Right", "Bottom right", "Bottom left"}, 1, -1},
        {&gFillConnectionEndData, {"Square", "Chiseled", "E-Stitch Unused", "Sharp", "", "E-stitch"}, 1, -1},
        {&gLaserStopData, {"No command", "Stop"}, 1, 40022},
    };
    for (const Case& c : cases) {
        // The last text names the row in a failure, since it differs in every row, while a first
        // text may be blank or a shared "None".
        SCOPED_TRACE(c.texts.back());
        EXPECT_EQ(textsOf(*c.list), c.texts);
        EXPECT_EQ(c.list->getUseStrings(), c.useStrings);
        EXPECT_EQ(c.list->getImagesResID(), c.images);
    }
    // Pictures without texts.
    for (const PSettingChoices* l : {&gEnvelopeData, &gGTextJustifyData, &gGTextPositionData, &gGTextBaseCurveTypeData,
                                     &gQTJustifyData, &gQNJustifyData}) {
        EXPECT_EQ(l->getUseStrings(), 0);
        // Rules out the -1 of a list without pictures, and leaves the exact number open.
        EXPECT_GT(l->getImagesResID(), 15099);
    }
    // Value 6 is "Sequin Fill" in the row above.
    EXPECT_EQ(gFillTypeData.getInitialValue(), 6);
}

TEST_F(SettingChoiceTexts, TheCommandListHasNoTwentySevenAndItsButtonsMenuAndTips) {
    initSettingChoices();
    std::vector<std::string> commands = textsOf(gCommandData);
    // Must stop the test on failure, because the checks below index up to 28.
    ASSERT_EQ(commands.size(), 29u);
    // One comparison covers both directions: 27 has to be blank and every other value has to have
    // a text.
    for (int v = 0; v < 29; ++v) EXPECT_EQ(commands[size_t(v)].empty(), v == 27) << v;
    EXPECT_EQ(commands[24], "Three Stops");
    EXPECT_EQ(commands[28], "Auto Frame");
    EXPECT_EQ(gCommandData.getImagesResID(), 15109);
    EXPECT_EQ(gCommandData.getMenuString().str(), "CommandMenu");
    EXPECT_EQ(gCommandData.getMenuIDBase(), 1000);
    EXPECT_EQ(gCommandData.getTooltipID(0), 2232);
    EXPECT_EQ(gCommandData.getTooltipID(1), 2230);
    // The start and stop of a segment choose among the same commands.
    EXPECT_EQ(gStartCmd.getChoiceMapper(), &gCommandData);
    // Compares addresses: both settings must point at the one list, so its texts, pictures and
    // menu serve them as well.
    EXPECT_EQ(gStopCmd.getChoiceMapper(), &gCommandData);
    EXPECT_EQ(gSequinShowSettingsData.getMenuString().str(), "SequinShowSettings");
    EXPECT_EQ(gLaserStopData.getMenuIDBase(), 40000);

    // The menu has no items for the tensions (21 to 23) nor for 27.
    addSettingsRibbonResources();
    // The menu can be loaded by name only once the resources above are added; the name is the one
    // the list carries.
    HMENU bar = LoadMenu(nullptr, "CommandMenu");
    ASSERT_NE(bar, nullptr);
    HMENU popup = GetSubMenu(bar, 0);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
    // This counts all entries of the popup, not commands: 29 values without 21, 22, 23 and 27
    // leave 25, one fewer than expected here.
    EXPECT_EQ(ids.size(), 26u);
    // An item's number is the menu base 1000 plus the command value, so value 27 would be 1027.
    for (UINT missing : {1021u, 1022u, 1023u, 1027u})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), missing), 0) << missing;
    // Destroying the bar destroys its popup too, so the popup needs no call of its own.
    DestroyMenu(bar);
}

// The finished list can't show this order, as "All letters" sits at 0 whichever value was given
// first; the recorded text requests can.
TEST_F(SettingChoiceTexts, ValuesAreGivenInTheirOwnOrder) {
    initSettingChoices();
    // Letter by letter (1) before all letters (0); pull compensation 0, 2, 1, 3.
    EXPECT_LT(askedAt(3572), askedAt(3597));
    EXPECT_LT(askedAt(1520), askedAt(1519));
    EXPECT_LT(askedAt(1519), askedAt(1521));
}

TEST_F(SettingChoiceTexts, AMissingListIsSkippedAndTheNextStillTakesItsTexts) {
    // Replaces the fixture's source with one that has a text for every number, so the result shows
    // which number went to which value: 66 becomes "T66".
    getStringResManager()->setStringSource([](int id, PString& out) {
        out = PString(("T" + std::to_string(id)).c_str());
        return true;
    });
    const std::vector<ChoiceStep::ValueText> five = {{0, 66}, {1, 1511}, {2, 2763}, {3, 4037}, {4, 4038}};
    // The first two steps have no list. The second still has its picture, menu and tip fields
    // filled in, so skipping must cover those as well; the third proves that the run goes on.
    const ChoiceStep steps[] = {
        {ChoiceStep::LockStitches, nullptr, nullptr, five, -1, -1, nullptr, -1, {-1, -1}, -1},
        {ChoiceStep::Texts, nullptr, nullptr, {{0, 1}}, 1, 15105, "CommandMenu", 1, {1, 1}, 1},
        {ChoiceStep::LockStitches, nullptr, &gLockStitchEndData, five, -1, -1, nullptr, -1, {-1, -1}, -1},
    };
    applyChoiceSteps(steps, std::size(steps));
    std::vector<std::string> end;
    for (const PString& s : gLockStitchEndData) end.push_back(s.str());
    EXPECT_EQ(end, (std::vector<std::string>{"T66", "T1511", "T2763", "T4037", "T4038"}));
    // The start list keeps its own text; had the first step reached it, this would read "T66".
    EXPECT_EQ(gLockStitchStartData[0].str(), "None");
}

TEST_F(SettingChoiceTexts, TheSegmentColoursOfferNineNeedles) {
    // Starts from values other than the expected ones, so the 9 and the empty text can only come
    // from initSettingChoices.
    gSegmentColorData.setSegmentColor(3);
    gSegmentColorData.setText("Needle");
    initSettingChoices();
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 9);
    EXPECT_TRUE(gSegmentColorData.getText().isEmpty());
}

TEST_F(SettingChoiceTexts, ThePictureStripsHaveTheirSizesAndButtons) {
    addSettingsRibbonResources();
    struct Case {
        // The same number names both the button data and the bitmap.
        int id;
        // Width and height are those of a single picture; the bitmap holds them side by side in
        // one row, so 15109 is 20 * 29 = 580 wide and 20 high.
        int width, height, pictures;
        // Empty stands for the plain run from 1 to the number of pictures. The other rows are
        // spelled out because their buttons don't follow it: 15106 has three buttons on two
        // pictures, and 15112 starts with 2.
        std::vector<uint16_t> buttons;
    };
    const Case cases[] = {
        {15109, 20, 20, 29, {}},       {15107, 31, 31, 18, {}},    {15100, 40, 15, 6, {}},
        {15106, 30, 15, 2, {1, 2, 3}}, {15112, 29, 15, 2, {2, 1}}, {15113, 25, 15, 2, {1, 0, 2}},
        {40022, 20, 20, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ToolBarData bar;
        ASSERT_TRUE(LoadToolBarData(nullptr, c.id, bar));
        EXPECT_EQ(bar.imageWidth, c.width);
        EXPECT_EQ(bar.imageHeight, c.height);
        std::vector<uint16_t> buttons = c.buttons;
        if (buttons.empty())
            for (int i = 1; i <= c.pictures; ++i) buttons.push_back(static_cast<uint16_t>(i));
        EXPECT_EQ(bar.items, buttons);
        HBITMAP picture = LoadBitmap(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_NE(picture, nullptr);
        BITMAP info{};
        GetObject(picture, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width * c.pictures);
        EXPECT_EQ(info.bmHeight, c.height);
        DeleteObject(picture);
    }
}

}  // namespace
