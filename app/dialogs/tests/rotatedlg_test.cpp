// The rotate dialog hands back a clockwise angle from 0 to 360 whatever the
// user typed, and refuses what names no angle without waiting on its size.
#include "dialogs/RotateDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

// Each case opens the dialog on the text "0", types an angle, picks a direction and reads the
// caller's text after DoModal. The dialog gets a pointer to that text and writes it on OK, as a
// clockwise angle with six decimals. Refused input brings up a message box and leaves the text as
// it was, so the handler then has to end the dialog with Cancel.
TEST(RotateDialog, OkWritesAClockwiseAngleWithinOneTurn) {
    // Counter-clockwise negates the angle, and whole turns are then taken off: 90 becomes -90 and
    // then 270, and 1080.5 - 3 * 360 leaves 0.5. Positive whole turns end at 360 and negative ones
    // at 0, so 720 gives 360 while 360 counter-clockwise gives 0. A leading number is enough, so
    // "45deg" counts as 45, and 360 - 45 = 315.
    struct Case {
        const char* typed;
        bool counterClockwise;
        const char* written;
    } cases[] = {
        {"-90", false, "270.000000"},  {"90", true, "270.000000"},    {"360", true, "0.000000"},
        {"720", false, "360.000000"},  {"-360", false, "0.000000"},   {"1080.5", false, "0.500000"},
        {"abc", false, "0.000000"},    {"45deg", true, "315.000000"}, {"-0", false, "0.000000"},
        {"1e15", false, "280.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CString text("0");
        automation::expectDialog("#7008", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter degree of the rotation");
            EXPECT_EQ(d.text(RotateDlg::kAngle), "0");
            EXPECT_EQ(d.check(RotateDlg::kClockwise), BST_CHECKED);
            d.type(RotateDlg::kAngle, c.typed);
            // Clockwise is already checked when the dialog opens, so only the other direction
            // needs a click.
            if (c.counterClockwise) d.click(RotateDlg::kCounterClockwise);
            d.click(IDOK);
        });
        RotateDlg dialog(nullptr, &text);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(std::string(text), c.written);
    }
}

TEST(RotateDialog, AnAngleThatIsNotFiniteOrTooLargeToPlaceIsRefusedAndTheDialogStaysOpen) {
    StartedApp app;
    // 1e20 is finite, but neighbouring doubles there lie 16384 apart, so no angle within a turn
    // can be told from it. At 1e15, which the cases above accept, the step is 0.125. 1e999 is too
    // large for a double at all.
    for (const char* typed : {"1e20", "-1e20", "inf", "nan", "1e999"}) {
        SCOPED_TRACE(typed);
        CString text("0");
        automation::expectDialog("#7008", [&](automation::ModalDialog& d) {
            d.type(RotateDlg::kAngle, typed);
            // The answer to the message box is registered before the click, because the box opens
            // and must be closed while that click is being handled.
            automation::expectMessageBox("invalid value", IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        RotateDlg dialog(nullptr, &text);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(std::string(text), "0");
    }
}

// As a person sees it with an angle typed and counter-clockwise chosen.
TEST(RotateDialog, LooksAsReviewed) {
    StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-rotate.png");
    CString text("0");
    automation::expectDialog("#7008", [&](automation::ModalDialog& d) {
        d.type(RotateDlg::kAngle, "45");
        d.click(RotateDlg::kCounterClockwise);
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    RotateDlg dialog(nullptr, &text);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-rotate");
}

// A null text pointer is allowed: OK still ends the dialog normally, with nowhere to write the
// angle.
TEST(RotateDialog, WithoutATextItOpensNothingToChange) {
    automation::expectDialog("#7008", [&](automation::ModalDialog& d) { d.click(IDOK); });
    RotateDlg dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
