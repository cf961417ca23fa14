// The exchange helpers that name the field: each refusal shows its message,
// changes the field as it should and keeps the dialog open.
#include "besko/PUnits.h"
#include "corvane/DataExchange.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {

// Runs the exchange helpers inside a modal dialog and checks what they accept, refuse and write
// back. A test hands its DDX and DDV calls to the dialog as a function, queues a script of user
// actions, and then calls DoModal, which plays the script. The function captures the test's
// variables by reference, so a value read on OK can be checked once DoModal returns. The message
// formats must be in the string manager before a dialog runs, because the expected texts are built
// from them.
enum : int { kLabel = 300, kField = 301, kOther = 302 };

// The first label has blanks around it and no colon, the other already ends in one. Messages for
// both must start the same way, so these odd texts are part of the test.
const DialogItem kItems[] = {
    {WC_STATIC, kLabel, "  Width  ", WS_VISIBLE, 4, 4, 40, 8},
    {WC_EDIT, kField, "", WS_TABSTOP | WS_VISIBLE, 48, 4, 60, 12},
    {WC_STATIC, kOther, "Height:", WS_VISIBLE, 4, 20, 40, 8},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_VISIBLE, 4, 60, 40, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_VISIBLE, 48, 60, 40, 14},
};
// The last number is the count of kItems and has to change with that table.
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION, "Values", "MS Sans Serif", 8, 0, 0, 120, 80, kItems, 5};

// A dialog whose exchange the test chooses.
class ValuesDialog : public CDialog {
public:
    // The function is kept for the dialog's whole life, so whatever it captures by reference must
    // outlive DoModal.
    explicit ValuesDialog(std::function<void(CDataExchange*)> exchange)
        : CDialog("VALUES"), exchange_(std::move(exchange)) {}

protected:
    void DoDataExchange(CDataExchange* dx) override { exchange_(dx); }

private:
    std::function<void(CDataExchange*)> exchange_;
};

class DataExchange : public ::testing::Test {
protected:
    // The first %s takes the label with its colon, so "Width:" gives "Width: value must be an
    // integer." With no label it is empty and the message starts with the blank that follows it.
    void SetUp() override {
        platform::resources::addTestDialogTemplate("VALUES", kTemplate);
        auto* strings = getStringResManager();
        strings->setString(3856, "%s value must be an integer.");
        strings->setString(3857, "%s value must be between %s and %s.");
        strings->setString(3858, "%s length must not exceed %d characters.");
        strings->setString(3859, "%s invalid path.");
        strings->setString(3860, "%s invalid currency string.");
    }
    void TearDown() override { getStringResManager()->clear(); }

    // Runs the dialog: the field gets 'text', OK is pressed; a refusal must
    // show 'message' (empty: none) and keep the dialog open, after which
    // Cancel ends it. Answers the field's text after the OK.
    std::string run(ValuesDialog& dlg, const std::string& text, const std::string& message) {
        std::string field;
        automation::expectDialog("VALUES", [&](automation::ModalDialog& d) {
            d.setText(kField, text);
            // The answer to the message box is queued before the click, because the box opens and
            // closes while OK is being handled.
            if (!message.empty()) automation::expectMessageBox("", IDOK);
            d.click(IDOK);
            field = d.text(kField);
            if (!message.empty()) {
                EXPECT_FALSE(d.ended());
                EXPECT_EQ(automation::shownMessageBoxes().back().text, message);
                // The path and length helpers are not told which field they check, yet the focus
                // must be on the edit field after their refusals too.
                EXPECT_EQ(GetFocus(), d.item(kField));
                d.click(IDCANCEL);
            }
        });
        // The script above runs inside this call. After a refusal it has to press Cancel, as OK
        // has left the dialog open.
        dlg.DoModal();
        return field;
    }
};

// Blanks and tabs around the number are accepted, but not inside it, and a sign before zero is
// refused. A number too large for an int is no refusal: 99999999999 arrives as INT_MAX.
TEST_F(DataExchange, IntegerFieldsTakeOnlyWholeIntegers) {
    struct Case {
        const char* text;
        bool taken;
        int value;
    } cases[] = {
        {"  42\t", true, 42}, {"-7", true, -7}, {"0", true, 0},   {"4 2", false, 0}, {"", false, 0},
        {"abc", false, 0},    {"+0", false, 0}, {"-0", false, 0}, {"12x", false, 0}, {"99999999999", true, INT_MAX},
    };
    for (auto& c : cases) {
        // The variable starts at 5 and the fallback is 17, so the checks can tell them apart: a
        // refusal writes 17 into the field and leaves the variable at 5.
        int value = 5;
        ValuesDialog dlg([&](CDataExchange* dx) { DDX_Text(dx, kField, value, 17, kLabel); });
        std::string field = run(dlg, c.text, c.taken ? "" : "Width: value must be an integer.");
        if (c.taken) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, 5) << c.text;
            EXPECT_EQ(field, "17") << c.text;  // the fallback is put back
        }
    }
}

TEST_F(DataExchange, TheLabelStartsTheMessageWithOneColon) {
    struct Case {
        int labelId;
        const char* message;
    } cases[] = {
        {kLabel, "Width: value must be an integer."},
        {kOther, "Height: value must be an integer."},  // already has its colon
        {-1, " value must be an integer."},
        {999, " value must be an integer."},  // no such control
    };
    for (auto& c : cases) {
        int value = 0;
        ValuesDialog dlg([&](CDataExchange* dx) { DDX_Text(dx, kField, value, 0, c.labelId); });
        run(dlg, "x", c.message);
    }
}

// The fallback is itself brought into 1 to 100 before it goes into the field: 0 becomes 1, 400
// becomes 100, and 10 stays. An accepted 50 is left as typed, and the fallback plays no part.
TEST_F(DataExchange, RangesPutTheClampedFallbackBack) {
    struct Case {
        const char* text;
        int fallback;
        const char* field;  // after OK
        bool refused;
    } cases[] = {{"500", 10, "10", true}, {"500", 0, "1", true}, {"0", 400, "100", true}, {"50", 10, "50", false}};
    for (auto& c : cases) {
        ValuesDialog dlg([&](CDataExchange* dx) { DDV_MinMaxInt(dx, kField, c.fallback, 1, 100, kLabel); });
        EXPECT_EQ(run(dlg, c.text, c.refused ? "Width: value must be between 1 and 100." : ""), c.field) << c.text;
    }
}

TEST_F(DataExchange, PathsAreCheckedForLengthAndForm) {
    // 260 bytes that make a short full path, and one byte more.
    std::string ok = "a";
    while (ok.size() < 258) ok += "/.";
    // The loop stops at 259 bytes, "a" and 129 times "/.". The added dot makes the last part "..",
    // which still resolves to a short path, so the limit of 260 is seen to apply to the text as
    // given.
    ok.resize(260, '.');
    ASSERT_EQ(ok.size(), 260u);
    std::string tooLong = ok + "x";
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {{ok, ""}, {tooLong, "Width: length must not exceed 260 characters."}};
    for (auto& c : cases) {
        ValuesDialog dlg([&](CDataExchange* dx) { DDV_Path(dx, CString(c.path), kLabel); });
        run(dlg, "", c.message);
    }
    // Six characters against a limit of five. The text comes from the caller, so the empty field
    // has no influence on the result.
    ValuesDialog chars([&](CDataExchange* dx) { DDV_MaxChars(dx, CString("abcdef"), 5, kLabel); });
    run(chars, "", "Width: length must not exceed 5 characters.");
}

TEST_F(DataExchange, CurrencyFollowsTheUsersLocale) {
    platform::locale::setUserLocale("de_DE");
    ASSERT_EQ(platform::locale::decimalSeparator("de_DE"), ",") << "the de_DE locale is not installed";
    double amount = 0;
    ValuesDialog dlg([&](CDataExchange* dx) { DDX_Currency(dx, kField, amount, kLabel); });
    run(dlg, "12,50", "");
    EXPECT_DOUBLE_EQ(amount, 12.5);
    ValuesDialog bad([&](CDataExchange* dx) { DDX_Currency(dx, kField, amount, kLabel); });
    // A second decimal comma makes the text invalid. The amount must stay 12.5, which the next
    // dialog confirms by showing "12,50".
    run(bad, "12,5,0", "Width: invalid currency string.");

    // Loading shows the amount as money of the locale.
    automation::expectDialog("VALUES", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(kField).substr(0, 5), "12,50");
        d.click(IDCANCEL);
    });
    ValuesDialog shown([&](CDataExchange* dx) { DDX_Currency(dx, kField, amount, kLabel); });
    shown.DoModal();

    // What loading showed, currency sign and all, reads back unchanged.
    automation::expectDialog("VALUES", [&](automation::ModalDialog& d) { d.click(IDOK); });
    // An amount above a thousand also covers digit grouping, should the locale's money format use
    // it.
    amount = 1234.5;
    ValuesDialog untouched([&](CDataExchange* dx) { DDX_Currency(dx, kField, amount, kLabel); });
    EXPECT_EQ(untouched.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(amount, 1234.5);
}

// Lines per inch are 25.4 divided by millimetres, so the order of the bounds turns round: 0.8 mm
// gives 31.75 and 0.2 mm gives 127.00. The smaller number has to be named first in either unit.
TEST_F(DataExchange, DensityBoundsAreNamedInTheUnitsOrder) {
    struct Case {
        int unit;
        const char* message;
    } cases[] = {
        {kDensityMillimetres, "Width: value must be between 0.20 mm and 0.80 mm."},
        {kDensityLinesPerInch, "Width: value must be between 31.75 l/in and 127.00 l/in."},
    };
    for (auto& c : cases) {
        double density = 0.4;
        ValuesDialog dlg([&](CDataExchange* dx) {
            DDX_Density(dx, kField, density, c.unit, kLabel);
            // This check looks at the variable and not at the field, so it must follow the call
            // that reads the field into it.
            DDV_MinMaxDensity(dx, density, 0.2, 0.8, c.unit, kLabel);
        });
        run(dlg, "1.0 mm", c.message);
    }
}

TEST_F(DataExchange, AnUnchangedDensityKeepsItsStoredValueInEveryUnit) {
    // 0.4 mm shows as 63.50 l/in, which reads back a hair below 0.4.
    for (int unit : {kDensityMillimetres, kDensityLinesPerInch}) {
        double density = 0.4;
        std::string shown;
        automation::expectDialog("VALUES", [&](automation::ModalDialog& d) {
            shown = d.text(kField);
            d.click(IDOK);
        });
        ValuesDialog dlg([&](CDataExchange* dx) { DDX_Density(dx, kField, density, unit, kLabel); });
        dlg.DoModal();
        // The comparison is exact on purpose: a density converted to text and back would differ in
        // its last bits.
        EXPECT_EQ(density, 0.4) << shown;
        EXPECT_EQ(densityTenths(density), 4) << shown;
    }
    // A typed density is still read, and 63.50 l/in typed is 0.4 in tenths.
    double density = 0.5;
    // The field opens showing 0.5 mm, which is 50.80 l/in, so the typed 63.50 counts as a change
    // and is converted.
    ValuesDialog typed([&](CDataExchange* dx) { DDX_Density(dx, kField, density, kDensityLinesPerInch, kLabel); });
    run(typed, "63.50 l/in", "");
    EXPECT_NEAR(density, 0.4, 1e-9);
    EXPECT_EQ(densityTenths(density), 4);
}

// 25.4 / 63.5 may fall just short of 0.4 and must still give 4, while 0.45 gives 4 and not 5.
// Negative values are cut towards zero, so -0.45 gives -4.
TEST(DensityTenths, TruncateAfterATinyTolerance) {
    struct Case {
        double density;
        int tenths;
    } cases[] = {{0.45, 4}, {25.4 / 63.5, 4}, {0.39, 3}, {0.0, 0}, {2.5, 25}, {-0.45, -4}};
    for (auto& c : cases) EXPECT_EQ(densityTenths(c.density), c.tenths) << c.density;
}

TEST_F(DataExchange, TheCaptionIsTheApplicationsNameOrError) {
    int value = 0;
    {
        ValuesDialog dlg([&](CDataExchange* dx) { DDX_Text(dx, kField, value, 0, kLabel); });
        run(dlg, "x", "Width: value must be an integer.");
        EXPECT_EQ(automation::shownMessageBoxes().back().caption, "Error");
    }
    // From here on an application object exists, and the same refusal takes its caption from it.
    FakeToolApp app;
    ValuesDialog dlg([&](CDataExchange* dx) { DDX_Text(dx, kField, value, 0, kLabel); });
    run(dlg, "x", "Width: value must be an integer.");
    EXPECT_EQ(automation::shownMessageBoxes().back().caption, "Tavik Brindlemar");
}

}  // namespace
