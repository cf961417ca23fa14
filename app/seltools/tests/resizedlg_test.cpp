// The resize dialog applies its own change: one group transform per Apply
// or OK, about the centre of the selection's box, nothing at 100 percent
// and nothing for a size that is no finite number or out of range.
#include "app/seltools/tests/PowerFixture.h"
#include "seltools/ResizeDlg.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;
namespace automation = platform::automation;

namespace {

// Counts the logged commands by undoing them all, then runs the same number again, so that the
// design is back in its changed state when the caller measures it. The limit of 100 stops the loop
// if the log never reports itself empty.
int loggedResizes(PCommandLog& log) {
    int n = 0;
    while (log.moreUndos() && n < 100) {
        log.undo();
        ++n;
    }
    for (int i = 0; i < n; ++i) log.execute();
    return n;
}

// Reads the box from the selection the test holds, with lo and hi as outputs.
void boxOf(PSelection* s, DPoint& lo, DPoint& hi) { s->getHandles()->getMinMax(lo, hi); }

TEST(ResizeDialog, OkAtAHundredPercentAppliesNothingAndHandsBackTheTexts) {
    PowerFixture f(2);
    f.select({0, 1});
    // The texts need not match the design's own units: the box is 15 units wide, but the dialog
    // takes whatever size it is given as 100 percent.
    PString width("15.00 mm"), height("10.00 mm");
    automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Enter Resize Parameters");
        EXPECT_EQ(d.text(ResizeDlg::kWidthLabel), "Width (mm):");
        EXPECT_EQ(d.text(ResizeDlg::kHeightLabel), "Height (mm):");
        EXPECT_EQ(d.text(ResizeDlg::kWidth), "15.00 mm");
        EXPECT_EQ(d.text(ResizeDlg::kWidthPercent), "100.0%");
        EXPECT_EQ(d.check(ResizeDlg::kProportional), BST_CHECKED);
        d.click(IDOK);
    });
    // The second argument picks the unit: 1 labels the fields in mm, 0 in inches. setValues has to
    // come before execute, which runs the dialog until it closes.
    ResizeDlg dialog(f.w, 1);
    dialog.setValues(&width, &height, 1);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(loggedResizes(f.log()), 0);
    EXPECT_EQ(width.str(), "15.00 mm");
}

// As a person first sees it over a selection 15 by 10 millimetres.
TEST(ResizeDialog, LooksAsReviewed) {
    PowerFixture f(2);
    f.select({0, 1});
    PString width("15.00 mm"), height("10.00 mm");
    TempDir dir;
    const std::string png = dir.file("dialog-resize.png");
    automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
        // The picture is taken inside the script, as the window exists only while the dialog is
        // open. Cancel then closes it without a resize.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    ResizeDlg dialog(f.w, 1);
    dialog.setValues(&width, &height, 1);
    dialog.execute();
    EXPECT_GOLDEN(png, "dialog-resize");
}

TEST(ResizeDialog, HalfTheWidthProportionallyHalvesBothInOneCommandAboutTheCentre) {
    PowerFixture f(2);
    PSelection* s = f.select({0, 1});
    PString width("15"), height("10");
    automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.type(ResizeDlg::kWidthPercent, "50");
        // The other percentage copies the typed text as it is, so it reads "50" and not "50.0%".
        // The sizes are worked out anew: 15 becomes 7.50 and 10 becomes 5.00.
        EXPECT_EQ(d.text(ResizeDlg::kHeightPercent), "50");
        EXPECT_EQ(d.text(ResizeDlg::kWidth), "7.50 mm");
        EXPECT_EQ(d.text(ResizeDlg::kHeight), "5.00 mm");
        d.click(IDOK);
    });
    ResizeDlg dialog(f.w, 1);
    dialog.setValues(&width, &height, 1);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(loggedResizes(f.log()), 1);
    DPoint lo, hi;
    boxOf(s, lo, hi);
    // The centre (7.5, 5) stays put. Half of the new width 7.5 is 3.75 on either side, giving 3.75
    // to 11.25, and the height runs from 2.5 to 7.5 likewise.
    EXPECT_NEAR(lo.x, 3.75, 1e-9);
    EXPECT_NEAR(hi.x, 11.25, 1e-9);
    EXPECT_NEAR(lo.y, 2.5, 1e-9);
    EXPECT_NEAR(hi.y, 7.5, 1e-9);
    // OK writes the new sizes back into the caller's strings, with two decimals and the unit,
    // although they came in as bare numbers.
    EXPECT_EQ(width.str(), "7.50 mm");
    EXPECT_EQ(height.str(), "5.00 mm");
}

TEST(ResizeDialog, ApplyMakesTheAppliedSizeTheNewHundredPercentAndCancelKeepsIt) {
    PowerFixture f(2);
    PSelection* s = f.select({0, 1});
    PString width("15"), height("10");
    automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
        d.click(ResizeDlg::kProportional);  // each direction on its own
        d.type(ResizeDlg::kWidth, "30");
        EXPECT_EQ(d.text(ResizeDlg::kWidthPercent), "200.0%");
        EXPECT_EQ(d.text(ResizeDlg::kHeightPercent), "100.0%");
        d.click(ResizeDlg::kApply);
        // The applied 30 is now the base, so 50 percent typed next means 15.00 mm and not 7.50 mm.
        EXPECT_EQ(d.text(ResizeDlg::kWidthPercent), "100.0%");
        d.type(ResizeDlg::kWidthPercent, "50");
        EXPECT_EQ(d.text(ResizeDlg::kWidth), "15.00 mm");
        d.click(IDCANCEL);
    });
    ResizeDlg dialog(f.w, 1);
    dialog.setValues(&width, &height, 1);
    // The result is 2 for Cancel even though Apply has already changed the design, so a caller
    // cannot take 2 to mean that nothing happened.
    EXPECT_EQ(dialog.execute(), 2);
    EXPECT_EQ(loggedResizes(f.log()), 1);
    DPoint lo, hi;
    boxOf(s, lo, hi);
    // Only the applied step counts: 30 wide, with the 50 percent typed afterwards dropped, and the
    // height still 10.
    EXPECT_NEAR(hi.x - lo.x, 30, 1e-9);
    EXPECT_NEAR(hi.y - lo.y, 10, 1e-9);
    // Cancel leaves the caller's string as it was passed in, even after an Apply.
    EXPECT_EQ(width.str(), "15");
}

TEST(ResizeDialog, SizesThatAreNoFiniteNumberOrTooLargeApplyNothing) {
    // The height alone would double the selection; the width typed with it
    // keeps the whole change from being applied.
    // A size that cannot be made is said so; two zeros are no size at all.
    const struct {
        const char *width, *height;
        bool told;
    } cases[] = {
        {"nan", "20", true}, {"inf", "20", true}, {"1e20", "20", true}, {"-1e20", "20", true}, {"0", "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        PowerFixture f(2);
        f.select({0, 1});
        // Queued only for the cases that are told. The check for unused scripts at the end then
        // proves that the message did appear.
        if (c.told) automation::expectMessageBox("does not fit in the design area", 0);
        PString width("15"), height("10");
        automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
            // Unlinks the two directions, so that the width set below does not overwrite the
            // height of 20.
            d.click(ResizeDlg::kProportional);
            d.type(ResizeDlg::kHeight, c.height);
            d.setText(ResizeDlg::kWidth, c.width);  // pasted whole
            d.click(ResizeDlg::kApply);
            d.click(IDCANCEL);
        });
        ResizeDlg dialog(f.w, 1);
        dialog.setValues(&width, &height, 1);
        dialog.execute();
        EXPECT_EQ(loggedResizes(f.log()), 0);
        EXPECT_TRUE(automation::unusedScripts().empty());
    }
}

TEST(ResizeDialog, InchesAreShownWithTheirUnitAndAZeroSizeCannotBeTyped) {
    PowerFixture f(1);
    f.select({0});
    // A height of 0 has no percentage to scale from, so both height fields are disabled while the
    // width stays editable.
    PString width("0.20 in"), height("0");
    automation::expectDialog(ResizeDlg::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(ResizeDlg::kWidthLabel), "Width (in):");
        EXPECT_TRUE(IsWindowEnabled(d.item(ResizeDlg::kWidth)));
        EXPECT_FALSE(IsWindowEnabled(d.item(ResizeDlg::kHeight)));
        EXPECT_FALSE(IsWindowEnabled(d.item(ResizeDlg::kHeightPercent)));
        d.type(ResizeDlg::kWidthPercent, "50");
        // Half of 0.20 is 0.10, shown with the inch unit.
        EXPECT_EQ(d.text(ResizeDlg::kWidth), "0.10 in");
        d.click(IDCANCEL);
    });
    ResizeDlg dialog(f.w, 0);
    dialog.setValues(&width, &height, 1);
    EXPECT_EQ(dialog.execute(), 2);
}

}  // namespace
