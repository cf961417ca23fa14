// The stitch-loss warning as its callers run it: each of its answers ends it
// with its own number (Escape with 2), "Tell Me More" explains the choice in
// a dialog of its own and leaves the warning open, and the warning looks as
// reviewed.
#include "dialogs/StitchLossDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

constexpr const char* kQuestion =
    "By continuing with this action, stitch changes made to one or more of these segments will be lost. Do you "
    "want to continue?";

TEST(StitchLossDialog, EachAnswerEndsItWithItsOwnNumber) {
    StartedApp app;
    // A button's id; Escape and the close box send no button of the dialog.
    constexpr int kEscape = -1, kCloseBox = -2;
    const struct {
        int button;
        INT_PTR answer;
    } cases[] = {{IDYES, 6}, {IDNO, 7}, {StitchLossDlg::kYesToAll, 1001}, {kEscape, 2}, {kCloseBox, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        automation::expectDialog(StitchLossDlg::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Brindle");
            EXPECT_EQ(d.text(StitchLossDlg::kMessage), kQuestion);
            EXPECT_EQ(d.text(StitchLossDlg::kYesToAll), "Yes to &All Future Actions");
            if (c.button == kEscape)
                SendMessage(d.hwnd(), WM_COMMAND, IDCANCEL, 0);
            else if (c.button == kCloseBox)
                SendMessage(d.hwnd(), WM_CLOSE, 0, 0);
            else
                d.click(c.button);
        });
        StitchLossDlg dialog("Brindle", kQuestion);
        EXPECT_EQ(dialog.DoModal(), c.answer);
    }
}

// Return as the dialog's loop hands it over answers "Yes", whichever
// button has the focus but another push button.
TEST(StitchLossDialog, EnterAnswersYes) {
    StartedApp app;
    automation::expectDialog(StitchLossDlg::kTemplate, [&](automation::ModalDialog& d) {
        MSG m{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        if (!IsDialogMessage(d.hwnd(), &m)) DispatchMessage(&m);
        EXPECT_TRUE(d.ended());
    });
    StitchLossDlg dialog("Brindle", kQuestion);
    EXPECT_EQ(dialog.DoModal(), 6);
}

TEST(StitchLossDialog, TellMeMoreExplainsAndLeavesTheWarningOpen) {
    StartedApp app;
    std::string explained;
    bool stillOpen = false;
    automation::expectDialog(StitchLossDlg::kTemplate, [&](automation::ModalDialog& d) {
        automation::expectDialog(MoreInfoDlg::kTemplate, [&](automation::ModalDialog& more) {
            EXPECT_EQ(more.caption(), "Tell Me More");
            explained = more.text(MoreInfoDlg::kText);
            more.click(MoreInfoDlg::kClose);
        });
        d.click(StitchLossDlg::kTellMeMore);
        stillOpen = !d.ended();
        d.click(IDNO);
    });
    StitchLossDlg dialog("Brindle", kQuestion);
    EXPECT_EQ(dialog.DoModal(), IDNO);
    EXPECT_TRUE(stillOpen);
    std::string all;
    for (const PString& s : StitchLossDlg::moreInfoStrings()) all += s.str();
    EXPECT_EQ(explained, all) << "the nine strings, one after the other";
    EXPECT_TRUE(automation::unusedDialogScripts().empty());
}

TEST(MoreInfoDialog, ShowsItsStringsOneAfterTheOtherAndCloseEndsItWithEight) {
    StartedApp app;
    automation::expectDialog(MoreInfoDlg::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(MoreInfoDlg::kText), "First.\nSecond.");
        d.click(MoreInfoDlg::kClose);
    });
    MoreInfoDlg dialog({PString("First.\n"), PString("Second.")});
    EXPECT_EQ(dialog.DoModal(), MoreInfoDlg::kClose);
}

// As a person first sees it, with its question icon.
TEST(StitchLossDialog, LooksAsReviewed) {
    StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-stitch-loss.png");
    automation::expectDialog(StitchLossDlg::kTemplate, [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDNO);
    });
    StitchLossDlg dialog("Tavik Brindlemar", kQuestion);
    EXPECT_EQ(dialog.DoModal(), IDNO);
    EXPECT_GOLDEN(png, "dialog-stitch-loss");
}

}  // namespace
