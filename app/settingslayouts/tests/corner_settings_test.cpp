// The steil page's corner settings: the standard and automatic modes show
// their fixed ranges and corner types and write only the three corner
// distances; any change to a range, a type or the tolerance makes the mode
// custom and writes them all; the shared bounds of two ranges mirror each
// other; Cancel changes nothing.
#include "settingslayouts/AutoCornerSettingsDlg.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The ten settings in the order the page hands them in, with its lists.
struct CornerPage {
    // These lists must be declared before the settings below: members are initialised in
    // declaration order, and each setting's initialiser calls add(), which appends to owned.
    PList<PSetting*> owned, mixed, output;
    PSetting* add(PSetting* s) {
        owned.add(s);
        return s;
    }
    // The three distances start at values of their own, and 0.4 is also the number that the inch
    // test follows.
    PSetting* mitered = add(new PMeasureData(&gSteilMiteredDistance, 0.4, 0, 20));
    PSetting* capped = add(new PMeasureData(&gSteilCappedDistance, 0.3, 0, 20));
    PSetting* shorten = add(new PMeasureData(&gSteilShortenDistance, 0.2, 0, 20));
    PSetting* angleTolerance = add(new PSetting(&gSteilCornerAngleTolerance, 10.0));
    // trigger1 is the bound between ranges 2 and 3, and trigger2 the one between ranges 1 and 2.
    // Typing 130 into field 1005 ends in trigger1, and 90 in field 1002 ends in trigger2.
    PSetting* trigger1 = add(new PSetting(&gSteilCornerTrigger1, 150.0));
    // The types start at index 3, so a written index of 0 or 1 cannot be mistaken for the starting
    // value.
    PSetting* type1 = add(new PListData(&gSteilCornerType1, &gSteilCornerTypeData, 3));
    PSetting* trigger2 = add(new PSetting(&gSteilCornerTrigger2, 110.0));
    PSetting* type2 = add(new PListData(&gSteilCornerType2, &gSteilCornerTypeData, 3));
    PSetting* type3 = add(new PListData(&gSteilCornerType3, &gSteilCornerTypeData, 3));
    // Starts at 5, unlike the 3 that the standard and automatic modes show, so a test can tell
    // whether the shown tolerance was written.
    PSetting* tolerance = add(new PMeasureData(&gSteilCornerDisTolerance, 5, 0, 20));
    // With 2 the fields read in millimetres, as in "3.00 mm". The inch test sets 4 before it calls
    // run().
    int measureUnits = 2;
    // The written settings in output are objects apart from the owned ones, so both lists are
    // freed. The mixed list only points at owned settings and must not be freed as well.
    ~CornerPage() {
        freeSettingList(owned);
        freeSettingList(output);
    }
    // The mode goes in by address and may come back changed, so a caller checks both the returned
    // button and its own variable.
    INT_PTR run(int& mode, int readOnly = 0) {
        PopupPageContext page;
        page.readOnly = readOnly;
        page.mixed = &mixed;
        page.output = &output;
        page.measureUnits = measureUnits;
        return AutoCornerSettingsDlg::run(page, &mode, mitered, capped, shorten, angleTolerance, trigger1, type1,
                                          trigger2, type2, type3, tolerance);
    }
    // Gathers labels in a set, so the order of writing does not matter and a size of 10 means ten
    // different settings were written.
    std::set<std::string> recorded() const {
        std::set<std::string> r;
        for (PSetting* s : output) r.insert(s->getLabel()->getLabel().str());
        return r;
    }
};

// The text of the combo box's selected entry.
std::string chosenText(const ModalDialog& d, int id) {
    // The buffer starts zeroed, so a combo box with no selection gives an empty string. The
    // message takes no length, so an entry has to fit in 63 characters.
    char text[64] = {};
    SendMessage(d.item(id), CB_GETLBTEXT, static_cast<WPARAM>(d.selection(id)), reinterpret_cast<LPARAM>(text));
    return text;
}

const std::set<std::string> kDistances = {"Mitered Overlap Distance", "Capped Overlap Distance", "Auto-Turn Distance"};

}  // namespace

TEST(CornerSettings, AutoModeShowsItsRangesAndOkWritesOnlyTheDistances) {
    CornerPage page;
    // In these tests mode 1 is the standard mode, 2 the automatic one and 3 the custom one.
    int mode = 2;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Corner Settings");
        // The fields show the automatic mode's ranges 40 to 75, 75 to 120 and 120 to 180, not the
        // settings' own bounds of 110 and 150.
        EXPECT_EQ(d.text(1001), "40");
        EXPECT_EQ(d.text(1002), "75");
        EXPECT_EQ(d.text(1003), "75");
        EXPECT_EQ(d.text(1004), "120");
        EXPECT_EQ(d.text(1005), "120");
        EXPECT_EQ(d.text(1006), "180");
        EXPECT_FALSE(IsWindowEnabled(d.item(1006)));
        EXPECT_EQ(chosenText(d, 1007), "Auto-Turn");
        EXPECT_EQ(chosenText(d, 1008), "Mitered");
        EXPECT_EQ(chosenText(d, 1009), "Capped");
        // This is the mode's tolerance, while the setting itself holds 5 and still does after OK.
        EXPECT_EQ(d.text(1022), "3.00 mm");
        d.type(1017, "0.6 mm");  // a distance never changes the mode
        d.click(IDOK);
    });
    EXPECT_EQ(page.run(mode), IDOK);
    EXPECT_EQ(mode, 2);
    // One distance was typed, yet the three are recorded together.
    EXPECT_EQ(page.recorded(), kDistances);
    EXPECT_EQ(page.mitered->getString(), "0.6");
    EXPECT_EQ(page.trigger2->getString(), "110") << "the mode's ranges are not written";
    EXPECT_EQ(page.tolerance->getString(), "5");
}

TEST(CornerSettings, TypingARangeBoundMirrorsItAndOkWritesEveryRangeAsCustom) {
    CornerPage page;
    int mode = 1;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        // The shared bound is typed once from each side: here from the end of range 1, and below
        // from the start of range 3. Each time the neighbouring field must follow.
        d.type(1002, "90");
        EXPECT_EQ(d.text(1003), "90") << "range 2 starts where range 1 ends";
        d.type(1005, "130");
        EXPECT_EQ(d.text(1004), "130");
        d.click(IDOK);
    });
    EXPECT_EQ(page.run(mode), IDOK);
    // Typing a bound turned mode 1 into custom, and that is why the ranges are written this time.
    EXPECT_EQ(mode, 3);
    // Nobody typed this value. It is the standard mode's lowest bound as it was shown, and it
    // replaces the setting's 10 because custom writes each field.
    EXPECT_EQ(page.angleTolerance->getString(), "60");
    EXPECT_EQ(page.trigger2->getString(), "90");
    EXPECT_EQ(page.trigger1->getString(), "130");
    EXPECT_EQ(page.type1->getSelectedInd(), 0);
    EXPECT_EQ(page.type3->getSelectedInd(), 0);
    EXPECT_EQ(page.tolerance->getString(), "3") << "the standard tolerance that was shown";
    EXPECT_EQ(page.recorded().size(), 10u);
}

TEST(CornerSettings, CancelChangesNothingNotEvenTheTolerance) {
    CornerPage page;
    int mode = 2;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        // Typing a bound would make the mode custom on OK, so the unchanged 2 below shows that the
        // mode is handed back only on OK.
        d.type(1001, "20");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(page.run(mode), IDCANCEL);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(page.tolerance->getString(), "5");
    EXPECT_EQ(page.angleTolerance->getString(), "10");
    EXPECT_TRUE(page.output.isEmpty());
}

TEST(CornerSettings, AnInchUsersDistancesComeBackInInches) {
    CornerPage page;
    page.measureUnits = 4;
    int mode = 3;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        // 0.4 mm is 0.4 / 25.4 = 0.0157 inches, shown with three decimals as 0.016.
        EXPECT_EQ(d.text(1017), "0.016\"");
        EXPECT_EQ(d.text(1002), "110") << "custom mode shows the settings";
        d.click(IDOK);
    });
    page.run(mode);
    // The distance is read back from the shown text, so rounding stays in it: 0.016 * 25.4 is
    // 0.4064 mm and not the 0.4 it started from. In the same way the tolerance of 5 shows as 0.197
    // and comes back as 5.0038.
    EXPECT_NEAR(std::get<double>(page.mitered->getValue()), 0.016 * 25.4, 1e-9);
    EXPECT_NEAR(std::get<double>(page.tolerance->getValue()), 0.197 * 25.4, 1e-9);
}

TEST(CornerSettings, MixedRangesShowBlankAndStayMixedInCustomMode) {
    CornerPage page;
    page.mixed.add(page.trigger2);
    int mode = 1;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        // The mixed setting is one bound that two fields share, so both are blank, even in the
        // standard mode, which has a fixed value for it.
        EXPECT_EQ(d.text(1002), "");
        EXPECT_EQ(d.text(1003), "");
        // Choosing a type makes the mode custom, which writes the ranges. The bound left blank
        // must be passed over, or segments that differ would be made alike.
        d.select(1007, 1);
        d.click(IDOK);
    });
    page.run(mode);
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(page.mixed.contains(page.trigger2));
    EXPECT_EQ(page.trigger2->getString(), "110");
    EXPECT_EQ(page.type1->getSelectedInd(), 1);
}

TEST(CornerSettings, ReadOnlyWritesNothing) {
    CornerPage page;
    int mode = 3;
    automation::expectDialog("#7010", [](ModalDialog& d) {
        EXPECT_FALSE(IsWindowEnabled(d.item(1017)));
        EXPECT_FALSE(IsWindowEnabled(d.item(1007)));
        // Sends the command straight to the dialog, so OK arrives whatever state its button is in.
        // The read-only dialog answers it with IDCANCEL.
        SendMessage(d.hwnd(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(page.run(mode, 1), IDCANCEL);
    EXPECT_TRUE(page.output.isEmpty());
}
