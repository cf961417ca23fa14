// The duplicate displacement dialog: the labels name the user's unit, the
// relative-to choice and the repeats round-trip, OK hands back the texts as
// typed and Cancel leaves the caller's values.
#include "dialogs/CopygrouDlg.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

// Scripts the modal dialog from a callback: expectDialog is given the steps first, because execute
// blocks until a button ends the dialog. The callback types into the edits and clicks while the
// window is open, and the assertions on the caller's variables run once execute has returned, 1
// for OK and 2 for Cancel. setValues passes the addresses of those variables, so they are declared
// before the dialog and outlive it.
TEST(CopygrouDlg, LabelsShowTheUnitAndTheChoiceRoundTrips) {
    apptest::StartedApp app;
    const struct {
        int metric, relative;
        const char* xLabel;
    } cases[] = {{1, 0, "&X offset (mm):"}, {0, 1, "&X offset (in):"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metric);
        // The marker text shows two things: the X edit opens empty whatever the caller's string
        // holds, and OK overwrites y with "" although its edit was never typed in. Repeats
        // differs, as its "1" is shown on opening.
        PString x = "untouched", y = "untouched", repeats = "1";
        int relative = c.relative;
        automation::expectDialog(CopygrouDlg::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter Duplicate Displacement");
            EXPECT_EQ(d.text(CopygrouDlg::kXLabel), c.xLabel);
            // Index 1 is the letter after the ampersand, so "&X offset (mm):" becomes "&Y offset
            // (mm):".
            EXPECT_EQ(d.text(CopygrouDlg::kYLabel), std::string(c.xLabel).replace(1, 1, "Y"));
            EXPECT_EQ(d.text(CopygrouDlg::kXEdit), "");
            EXPECT_EQ(d.text(CopygrouDlg::kRepeatsEdit), "1");
            EXPECT_EQ(d.check(CopygrouDlg::kFirst), c.relative ? 0 : 1);
            EXPECT_EQ(d.check(CopygrouDlg::kLast), c.relative);
            d.type(CopygrouDlg::kXEdit, "10");
            d.click(IDOK);
        });
        CopygrouDlg dialog(nullptr, c.metric);
        dialog.setValues(&x, &y, &relative, &repeats);
        EXPECT_EQ(dialog.execute(), 1);
        EXPECT_EQ(x.str(), "10");
        EXPECT_EQ(y.str(), "");
        EXPECT_EQ(relative, c.relative);
        EXPECT_EQ(repeats.str(), "1");
    }
}

TEST(CopygrouDlg, OkTakesTheTypedValuesAndCancelLeavesThem) {
    apptest::StartedApp app;
    PString x = "a", y = "b", repeats = "1";
    int relative = 0;
    automation::expectDialog(CopygrouDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.type(CopygrouDlg::kYEdit, "5");
        d.type(CopygrouDlg::kRepeatsEdit, "3");
        d.click(CopygrouDlg::kLast);
        d.click(IDCANCEL);
    });
    {
        CopygrouDlg dialog(nullptr, 1);
        dialog.setValues(&x, &y, &relative, &repeats);
        EXPECT_EQ(dialog.execute(), 2);
    }
    EXPECT_EQ(x.str(), "a");
    EXPECT_EQ(repeats.str(), "1");
    EXPECT_EQ(relative, 0);
    // The same three edits as in the cancelled run, so the button alone accounts for the different
    // outcome.
    automation::expectDialog(CopygrouDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.type(CopygrouDlg::kYEdit, "5");
        d.type(CopygrouDlg::kRepeatsEdit, "3");
        d.click(CopygrouDlg::kLast);
        d.click(IDOK);
    });
    CopygrouDlg dialog(nullptr, 1);
    dialog.setValues(&x, &y, &relative, &repeats);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(y.str(), "5");
    EXPECT_EQ(repeats.str(), "3");
    EXPECT_EQ(relative, 1);
}

}  // namespace
