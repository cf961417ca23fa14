// The short-stitch settings of the satin and fur-stitch pages: the standard
// view with its four values, the other styles' view with its offsets table,
// the switch between them, the row rule of the table, the style index that
// turns custom on any change, and what OK writes.
#include "settingslayouts/ShortStitchSettingsDlg.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The fifteen cells have consecutive ids from 1005 to 1019, so a cell is addressed as `kFirstCell`
// plus its index. 1035 belongs to the standard view and 1000 to the other view; looking up the one
// whose view is not showing gives null.
enum : int {
    kShowStandard = 1042,
    kMinSpacingC = 1035,
    kMinSpacing = 1000,
    kMaxOffsets = 1001,
    kAbsolute = 1002,
    kPercentage = 1003,
    kRandom = 1004,
    kRandomApply = 1033,
    kFirstCell = 1005
};

// A page's short-stitch settings (plain numbers unless a test makes them
// lengths), its lists and its style index.
struct ShortStitchPage {
    // `owned` and `output` are both freed at the end, so no setting may be in both. `mixed` only
    // points at settings held in `owned`. The dialog fills `output` on OK.
    PList<PSetting*> owned, mixed, output;
    ShortStitchSettingsDlg::Settings settings;
    int measureUnits = 2;
    PSetting* add(PSetting* s) {
        owned.add(s);
        return s;
    }
    // The starting values are all told apart on purpose of the checks: 30 to 33 for the spacings
    // and limits, 10 to 24 for the percentages, 1 to 15 for the absolute offsets. A value that
    // lands in the wrong place is then easy to spot.
    ShortStitchPage() {
        // The program names the styles at start-up.
        PList<PString> styles;
        // The position in this list is the style index used by the tests: 1 is Smooth, 3 Standard,
        // and 5 Custom, the index a changed style must end up with.
        for (const char* name : {"None", "Smooth", "Aggressive", "Standard", "Regular", "Custom"}) styles.add(name);
        gTatamiShortStitchStyleData.setStrings(styles);
        settings.minSpacing = add(new PSetting(&gTatamiShortStcMinSpacing, 30.0));
        settings.maxOffsets = add(new PSetting(&gTatamiShortStcMaxOffsets, 2));
        settings.random = add(new PListData(&gTatamiShortStcRandom, &gNoYesData, 0));
        settings.valueType = add(new PListData(&gTatamiShortStcValueType, &gTatamiShortStcValueTypeData, 0));
        settings.targetSpacing = add(new PSetting(&gTatamiShortStcTargetSpacing, 31.0));
        settings.minStcLength = add(new PSetting(&gTatamiShortStcMinStcLength, 32.0));
        settings.parallelThreshold = add(new PSetting(&gTatamiShortStcParallelThreshold, 33.0));
        settings.useStandard = add(new PListData(&gTatamiShortStcUseCSettings, &gNoYesData, 0));
        // The cells run row by row through the triangle, so row p, column s sits at p(p-1)/2 +
        // s-1. P5S2 is at 10 + 1 = 11, the cell the Smooth test looks at.
        const PLabel* percent[] = {&gTatamiShortStcP1S1, &gTatamiShortStcP2S1, &gTatamiShortStcP2S2,
                                   &gTatamiShortStcP3S1, &gTatamiShortStcP3S2, &gTatamiShortStcP3S3,
                                   &gTatamiShortStcP4S1, &gTatamiShortStcP4S2, &gTatamiShortStcP4S3,
                                   &gTatamiShortStcP4S4, &gTatamiShortStcP5S1, &gTatamiShortStcP5S2,
                                   &gTatamiShortStcP5S3, &gTatamiShortStcP5S4, &gTatamiShortStcP5S5};
        // This list must keep the same order as the one above, since one index picks both the
        // percentage and the absolute offset of a cell.
        const PLabel* absolute[] = {&gTatamiShortStcAbsP1S1, &gTatamiShortStcAbsP2S1, &gTatamiShortStcAbsP2S2,
                                    &gTatamiShortStcAbsP3S1, &gTatamiShortStcAbsP3S2, &gTatamiShortStcAbsP3S3,
                                    &gTatamiShortStcAbsP4S1, &gTatamiShortStcAbsP4S2, &gTatamiShortStcAbsP4S3,
                                    &gTatamiShortStcAbsP4S4, &gTatamiShortStcAbsP5S1, &gTatamiShortStcAbsP5S2,
                                    &gTatamiShortStcAbsP5S3, &gTatamiShortStcAbsP5S4, &gTatamiShortStcAbsP5S5};
        for (size_t i = 0; i < 15; ++i) {
            settings.percent[i] = add(new PSetting(percent[i], 10.0 + static_cast<double>(i)));
            settings.absolute[i] = add(new PSetting(absolute[i], 1.0 + static_cast<double>(i)));
        }
    }
    ~ShortStitchPage() {
        freeSettingList(owned);
        freeSettingList(output);
    }
    // Each run gets a new context, but the mixed and output lists carry over from run to run. The
    // dialog gets the address of `style`, so the caller's variable shows what it became.
    INT_PTR run(int& style, int styleMode = 0, int readOnly = 0) {
        PopupPageContext page;
        page.readOnly = readOnly;
        page.styleMode = styleMode;
        page.mixed = &mixed;
        page.output = &output;
        page.measureUnits = measureUnits;
        return ShortStitchSettingsDlg::run(page, &style, settings);
    }
    // A multiset keeps repeated labels, so a setting written twice can be noticed.
    std::multiset<std::string> recorded() const {
        std::multiset<std::string> r;
        for (PSetting* s : output) r.insert(s->getLabel()->getLabel().str());
        return r;
    }
};

std::vector<std::string> cellTexts(const ModalDialog& d) {
    std::vector<std::string> r;
    for (int i = 0; i < 15; ++i) r.push_back(d.text(kFirstCell + i));
    return r;
}
// Which cells are enabled, by row: "1" enabled, "0" not.
std::string enabledCells(const ModalDialog& d) {
    // Walks the triangle with one running index, `i`, while `k` counts the cells of a row. With
    // three rows enabled the result is "1 11 111 0000 00000".
    std::string r;
    for (int row = 1, i = 0; row <= 5; ++row) {
        for (int k = 0; k < row; ++k, ++i) r += IsWindowEnabled(d.item(kFirstCell + i)) ? '1' : '0';
        if (row < 5) r += ' ';
    }
    return r;
}

}  // namespace

TEST(ShortStitchSettings, StandardStyleShowsItsFourValuesAndEnterWritesThem) {
    ShortStitchPage page;
    // Style 3 shows values of its own: the edits read 40, 41, 60 and 1000 although the settings
    // hold 30 to 33. OK then puts the shown values into the settings.
    int style = 3;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Short Stitch Settings");
        EXPECT_EQ(d.check(kShowStandard), BST_CHECKED);
        EXPECT_EQ(d.item(kMinSpacing), nullptr) << "the other styles' view is hidden";
        EXPECT_EQ(d.text(1035), "40");
        EXPECT_EQ(d.text(1037), "41");
        EXPECT_EQ(d.text(1039), "60");
        EXPECT_EQ(d.text(1041), "1000");
        SendMessage(d.hwnd(), WM_COMMAND, IDOK, 0);  // Enter: the shown view's OK
    });
    EXPECT_EQ(page.run(style), IDOK);
    EXPECT_EQ(style, 3);
    EXPECT_EQ(page.settings.minSpacing->getString(), "40");
    EXPECT_EQ(page.settings.parallelThreshold->getString(), "1000");
    EXPECT_EQ(page.recorded(),
              (std::multiset<std::string>{"Short Stitch Min Spacing", "Short Stitch Target Spacing",
                                          "Short Stitch Min Stitch Length", "Short Stitch Parallel Threshold",
                                          "Show Standard Short Stitch Settings"}));
    EXPECT_EQ(page.settings.useStandard->getSelectedInd(), 0) << "unchanged for an unchanged style";
}

TEST(ShortStitchSettings, SmoothShowsItsOwnTableAndOkWritesEachLabelOnce) {
    ShortStitchPage page;
    int style = 1;
    auto smooth = [](ModalDialog& d) {
        EXPECT_EQ(d.check(kShowStandard), BST_UNCHECKED);
        EXPECT_EQ(d.item(kMinSpacingC), nullptr);
        EXPECT_EQ(d.check(kPercentage), BST_CHECKED);
        EXPECT_EQ(d.text(kMinSpacing), "50");
        EXPECT_EQ(d.text(kMaxOffsets), "5");
        EXPECT_EQ(d.check(kRandom), BST_UNCHECKED);
        EXPECT_EQ(cellTexts(d), (std::vector<std::string>{"95", "90", "85", "80", "95", "80", "80", "95", "90", "80",
                                                          "80", "97", "75", "93", "80"}));
        EXPECT_EQ(enabledCells(d), "1 11 111 1111 11111");
        d.click(IDOK);
    };
    // One script is needed for each dialog that opens, and the test runs the dialog twice.
    automation::expectDialog("#7025", smooth);
    automation::expectDialog("#7025", smooth);
    page.run(style);
    page.run(style);  // a second OK replaces the first one's entries
    EXPECT_EQ(style, 1);
    EXPECT_EQ(page.settings.percent[11]->getString(), "97");
    EXPECT_EQ(page.settings.absolute[11]->getString(), "12") << "the absolute offsets are not shown, not written";
    EXPECT_EQ(page.settings.valueType->getSelectedInd(), 1);
    // The count is taken after two OKs. If the second added its entries to those of the first,
    // there would be 40.
    EXPECT_EQ(page.output.length(), 20);
    for (const std::string& label : page.recorded()) EXPECT_EQ(page.recorded().count(label), 1u) << label;
}

TEST(ShortStitchSettings, AggressiveAndRegularShowTheSecondTable) {
    // The two styles share one table and differ in minimum spacing, 70 against 50. Each gets a new
    // page, so nothing is left over from the other.
    for (int style : {2, 4}) {
        ShortStitchPage page;
        automation::expectDialog("#7025", [style](ModalDialog& d) {
            EXPECT_EQ(d.text(kMinSpacing), style == 2 ? "70" : "50");
            EXPECT_EQ(cellTexts(d), (std::vector<std::string>{"80", "85", "75", "70", "90", "70", "70", "90", "80",
                                                              "70", "70", "87", "65", "83", "70"}));
            d.end(IDCANCEL);
        });
        // The dialog may change the index it is given, so it gets a copy and the loop's value
        // remains to compare with.
        int index = style;
        EXPECT_EQ(page.run(index), IDCANCEL);
        EXPECT_EQ(index, style);
        EXPECT_TRUE(page.output.isEmpty());
    }
}

TEST(ShortStitchSettings, MaximumOffsetsDecideTheRowsAndBadCountsComeBack) {
    ShortStitchPage page;
    int style = 1;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        d.setText(kMaxOffsets, "6");
        EXPECT_EQ(d.text(kMaxOffsets), "5") << "above 5: the old text comes back";
        d.setText(kMaxOffsets, "-1");
        EXPECT_EQ(d.text(kMaxOffsets), "5") << "below 0: the old text comes back";
        // A row is enabled when its number does not exceed the maximum: 3 opens the first three
        // rows and 0 opens none. An empty field sets no limit, so all five rows open.
        d.setText(kMaxOffsets, "3");
        EXPECT_EQ(enabledCells(d), "1 11 111 0000 00000");
        d.setText(kMaxOffsets, "0");
        EXPECT_EQ(enabledCells(d), "0 00 000 0000 00000");
        d.setText(kMaxOffsets, "");
        EXPECT_EQ(enabledCells(d), "1 11 111 1111 11111");
        // The maximum is set to 2 before random is switched on and off again, so the return to
        // exactly two rows shows that the count survived the switch.
        d.setText(kMaxOffsets, "2");
        d.click(kRandom);
        EXPECT_EQ(enabledCells(d), "0 00 000 0000 00000") << "random offsets need no table";
        d.click(kRandom);
        EXPECT_EQ(enabledCells(d), "1 11 000 0000 00000");
        d.click(IDOK);
    });
    page.run(style);
    EXPECT_EQ(style, 5) << "any change makes the style custom";
    EXPECT_EQ(page.settings.maxOffsets->getString(), "2");
    EXPECT_EQ(page.settings.useStandard->getSelectedInd(), 0);
}

TEST(ShortStitchSettings, NoneShowsTheSettingsTypeAndPercentageSwitchesTheTable) {
    ShortStitchPage page;
    // Style 0 has no values of its own and shows the page's settings. The type at index 0 is
    // absolute, so the first cell reads 1; a click on percentage shows the other set, whose first
    // cell is 10. That click alone turns the style into 5.
    int style = 0;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        EXPECT_EQ(d.check(kAbsolute), BST_CHECKED);
        EXPECT_EQ(d.text(kFirstCell), "1");
        EXPECT_EQ(d.text(kMinSpacing), "30");
        EXPECT_EQ(d.text(kMaxOffsets), "2");
        d.click(kPercentage);
        EXPECT_EQ(d.text(kFirstCell), "10");
        d.click(IDOK);
    });
    page.run(style);
    EXPECT_EQ(style, 5);
    EXPECT_EQ(page.settings.valueType->getSelectedInd(), 1);
}

TEST(ShortStitchSettings, AMixedTypeWritesTheCellsIntoTheOffsetsTheTableShows) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ShortStitchPage page;
        // A mixed type still has an index underneath, and the table follows it though neither
        // radio button is checked. At index 0 the typed 7 goes to the absolute offset and the
        // percentage stays 10; at index 1 the percentage becomes 7 and the absolute offset stays
        // 1.
        page.settings.valueType->setSelectedInd(index);
        page.mixed.add(page.settings.valueType);
        // -1 stands for a style that is mixed itself. Typing in a cell still makes it 5.
        int style = -1;
        automation::expectDialog("#7025", [](ModalDialog& d) {
            EXPECT_EQ(d.check(kAbsolute), BST_UNCHECKED);
            EXPECT_EQ(d.check(kPercentage), BST_UNCHECKED);
            d.type(kFirstCell, "7");
            d.click(IDOK);
        });
        page.run(style);
        EXPECT_EQ(style, 5);
        EXPECT_TRUE(page.mixed.contains(page.settings.valueType)) << "the type stays mixed";
        EXPECT_EQ(page.settings.absolute[0]->getString(), index == 0 ? "7" : "1");
        EXPECT_EQ(page.settings.percent[0]->getString(), index == 0 ? "10" : "7");
    }
}

TEST(ShortStitchSettings, SwitchingViewsMakesTheStyleCustomAndRecordsTheChoice) {
    ShortStitchPage page;
    int style = 1;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        // Going from the table to the standard view is a change in itself, without any value being
        // edited, so the style must become 5 and the choice be recorded as 1.
        d.click(kShowStandard);
        EXPECT_EQ(d.item(kMinSpacing), nullptr);
        EXPECT_NE(d.item(kMinSpacingC), nullptr);
        d.click(IDOK);
    });
    page.run(style);
    EXPECT_EQ(style, 5);
    EXPECT_EQ(page.settings.useStandard->getSelectedInd(), 1);

    // The way back is tried on a new page, so that neither the settings nor the output of the
    // first half can affect it.
    ShortStitchPage other;
    int standard = 3;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        d.click(kShowStandard);
        EXPECT_NE(d.item(kMinSpacing), nullptr);
        d.click(IDOK);
    });
    other.run(standard);
    EXPECT_EQ(standard, 5);
    EXPECT_EQ(other.settings.useStandard->getSelectedInd(), 0);
}

TEST(ShortStitchSettings, AnInchUsersValuesComeBackInInches) {
    ShortStitchPage page;
    // With units 4 the dialog shows and reads lengths in inches.
    page.measureUnits = 4;
    PSetting* spacing = page.add(new PMeasureData(&gTatamiShortStcMinSpacing, 0.5, 0, 100));
    // The new length takes the place of the plain number, which is still in `owned` and is freed
    // with the rest.
    page.settings.minSpacing = spacing;
    int style = 0;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        EXPECT_EQ(d.text(kMinSpacing), "0.020\"");
        d.click(IDOK);
    });
    page.run(style);
    // 0.5 mm is about 0.0197 inch and is shown as 0.020. OK takes the shown text back, 0.020 ×
    // 25.4 = 0.508 mm, and the narrow tolerance rules out the old 0.5.
    EXPECT_NEAR(std::get<double>(spacing->getValue()), 0.020 * 25.4, 1e-9);
    // The rounding of the value does not count as an edit, so the style keeps its index.
    EXPECT_EQ(style, 0);
}

TEST(ShortStitchSettings, MixedRandomInSegmentsKeepsEachSegmentsValueUnlessApplied) {
    ShortStitchPage page;
    // The setting is given index 1 so that a write of an unticked box would be noticed as a change
    // to 0.
    page.settings.random->setSelectedInd(1);
    page.mixed.add(page.settings.random);
    int style = -1;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        // For a mixed value the apply box appears and its value box stays disabled. Since apply is
        // not ticked, OK must leave the setting as it was and still mixed.
        EXPECT_TRUE(IsWindowVisible(d.item(kRandomApply)));
        EXPECT_FALSE(IsWindowEnabled(d.item(kRandom)));
        d.click(IDOK);
    });
    page.run(style);
    EXPECT_EQ(style, -1) << "a mixed style left alone";
    EXPECT_EQ(page.settings.random->getSelectedInd(), 1);
    EXPECT_TRUE(page.mixed.contains(page.settings.random));
}

TEST(ShortStitchSettings, ReadOnlyShowsButWritesNothing) {
    ShortStitchPage page;
    int style = 1;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        EXPECT_EQ(enabledCells(d), "0 00 000 0000 00000");
        EXPECT_FALSE(IsWindowEnabled(d.item(kPercentage)));
        EXPECT_FALSE(IsWindowEnabled(d.item(kMinSpacing)));
        d.click(IDOK);
    });
    // In read-only mode even the OK button ends in IDCANCEL, so a caller sees no change to take
    // over.
    EXPECT_EQ(page.run(style, 0, 1), IDCANCEL);
    EXPECT_TRUE(page.output.isEmpty());
    // Style 1 would have written its own 50 here; the 30 shows that the setting was left alone.
    EXPECT_EQ(page.settings.minSpacing->getString(), "30");
}

namespace {
// Moves a control's rectangle from screen to dialog coordinates, so positions can be compared even
// if the dialog itself moves. `right` is shifted before `left` is overwritten, as the shift is
// worked out from the old `left`: with a control at 300 to 380 and the client area at 100, it
// becomes 200 to 280.
RECT placeIn(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    r.right += corner.x - r.left;
    r.left = corner.x;
    r.top = corner.y;
    return r;
}
// This is the width of the whole window, borders included, not of its client area.
int widthOf(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r.right - r.left;
}
}  // namespace

TEST(ShortStitchSettings, InAStyleTheViewsResizeTheFrameAndTheApplyBoxesStandBesideTheirValues) {
    ShortStitchPage page;
    int style = 3;
    automation::expectDialog("#7025", [](ModalDialog& d) {
        HWND frame = d.hwnd();
        const int standardWidth = widthOf(frame);
        // Both places are taken before the switch is clicked, because the view change moves these
        // controls and `apply` is compared with its new place below.
        const RECT apply = placeIn(frame, d.item(1044)), value = placeIn(frame, d.item(kShowStandard));
        EXPECT_EQ(value.left - apply.left, 20) << "a style's value box stands beside its apply box";
        EXPECT_TRUE(IsWindowVisible(d.item(1044)));
        d.click(kShowStandard);  // the other styles' view
        // The wider view must grow in the ratio 256 to 173. The division drops the fraction and
        // the 2 leaves room for rounding: from a width of 346 the frame must be wider than 510.
        EXPECT_GT(widthOf(frame), standardWidth * 256 / 173 - 2);
        EXPECT_GT(placeIn(frame, d.item(1044)).left, apply.left) << "the switch moves with the wider view";
        const RECT randomApply = placeIn(frame, d.item(kRandomApply)), random = placeIn(frame, d.item(kRandom));
        EXPECT_EQ(random.left - randomApply.left, 20);
        // Unticking apply disables the value box, and OK then marks the setting as mixed and
        // leaves its label out of the output. That is how a style says it does not set a value.
        d.click(kRandomApply);  // the style leaves random offsets unset
        EXPECT_FALSE(IsWindowEnabled(d.item(kRandom)));
        d.click(IDOK);
    });
    // The second argument turns on style mode, in which each value has an apply box to its left.
    page.run(style, 1);
    EXPECT_EQ(style, 5);
    EXPECT_TRUE(page.mixed.contains(page.settings.random));
    EXPECT_FALSE(page.recorded().count("Short Stitch Random Offsets"));
    EXPECT_EQ(page.settings.useStandard->getSelectedInd(), 0);
}
