// The reflect dialog: it opens on the arbitrary axis with the copy choice
// off and the reverse choice off and disabled, the copy choice enables and
// disables the reverse one, and OK hands back the last checked axis.
#include "dialogs/ReflectDialog.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

TEST(ReflectDialog, OpensOnTheArbitraryAxisAndCopyEnablesReverse) {
    apptest::StartedApp app;
    int mode = 0, reverse = 0, copy = 0;
    automation::expectDialog(ReflectDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Reflect Group");
        EXPECT_EQ(d.check(ReflectDialog::kArbitrary), 1);
        EXPECT_EQ(d.check(ReflectDialog::kCopy), 0);
        EXPECT_EQ(d.check(ReflectDialog::kReverse), 0);
        EXPECT_FALSE(IsWindowEnabled(d.item(ReflectDialog::kReverse)));
        d.click(ReflectDialog::kCopy);
        EXPECT_TRUE(IsWindowEnabled(d.item(ReflectDialog::kReverse)));
        d.click(ReflectDialog::kReverse);
        EXPECT_EQ(d.check(ReflectDialog::kReverse), 1);
        // Unchecking the copy unchecks and disables the reverse choice.
        d.click(ReflectDialog::kCopy);
        EXPECT_EQ(d.check(ReflectDialog::kReverse), 0);
        EXPECT_FALSE(IsWindowEnabled(d.item(ReflectDialog::kReverse)));
        d.click(ReflectDialog::kCopy);
        d.click(ReflectDialog::kReverse);
        d.click(ReflectDialog::kYCentre);
        d.click(IDOK);
    });
    ReflectDialog dialog(nullptr);
    dialog.bindResults(&mode, &reverse, &copy);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(mode, 6);
    EXPECT_EQ(reverse, 1);
    EXPECT_EQ(copy, 1);
}

TEST(ReflectDialog, BoundFlagsSetTheChecksAndCancelWritesNothing) {
    apptest::StartedApp app;
    int mode = 0, reverse = 1, copy = 1;
    automation::expectDialog(ReflectDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(ReflectDialog::kCopy), 1);
        EXPECT_EQ(d.check(ReflectDialog::kReverse), 1);
        EXPECT_TRUE(IsWindowEnabled(d.item(ReflectDialog::kReverse)));
        d.click(ReflectDialog::kXCentre);
        d.click(IDCANCEL);
    });
    ReflectDialog dialog(nullptr);
    dialog.bindResults(&mode, &reverse, &copy);
    EXPECT_EQ(dialog.execute(), 2);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(reverse, 1);
    EXPECT_EQ(copy, 1);
}

}  // namespace
