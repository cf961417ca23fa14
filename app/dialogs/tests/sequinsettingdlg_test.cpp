// The sequin settings of the stitch-to-outline options: the caller's ten
// values show (sizes in fifths of a millimetre) and come back on OK, the
// pattern list offers one-row patterns only, and a missing or refused value
// keeps the dialog open with none of the ten written.
#include "dialogs/SequinSettingDlg.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {
using SSet = SequinSettingDlg;

const PGUIDWrapper kSetRoundId = PGUIDWrapper::fromNumber(0x6101);
const PGUIDWrapper kSetStarId = PGUIDWrapper::fromNumber(0x6102);
const PGUIDWrapper kOneRowId = PGUIDWrapper::fromNumber(0x6201);
const PGUIDWrapper kTwoRowsId = PGUIDWrapper::fromNumber(0x6202);

// The tests fill this by position, so the field order matters: {1, kOneRowId, kSetStarId,
// kSetRoundId, 3, 2, 35, 15, 8, 6} means pattern on, its id, two shapes, colours 3 and 2, sizes 35
// and 15, holes 8 and 6.
struct SettingValues {
    int usePattern = 0;
    PGUIDWrapper pattern, shape1, shape2;
    int colour1 = 0, colour2 = 0;
    double size1 = 0, size2 = 0, hole1 = 0, hole2 = 0;
    bool operator==(const SettingValues&) const = default;
};

// Registers one pattern of one row and one of two, which is the difference the pattern list
// filters on. The ids are set before the patterns are added, so that the tests can refer to the
// entries by them.
void addSequinTables() {
    gSequinShapeManager.add(PSequinShape("Round", kSetRoundId, {}));
    gSequinShapeManager.add(PSequinShape("Star", kSetStarId, {}));
    PSequinPattern one("Single", 1), two("Double", 2);
    one.setID(kOneRowId);
    two.setID(kTwoRowsId);
    gSequinPatternManager.add(one);
    gSequinPatternManager.add(two);
    gSegmentColorData.setSegmentColor(6);
}

// Reads the entries from the control itself by window messages, in list order, so a position from
// d.selection() can index the result. A failed count is negative, which skips the loop and gives
// an empty list.
std::vector<std::string> comboItems(automation::ModalDialog& d, int id) {
    std::vector<std::string> out;
    HWND combo = d.item(id);
    const LRESULT n = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

// Hands the dialog the addresses of all ten fields, so v must outlive execute() and any early
// write by the dialog would show up in it. Returns 1 for OK and 2 for Cancel.
int runSettings(SettingValues& v) {
    SSet dialog(nullptr);
    dialog.setSettingObjects(&v.usePattern, &v.pattern, &v.shape1, &v.shape2, &v.colour1, &v.colour2, &v.size1,
                             &v.size2, &v.hole1, &v.hole2);
    return dialog.execute();
}

TEST(SequinSettingDialog, ShowsTheCallerValuesAndWritesTheTypedOnes) {
    apptest::StartedApp app;
    addSequinTables();
    SettingValues v{1, kOneRowId, kSetStarId, kSetRoundId, 3, 2, 35, 15, 8, 6};
    automation::expectDialog(SSet::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Sequin Settings");
        EXPECT_EQ(std::stod(d.text(SSet::kSize1)), 7.0) << "35 fifths are 7 mm";
        const std::vector<std::string> patterns = comboItems(d, SSet::kPattern);
        const int chosen = d.selection(SSet::kPattern);
        // No selection gives a negative position, which the cast below would turn into a huge
        // index.
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(patterns[static_cast<size_t>(chosen)], "Single");
        d.setText(SSet::kSize1, "8");
        // The box starts ticked because usePattern is 1, so this one click clears it and 0 is
        // expected back.
        d.click(SSet::kUsePattern);
        // List positions count from 0 and colours from 1: position 4 comes back as colour 5.
        d.select(SSet::kColour1, 4);
        d.click(IDOK);
    });
    ASSERT_EQ(runSettings(v), 1);
    EXPECT_DOUBLE_EQ(v.size1, 40) << "8 mm are 40 fifths";
    EXPECT_EQ(v.usePattern, 0);
    EXPECT_EQ(v.colour1, 5);
    // From here on the fields the script left alone are checked: they must survive OK with the
    // values they came in with.
    EXPECT_TRUE(v.pattern == kOneRowId);
    EXPECT_TRUE(v.shape1 == kSetStarId);
    EXPECT_DOUBLE_EQ(v.hole2, 6);
}

// The box shows the caller's choice ticked or clear, and a tick a person
// gives it turns the pattern on.
TEST(SequinSettingDialog, UsePatternShowsTickedAndATickTurnsThePatternOn) {
    apptest::StartedApp app;
    addSequinTables();
    for (int use : {1, 0}) {
        SettingValues v{use, kOneRowId, kSetStarId, kSetRoundId, 3, 2, 35, 15, 8, 6};
        automation::expectDialog(SSet::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(SendMessage(d.item(SSet::kUsePattern), BM_GETCHECK, 0, 0), use ? BST_CHECKED : BST_UNCHECKED)
                << use;
            // A click toggles the box, so each round ends with the opposite of the value it
            // started from, and both directions are covered.
            d.click(SSet::kUsePattern);
            d.click(IDOK);
        });
        ASSERT_EQ(runSettings(v), 1);
        EXPECT_EQ(v.usePattern, use ? 0 : 1) << "the click turned it " << (use ? "off" : "on");
    }
}

TEST(SequinSettingDialog, PatternsOfMoreRowsAreNotOfferedButTheCallersStays) {
    apptest::StartedApp app;
    addSequinTables();
    // The caller already uses the two-row pattern, which the list would otherwise leave out.
    SettingValues v{1, kTwoRowsId, kSetRoundId, kSetRoundId, 1, 1, 35, 15, 8, 6};
    automation::expectDialog(SSet::kTemplate, [&](automation::ModalDialog& d) {
        const std::vector<std::string> items = comboItems(d, SSet::kPattern);
        EXPECT_NE(std::find(items.begin(), items.end(), "Single"), items.end());
        // A count of exactly 1 catches both mistakes: dropping the caller's pattern, and adding it
        // a second time.
        EXPECT_EQ(std::count(items.begin(), items.end(), "Double"), 1) << "the caller's pattern, once";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(runSettings(v), 2);
}

TEST(SequinSettingDialog, AMissingOrRefusedValueWritesNothing) {
    apptest::StartedApp app;
    addSequinTables();
    const SettingValues before{1, kOneRowId, kSetRoundId, kSetStarId, 2, 4, 35, 15, 8, 6};
    struct Case {
        const char* what;
        // Enters the one bad value of the case; the script calls it after making its valid
        // changes.
        std::function<void(automation::ModalDialog&)> spoil;
    } cases[] = {
        {"a hole size that is no measure", [](automation::ModalDialog& d) { d.setText(SSet::kHole2, "abc"); }},
        {"an empty size", [](automation::ModalDialog& d) { d.setText(SSet::kSize2, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied anew for each case, so a write in one case cannot hide or cause a failure in the
        // next.
        SettingValues v = before;
        automation::expectDialog(SSet::kTemplate, [&](automation::ModalDialog& d) {
            // Values before the refused one are changed first: none may reach
            // the caller.
            d.click(SSet::kUsePattern);
            // A valid change that would arrive as 45 fifths if the dialog wrote values one by one
            // while checking them.
            d.setText(SSet::kSize1, "9");
            c.spoil(d);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            // OK was refused, so only this click lets execute() return, with 2.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(runSettings(v), 2);
        EXPECT_TRUE(v == before);
        // These two fields are the ones the script changed validly; had they been written, they
        // would read 0 and 45.
        EXPECT_EQ(v.usePattern, 1);
        EXPECT_DOUBLE_EQ(v.size1, 35);
    }
}

// As a person sees it over the caller's values, the pattern in use.
TEST(SequinSettingDialog, LooksAsReviewed) {
    apptest::StartedApp app;
    addSequinTables();
    TempDir dir;
    const std::string png = dir.file("dialog-sequin-settings.png");
    SettingValues v{1, kOneRowId, kSetStarId, kSetRoundId, 3, 2, 35, 15, 8, 6};
    automation::expectDialog(SSet::kTemplate, [&](automation::ModalDialog& d) {
        // The picture has to be taken inside the script, while the dialog's window still exists;
        // the comparison with the golden image follows once the dialog has ended.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(runSettings(v), 2);
    EXPECT_GOLDEN(png, "dialog-sequin-settings");
}

}  // namespace
