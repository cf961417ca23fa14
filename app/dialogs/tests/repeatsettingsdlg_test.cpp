// "Repeat Settings" as a person first sees it.
#include "dialogs/RepeatSettingsDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

// A new design's settings in millimetres: design repeats with a guide box,
// the pattern side and its offsets off.
TEST(RepeatSettingsDialog, LooksAsReviewed) {
    apptest::StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-repeat-settings.png");
    automation::expectDialog("#7034", [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    constexpr int kMillimetres = 2;
    RepeatSettingsDlg dialog(nullptr, kMillimetres);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-repeat-settings");
}

}  // namespace
