// "Average Anchors...": the averaging dialog's choices and their codes, and
// the outline layer asking it before the averaging is made through the
// application's seam; a cancelled dialog makes nothing.
#include "outlinewin/AvrgDialog.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

namespace automation = platform::automation;

namespace {

// AverageFixture::average puts this id in a WM_COMMAND event, and the window has to answer it by
// opening the averaging dialog.
constexpr int kAverageAnchors = 1043;

// Runs the dialog, the script choosing (0: nothing) and ending it.
short runDialog(int choose, int end) {
    // Zero is none of the choices' codes, which run from 1 to 3, so a zero returned here means the
    // dialog stored nothing.
    short mode = 0;
    // The script has to be in place before execute(), which is modal and returns only after the
    // script's last click has ended the dialog.
    automation::expectDialog(AvrgDialog::kTemplate, [&](automation::ModalDialog& d) {
        if (choose) d.click(choose);
        d.click(end);
    });
    AvrgDialog dialog(nullptr, nullptr);
    // The dialog writes its code through this pointer, so mode has to live until execute() has
    // returned.
    dialog.setResult(&mode);
    dialog.execute();
    return mode;
}

TEST(AvrgDialog, EachChoiceGivesItsCodeAndCancelLeavesNothingChosen) {
    apptest::StartedApp app;
    struct Case {
        const char* what;
        int choose, end;
        short mode;
    };
    // The first row clicks no choice and still expects 1, the code of the button checked at
    // opening. The last row chooses 3 and cancels, expecting 0: a click alone stores nothing, only
    // OK does.
    const Case cases[] = {
        {"confirmed as it opens", 0, IDOK, 1},
        {"Align Vertically", AvrgDialog::kAlignVertically, IDOK, 1},
        {"Align Horizontally", AvrgDialog::kAlignHorizontally, IDOK, 2},
        {"Align to Point", AvrgDialog::kAlignToPoint, IDOK, 3},
        {"cancelled as it opens", 0, IDCANCEL, 0},
        {"cancelled after a choice", AvrgDialog::kAlignToPoint, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runDialog(c.choose, c.end), c.mode);
    }
}

TEST(AvrgDialog, OpensOnAlignVerticallyInItsGroup) {
    apptest::StartedApp app;
    automation::expectDialog(AvrgDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Average Anchors");
        EXPECT_EQ(d.text(AvrgDialog::kAverageGroup), "Average");
        EXPECT_EQ(d.text(AvrgDialog::kAlignVertically), "Align Vertically");
        EXPECT_EQ(d.text(AvrgDialog::kAlignHorizontally), "Align Horizontally");
        EXPECT_EQ(d.text(AvrgDialog::kAlignToPoint), "Align to Point");
        EXPECT_EQ(d.check(AvrgDialog::kAlignVertically), BST_CHECKED);
        EXPECT_EQ(d.check(AvrgDialog::kAlignHorizontally), BST_UNCHECKED);
        EXPECT_EQ(d.check(AvrgDialog::kAlignToPoint), BST_UNCHECKED);
        // A choice takes the check from the others.
        d.click(AvrgDialog::kAlignHorizontally);
        EXPECT_EQ(d.check(AvrgDialog::kAlignVertically), BST_UNCHECKED);
        EXPECT_EQ(d.check(AvrgDialog::kAlignHorizontally), BST_CHECKED);
        d.click(IDCANCEL);
    });
    AvrgDialog dialog(nullptr, nullptr);
    // The 2 is IDCANCEL, the button that ended the dialog. No result pointer was set, so the
    // dialog also has to run without one.
    EXPECT_EQ(dialog.execute(), 2);
}

TEST(AvrgDialog, NothingCheckedLeavesTheResultAsItWas) {
    apptest::StartedApp app;
    // Seven is outside the codes 1 to 3 and is not zero either, so both a reset and a fallback to
    // the first choice would show.
    short mode = 7;
    automation::expectDialog(AvrgDialog::kTemplate, [&](automation::ModalDialog& d) {
        // Clicking a radio button can check it but not clear it, so the check is removed by
        // message. OK then finds none of the three checked.
        SendMessage(d.item(AvrgDialog::kAlignVertically), BM_SETCHECK, BST_UNCHECKED, 0);
        d.click(IDOK);
    });
    AvrgDialog dialog(nullptr, nullptr);
    dialog.setResult(&mode);
    // The dialog still closes with IDOK (1), so a caller can't tell from this value that no mode
    // was stored.
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_EQ(mode, 7);
}

// As a person sees it, with "Align to Point" chosen.
TEST(AvrgDialog, LooksAsReviewed) {
    apptest::StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-average-anchors.png");
    automation::expectDialog(AvrgDialog::kTemplate, [&](automation::ModalDialog& d) {
        d.click(AvrgDialog::kAlignToPoint);
        // The picture has to be taken inside the script, while the dialog's window exists; the
        // comparison can wait until it has closed.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    AvrgDialog dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.execute(), 2);
    EXPECT_GOLDEN(png, "dialog-average-anchors");
}

// A window whose seam records what it was asked to average and answers a
// command the log can keep.
struct AverageFixture {
    // Members are built in the order they are declared: the application has to come before the
    // window that it opens.
    apptest::StartedApp app;
    UnifiedWindow* win = app.openWindow<UnifiedWindow>(PString("Average.tvx"));
    struct Asked {
        short mode;
        int generate;
    };
    std::vector<Asked> asked;
    AverageFixture() {
        // The seams are shared by the whole program and this function keeps a pointer to the
        // fixture, so two fixtures alive at once would overwrite each other's seam.
        outlineSeams().makeAverageAnchorsCmd = [this](DozWin* w, short mode, int generate) -> PCommand* {
            asked.push_back({mode, generate});
            return new TestCommand(w);
        };
    }
    // Without this the seam would go on pointing at a destroyed fixture, and a later averaging
    // would write to its dead list.
    ~AverageFixture() { outlineSeams().makeAverageAnchorsCmd = nullptr; }
    // Scripts the dialog, then hands the event straight to the window instead of posting it, so
    // the number returned is the window's own answer to the command.
    int average(int choose, int end) {
        automation::expectDialog(AvrgDialog::kTemplate, [&](automation::ModalDialog& d) {
            if (choose) d.click(choose);
            d.click(end);
        });
        PEvent e(win, WM_COMMAND, kAverageAnchors, 0);
        return win->processCommandEvent(e);
    }
};

TEST(AverageAnchors, TheChosenModeIsAveragedInOneLoggedCommand) {
    struct Case {
        const char* what;
        int choose, end, generate;
        std::vector<short> modes;
    };
    // The generate column is set on the design context and has to reach the seam unchanged; the
    // row with 0 shows that it is not simply a fixed 1.
    const Case cases[] = {
        {"as the dialog opens", 0, IDOK, 1, {1}},
        {"horizontally, without regenerating", AvrgDialog::kAlignHorizontally, IDOK, 0, {2}},
        {"to the point", AvrgDialog::kAlignToPoint, IDOK, 1, {3}},
        {"cancelled", AvrgDialog::kAlignToPoint, IDCANCEL, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row starts with an empty list and an empty command log, so the
        // counts below belong to that row alone.
        AverageFixture f;
        f.app.design.setGenerateOnNodeEdit(c.generate);
        // The answer is 1 for a cancelled dialog too: the command counts as handled even when
        // nothing is made.
        EXPECT_EQ(f.average(c.choose, c.end), 1);
        // This matters most for the cancelled row, where a dialog that never opened would also
        // leave both the list and the log empty.
        EXPECT_TRUE(automation::unusedDialogScripts().empty()) << "the dialog was asked";
        std::vector<short> modes;
        for (const auto& a : f.asked) {
            modes.push_back(a.mode);
            EXPECT_EQ(a.generate, c.generate);
        }
        EXPECT_EQ(modes, c.modes);
        EXPECT_EQ(f.win->getCommandLog()->length(), static_cast<int>(c.modes.size()));
    }
}

TEST(AverageAnchors, WithoutTheProgramsAveragingNothingIsLogged) {
    AverageFixture f;
    // The fixture's constructor has just filled the seam, so it has to be emptied afterwards. The
    // command is still answered with 1, but there is no command object to log.
    outlineSeams().makeAverageAnchorsCmd = nullptr;
    EXPECT_EQ(f.average(AvrgDialog::kAlignToPoint, IDOK), 1);
    EXPECT_EQ(f.win->getCommandLog()->length(), 0);
}

}  // namespace
