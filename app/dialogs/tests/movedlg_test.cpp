// The displacement dialog: its labels name the user's unit, OK hands back
// the texts as typed, and a typed offset that names no finite number is
// refused when read.
#include "dialogs/MoveDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

// Covers the dialog in two ways: through scripted modal runs and through direct calls to
// readOffset. In a scripted run the callback is registered before execute, which blocks until OK
// (1) or Cancel (2), and the strings passed by address to setStrings are checked afterwards. Text
// and number are separate steps: OK returns what was typed without judging it, and readOffset
// later decides whether it is usable.
TEST(MoveDlg, LabelsShowTheUnitAndOkHandsBackTheTexts) {
    apptest::StartedApp app;
    struct Case {
        int metric;
        const char* xLabel;
        const char* yLabel;
    } cases[] = {{1, "&X offset (mm):", "&Y offset (mm):"}, {0, "&X offset (in):", "&Y offset (in):"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric);
        PString x = "untouched", y = "untouched";
        automation::expectDialog(MoveDlg::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter Displacement");
            EXPECT_EQ(d.text(MoveDlg::kXLabel), c.xLabel);
            EXPECT_EQ(d.text(MoveDlg::kYLabel), c.yLabel);
            EXPECT_EQ(d.text(MoveDlg::kXEdit), "");
            d.type(MoveDlg::kXEdit, "10");
            d.type(MoveDlg::kYEdit, "-2.5");
            d.click(IDOK);
        });
        MoveDlg dialog(nullptr, c.metric);
        dialog.setStrings(&x, &y);
        EXPECT_EQ(dialog.execute(), 1);
        EXPECT_EQ(x.str(), "10");
        EXPECT_EQ(y.str(), "-2.5");
    }
}

// As a person sees it with the offsets typed.
TEST(MoveDlg, LooksAsReviewed) {
    apptest::StartedApp app;
    TempDir dir;
    // The picture has to be taken inside the callback, while the window exists; comparing it with
    // the stored one can wait until the dialog has closed.
    const std::string png = dir.file("dialog-move.png");
    automation::expectDialog(MoveDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.type(MoveDlg::kXEdit, "10");
        d.type(MoveDlg::kYEdit, "-2.5");
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    PString x, y;
    MoveDlg dialog(nullptr, 1);
    dialog.setStrings(&x, &y);
    EXPECT_EQ(dialog.execute(), 2);
    EXPECT_GOLDEN(png, "dialog-move");
}

TEST(MoveDlg, CancelLeavesTheTexts) {
    apptest::StartedApp app;
    PString x = "a", y = "b";
    automation::expectDialog(MoveDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.type(MoveDlg::kXEdit, "10");
        d.click(IDCANCEL);
    });
    MoveDlg dialog(nullptr, 1);
    dialog.setStrings(&x, &y);
    EXPECT_EQ(dialog.execute(), 2);
    EXPECT_EQ(x.str(), "a");
}

// Text without a leading number, such as "abc" or "", is accepted and reads as 0, and "1.5mm"
// stops at the unit. Refusal is kept for infinities and NaN, including "1e999", which exceeds the
// range of a double.
TEST(MoveDlg, AnOffsetIsItsLeadingNumberAndNeverInfinite) {
    struct Case {
        const char* text;
        bool read;
        double value;
    } cases[] = {{"10", true, 10},       {"1.5mm", true, 1.5}, {"", true, 0},           {"abc", true, 0},
                 {"-0.25", true, -0.25}, {"inf", false, 0},    {"-infinity", false, 0}, {"nan", false, 0},
                 {"1e999", false, 0},    {"-1e400", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 123 is no case's result, so finding it afterwards proves that a refused text leaves the
        // output argument alone.
        double v = 123;
        EXPECT_EQ(MoveDlg::readOffset(c.text, v), c.read);
        EXPECT_EQ(v, c.read ? c.value : 123);
    }
}

}  // namespace
