// The angle and laser applique order dialogs as their callers run them: the
// angle brought into 0 to 360 by whole turns (a value that is not finite is
// refused), and the offset clamped and handed back in tenths of a millimetre
// whichever unit the user sees.
#include "dialogs/DefineAngleDlg.h"
#include "dialogs/LaserAppliqueOrderDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

TEST(AngleDialog, OkWritesTheAngleWithinWholeTurns) {
    struct Case {
        const char* typed;
        // Null where no exact text is expected and only the range is checked.
        const char* written;
    } cases[] = {
        {"90", "90.000000"},     {"-90", "270.000000"}, {"360", "360.000000"},  {"720", "360.000000"},
        {"-360", "0.000000"},    {"abc", "0.000000"},   {"45deg", "45.000000"}, {"1080.5", "0.500000"},
        {"-0.25", "359.750000"}, {"1e300", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CString text("0");
        automation::expectDialog("#7023", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter the angle");
            EXPECT_EQ(d.text(DefineAngleDlg::kAngle), "0");
            d.type(DefineAngleDlg::kAngle, c.typed);
            d.click(IDOK);
        });
        DefineAngleDlg dialog(nullptr, &text);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        if (c.written) {
            EXPECT_EQ(std::string(text), c.written);
        } else {  // a huge angle is still brought into one turn, quickly
            // Doubles near 1e300 lie much further apart than 360, so the remainder says nothing
            // useful and only the bounds are tested.
            double v = std::strtod(text, nullptr);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 360);
        }
    }
}

TEST(AngleDialog, AnAngleThatIsNotFiniteIsRefusedAndTheDialogStaysOpen) {
    StartedApp app;
    // "1e999" is written as an ordinary number but exceeds the range of a double and reads as
    // infinity, so it belongs with the others.
    for (const char* typed : {"inf", "-infinity", "nan", "1e999"}) {
        SCOPED_TRACE(typed);
        CString text("0");
        automation::expectDialog("#7023", [&](automation::ModalDialog& d) {
            d.type(DefineAngleDlg::kAngle, typed);
            // Must be registered before the click on OK, because the message box comes up during
            // that click.
            automation::expectMessageBox("invalid value", IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        DefineAngleDlg dialog(nullptr, &text);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The caller's text keeps its old value, as neither the refused OK nor the Cancel may
        // write to it.
        EXPECT_EQ(std::string(text), "0");
    }
}

// As the design window opens it: the angle "0".
TEST(AngleDialog, LooksAsReviewed) {
    StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-angle.png");
    automation::expectDialog("#7023", [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    CString text("0");
    DefineAngleDlg dialog(nullptr, &text);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-angle");
}

// The offset is kept within 0 to 1000 tenths, that is 100 mm. Under imperial units "10" means 2540
// tenths and is cut to 1000, shown as 3.937 in. A unit typed with the number beats the preference:
// "1 in" under metric gives 254. Not-a-number ends as 0.
TEST(LaserOrderDialog, TheOffsetComesBackInTenthsOfAMillimetreOnBothUnitPaths) {
    StartedApp app;
    struct Case {
        bool metric;
        const char* typed;
        double tenths;
        const char* shown;
    } cases[] = {
        {true, "2.5", 25, "2.5 mm"},    {true, "-5", 0, "0.0 mm"},       {true, "500", 1000, "100.0 mm"},
        {true, "1 in", 254, "25.4 mm"}, {false, "1", 254, "1.000 in"},   {false, "0.1", 25.4, "0.100 in"},
        {false, "-5", 0, "0.000 in"},   {false, "10", 1000, "3.937 in"}, {false, "nan", 0, "0.000 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.metric)
            app.user.getUnitPreferences()->setMetric();
        else
            app.user.getUnitPreferences()->setImperial();
        // Starts outside the permitted range, so that the cases expecting 0 fail if the dialog
        // never writes the offset.
        double offset = -1;
        bool after = false;
        automation::expectDialog("#7035", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Segment Order");
            EXPECT_EQ(d.check(LaserAppliqueOrderDlg::kBefore), BST_CHECKED);
            d.type(LaserAppliqueOrderDlg::kOffset, c.typed);
            d.focus(LaserAppliqueOrderDlg::kBefore);  // leaving the edit shows the clamped value
            EXPECT_EQ(d.text(LaserAppliqueOrderDlg::kOffset), c.shown);
            // The dialog opened with the other choice checked, so after can become true only
            // through this click.
            d.click(LaserAppliqueOrderDlg::kAfter);
            d.click(IDOK);
        });
        LaserAppliqueOrderDlg dialog(nullptr, &offset, &after);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The inch cases go through a floating-point conversion, so the result is compared with a
        // small tolerance.
        EXPECT_NEAR(offset, c.tenths, 1e-9);
        EXPECT_TRUE(after);
    }
}

TEST(LaserOrderDialog, EscapeEndsItWithCancelAndTheBorderChoiceUntold) {
    StartedApp app;
    double offset = 0;
    bool after = false;
    automation::expectDialog("#7035", [&](automation::ModalDialog& d) {
        // Changes the choice first; without it, after would stay false even if Escape did write
        // the choice back.
        d.click(LaserAppliqueOrderDlg::kAfter);
        // Aimed at the edit field, as if it had the focus. IsDialogMessage turns the key into the
        // dialog's cancel command and returns true for a message it handled; nothing else in the
        // script ends the dialog.
        MSG escape{d.item(LaserAppliqueOrderDlg::kOffset), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessage(d.hwnd(), &escape));
    });
    LaserAppliqueOrderDlg dialog(nullptr, &offset, &after);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(after);
}

// As a metric user first sees it: the cut before the border, no offset.
// OK is its only button.
TEST(LaserOrderDialog, LooksAsReviewed) {
    StartedApp app;
    // The offset's text depends on the unit preference, so it is fixed here to keep the picture
    // the same on every run.
    app.user.getUnitPreferences()->setMetric();
    TempDir dir;
    const std::string png = dir.file("dialog-laser-applique-order.png");
    automation::expectDialog("#7035", [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDOK);
    });
    // Both start values differ from the first view described above, so the picture cannot come out
    // right merely by echoing them.
    double offset = -1;
    bool after = true;
    LaserAppliqueOrderDlg dialog(nullptr, &offset, &after);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GOLDEN(png, "dialog-laser-applique-order");
}

}  // namespace
