// The align dialog's choices and their codes, and the size dialog: its unit
// labels, its uniform mode (the Y field follows the X field, the caller's
// texts change on OK only) and how a typed size is read.
#include "dialogs/PAlignDlg.h"
#include "dialogs/PDimensionDlg.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Runs the dialog once per row: the listed clicks, then OK or Cancel, then a check of the two
// codes. Across, 1 is left, 2 right and 3 centre; down, 1 is top, 2 bottom and 3 centre; 0 is none
// in both.
TEST(PAlignDlg, EachChoiceGivesItsCodesAndCancelGivesNone) {
    apptest::StartedApp app;
    using A = PAlignDlg;
    struct Case {
        const char* what;
        std::vector<int> clicks;
        int end;
        int h, v;
    };
    const Case cases[] = {
        {"confirmed as it opens: centre across, none down", {}, IDOK, 3, 0},
        {"left and top", {A::kLeft, A::kTop}, IDOK, 1, 1},
        {"right and bottom", {A::kRight, A::kBottom}, IDOK, 2, 2},
        {"centre down", {A::kCentreDown}, IDOK, 3, 3},
        {"none across", {A::kNoneAcross}, IDOK, 0, 0},
        {"a later choice of a direction wins", {A::kLeft, A::kRight, A::kTop, A::kNoneDown}, IDOK, 2, 0},
        {"cancelled after choices", {A::kLeft, A::kTop}, IDCANCEL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 9 is no valid code, so finding 0 after construction proves that the constructor wrote
        // it.
        int h = 9, v = 9;
        // The script has to be in place before execute, which does not return until the dialog is
        // closed. The lambda runs while it is open.
        automation::expectDialog(A::kTemplate, [&](automation::ModalDialog& d) {
            for (int id : c.clicks) d.click(id);
            d.click(c.end);
        });
        A dialog(nullptr, nullptr, &h, &v);
        EXPECT_EQ(h, 0);  // set at once
        EXPECT_EQ(v, 0);
        // execute answers 1 for OK and 2 for Cancel.
        EXPECT_EQ(dialog.execute(), c.end == IDOK ? 1 : 2);
        // A cancelled row expects the constructor's 0, not the 9 from before it and not the
        // clicked codes.
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
    }
}

TEST(PAlignDlg, OpensWithItsCaptionAndTwoGroupsOfChoices) {
    apptest::StartedApp app;
    using A = PAlignDlg;
    int h = 0, v = 0;
    automation::expectDialog(A::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Align Segments");
        EXPECT_EQ(d.text(A::kAcrossGroup), "Horizontal alignment");
        EXPECT_EQ(d.text(A::kDownGroup), "Vertical alignment");
        const std::pair<int, const char*> labels[] = {
            {A::kLeft, "&Left"}, {A::kRight, "&Right"},   {A::kCentreAcross, "Ce&nter"}, {A::kNoneAcross, "None"},
            {A::kTop, "&Top"},   {A::kBottom, "&Bottom"}, {A::kCentreDown, "&Center"},   {A::kNoneDown, "None"}};
        for (const auto& [id, label] : labels) EXPECT_EQ(d.text(id), label) << id;
        // Together with the two checks below, this shows that each group opens with exactly one
        // choice set.
        for (int id : {A::kLeft, A::kRight, A::kNoneAcross, A::kTop, A::kBottom, A::kCentreDown})
            EXPECT_EQ(d.check(id), BST_UNCHECKED) << id;
        EXPECT_EQ(d.check(A::kCentreAcross), BST_CHECKED);
        EXPECT_EQ(d.check(A::kNoneDown), BST_CHECKED);
        // A choice down leaves the one across alone.
        d.click(A::kTop);
        EXPECT_EQ(d.check(A::kNoneDown), BST_UNCHECKED);
        EXPECT_EQ(d.check(A::kCentreAcross), BST_CHECKED);
        d.click(IDCANCEL);
    });
    A dialog(nullptr, nullptr, &h, &v);
    EXPECT_EQ(dialog.execute(), 2);
}

TEST(PDimensionDlg, LabelsShowTheUnitAndOkHandsBackTheTexts) {
    apptest::StartedApp app;
    using D = PDimensionDlg;
    struct Case {
        int metric;
        const char *xLabel, *yLabel;
    } cases[] = {{1, "&X size (mm):", "&Y size (mm):"}, {0, "&X size (in):", "&Y size (in):"}};
    // The texts are the same in both units: the unit changes the labels and does not convert "20"
    // or "10".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric);
        PString x = "20", y = "10";
        automation::expectDialog(D::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter Size Parameters");
            EXPECT_EQ(d.text(D::kXLabel), c.xLabel);
            EXPECT_EQ(d.text(D::kYLabel), c.yLabel);
            EXPECT_EQ(d.text(D::kXEdit), "20");
            EXPECT_EQ(d.text(D::kYEdit), "10");
            EXPECT_TRUE(IsWindowEnabled(d.item(D::kYEdit)));
            d.type(D::kXEdit, "7.5");
            d.type(D::kYEdit, "3");
            // Not yet the caller's.
            EXPECT_EQ(x.str(), "20");
            d.click(IDOK);
        });
        D dialog(nullptr, c.metric, 0);
        dialog.setStrings(&x, &y);
        EXPECT_EQ(dialog.execute(), 1);
        EXPECT_EQ(x.str(), "7.5");
        EXPECT_EQ(y.str(), "3");
    }
}

// Uniform: the disabled Y field shows the X size and follows each
// keystroke; the caller's Y text changes on OK only.
TEST(PDimensionDlg, UniformModeYFollowsXAndCancelLeavesTheCallersTexts) {
    apptest::StartedApp app;
    using D = PDimensionDlg;
    // Both runs make the same edits, so the button that ends them is the only cause of a different
    // result.
    for (int end : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(end);
        PString x = "20", y = "10";
        automation::expectDialog(D::kTemplate, [&](automation::ModalDialog& d) {
            // The caller's Y is "10", but the field already shows the X size. The caller's
            // variable still reads "10" two lines down.
            EXPECT_EQ(d.text(D::kYEdit), "20");
            EXPECT_FALSE(IsWindowEnabled(d.item(D::kYEdit)));
            EXPECT_EQ(y.str(), "10");
            std::string typed;
            d.setText(D::kXEdit, "");
            // Sets the whole text anew for each character: "1", "12", "12.", "12.5". Y has to copy
            // the unfinished "12." as well, so it follows the text and not a parsed number.
            for (char ch : std::string("12.5")) {
                typed += ch;
                d.setText(D::kXEdit, typed);
                EXPECT_EQ(d.text(D::kYEdit), typed);
            }
            d.type(D::kXEdit, "30");
            EXPECT_EQ(d.text(D::kYEdit), "30");
            EXPECT_EQ(x.str(), "20");
            EXPECT_EQ(y.str(), "10");
            d.click(end);
        });
        D dialog(nullptr, 1, 1);
        dialog.setStrings(&x, &y);
        dialog.execute();
        // On OK both texts become "30", Y taking the X size; on Cancel they keep their different
        // starting values.
        EXPECT_EQ(x.str(), end == IDOK ? "30" : "20");
        EXPECT_EQ(y.str(), end == IDOK ? "30" : "10");
    }
}

TEST(PDimensionDlg, ASizeIsTheLongestLeadingNumberAndOneBeyondTheDesignMakesNothing) {
    constexpr double kTenthsPerMm = 10;
    struct Case {
        const char* text;
        bool usable;
        double size;  // design units, when usable
    };
    // Sizes are typed in millimetres and scaled by 10, so "1e2x" reads as 100 and gives 1000. The
    // limit of 2^30 is itself allowed: 107374182.4 gives exactly 1073741824, while 107374182.5
    // would give 1073741825 and is refused. Text without a number is usable and gives 0, whereas
    // the words for infinity and not-a-number are refused.
    const Case cases[] = {
        {"20", true, 200},
        {"  -2.5mm", true, -25},
        {"1e2x", true, 1000},
        {"3e", true, 30},   // no digits after the e: not an exponent
        {"0x10", true, 0},  // decimal only: the 0
        {".5", true, 5},
        {"", true, 0},  // no number is 0, a zero-sized shape
        {"abc", true, 0},
        {"107374182.4", true, 1073741824.0},  // 2^30 design units
        {"-107374182.4", true, -1073741824.0},
        {"107374182.5", false, 0},
        {"1e999", false, 0},
        {"inf", false, 0},
        {"-Infinity", false, 0},
        {"nan", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 42 is the result of no row, so still finding it after a refusal shows that readSize left
        // the output alone.
        double size = 42;
        EXPECT_EQ(PDimensionDlg::readSize(PString(c.text), kTenthsPerMm, size), c.usable);
        EXPECT_DOUBLE_EQ(size, c.usable ? c.size : 42);
    }
    // Finite typed, but not once scaled.
    double size = 42;
    // 1e308 fits a double, but times 1e10 it overflows to infinity, so the range has to be checked
    // on the scaled value.
    EXPECT_FALSE(PDimensionDlg::readSize(PString("1e308"), 1e10, size));
    EXPECT_DOUBLE_EQ(size, 42);
}

}  // namespace
