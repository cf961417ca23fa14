// The ask-once question: the answer and the "Don't show this dialog again."
// box written into the caller's integers, Cancel leaving the box's target
// alone, the OK variant, a dialog whose message cannot be shown, and the
// design window's angle question.
#include "designwin/PAskOnceDlg.h"
#include "designwin/PAskOnceDlgOKCancel.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace automation = platform::automation;

namespace {

// The three buttons answer 3 for No, 2 for Yes and 1 for Cancel. Both integers start at -7, a
// value the dialog does not write in these cases, so an untouched target can be told from one set
// to 0.
TEST(AskOnce, WritesTheAnswerAndTheBoxIntoTheCallersIntegers) {
    StartedApp app;
    struct Case {
        bool tick;
        int button, answer, dontAsk;
    } cases[] = {
        {true, PAskOnceDlg::kNo, 3, 1},
        {false, PAskOnceDlg::kYes, 2, 0},
        {true, PAskOnceDlg::kCancel, 1, -7},  // Cancel leaves the box's target as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int answer = -7, dontAsk = -7;
        PAskOnceDlg dialog(app.frame(), "Tavik Brindlemar", "Save it as TVX?");
        dialog.setResultTargets(&answer, &dontAsk);
        // The script is handed over before execute(), because the modal dialog runs inside that
        // call and the clicks have to happen there.
        automation::expectDialog("PASKONCEDLG", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Tavik Brindlemar");
            EXPECT_EQ(d.text(PAskOnceDlg::kMessage), "Save it as TVX?");
            // The box must start clear in each round, including the one after it was ticked.
            EXPECT_EQ(d.check(PAskOnceDlg::kDontAsk), BST_UNCHECKED);
            if (c.tick) d.click(PAskOnceDlg::kDontAsk);
            d.click(c.button);
            EXPECT_TRUE(d.ended());
        });
        dialog.execute();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(dontAsk, c.dontAsk);
    }
}

// As a person first sees it on closing a design whose file keeps no
// advanced outline: the program's question whole, the box clear.
TEST(AskOnce, LooksAsReviewed) {
    StartedApp app;
    TempDir dir;
    const std::string png = dir.file("dialog-ask-once.png");
    int answer = 0, dontAsk = 0;
    PAskOnceDlg dialog(app.frame(), "Tavik Brindlemar",
                       "The file you are closing does not support advanced outline information.  TVX format supports "
                       "both advanced outline and stitch information. Do you wish to save the file with outline "
                       "information in TVX format?");
    dialog.setResultTargets(&answer, &dontAsk);
    automation::expectDialog("PASKONCEDLG", [&](automation::ModalDialog& d) {
        // The picture is taken before the click, which ends the dialog.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(PAskOnceDlg::kCancel);
    });
    dialog.execute();
    EXPECT_EQ(answer, PAskOnceDlg::kAnswerCancel);
    EXPECT_GOLDEN(png, "dialog-ask-once");
}

// The variant reuses the Yes button under the text "OK", so accepting gives 2, the same answer as
// Yes. The No button is still in the dialog but hidden.
TEST(AskOnce, TheOkVariantShowsOnlyOkAndCancel) {
    StartedApp app;
    int answer = 0, dontAsk = 0;
    PAskOnceDlgOKCancel dialog(app.frame(), "Caption", "Go on?");
    dialog.setResultTargets(&answer, &dontAsk);
    automation::expectDialog("PASKONCEDLG", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(PAskOnceDlg::kYes), "OK");
        EXPECT_FALSE(IsWindowVisible(d.item(PAskOnceDlg::kNo)));
        EXPECT_TRUE(IsWindowVisible(d.item(PAskOnceDlg::kCancel)));
        d.click(PAskOnceDlg::kYes);
    });
    dialog.execute();
    EXPECT_EQ(answer, 2);
}

// Each case takes away one thing: the first the message control, the second the result targets.
// Yes must leave the dialog open in both. Cancel still ends the first and answers 1, but does
// nothing without targets.
TEST(AskOnce, WithoutItsMessageOrItsTargetsTheButtonsDoNothing) {
    StartedApp app;
    // A template without the message: nothing is attached.
    static const DialogItem kItems[] = {
        {WC_BUTTON, PAskOnceDlg::kYes, "Yes", WS_VISIBLE | BS_DEFPUSHBUTTON, 86, 64, 50, 14},
        {WC_BUTTON, PAskOnceDlg::kCancel, "Cancel", WS_VISIBLE | BS_PUSHBUTTON, 197, 64, 50, 14},
    };
    static const DialogTemplate kBroken{WS_POPUP, "", "MS Sans Serif", 8, 0, 0, 335, 85, kItems, 2};
    struct Case {
        bool broken, targets;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        // Registered under the dialog's own name, so the dialog created below picks up the
        // template without a message.
        if (c.broken) platform::resources::addTestDialogTemplate("PASKONCEDLG", kBroken);
        int answer = -7, dontAsk = -7;
        PAskOnceDlg dialog(app.frame(), "Caption", "Message");
        if (c.targets) dialog.setResultTargets(&answer, &dontAsk);
        automation::expectDialog("PASKONCEDLG", [&](automation::ModalDialog& d) {
            d.click(PAskOnceDlg::kYes);
            EXPECT_FALSE(d.ended());
            d.click(PAskOnceDlg::kCancel);
            // The expected result is c.targets itself, as the targets alone decide whether Cancel
            // works.
            EXPECT_EQ(d.ended(), c.targets);
            // Without targets no button closes the dialog, so the test ends it; otherwise
            // execute() would not return.
            if (!d.ended()) d.end(IDCANCEL);
        });
        dialog.execute();
        EXPECT_EQ(answer, c.targets ? 1 : -7);
        // Neither case writes the box's target: the only button that takes effect is Cancel, which
        // leaves it alone.
        EXPECT_EQ(dontAsk, -7);
    }
}

// Typed angles are brought into one turn: -90 becomes 270, while 720 becomes 360 and not 0. Text
// without a number counts as 0 and is still accepted. Cancel returns 0 and leaves the caller's
// 12.5.
TEST(AskingAnAngle, TheWindowTakesTheNormalisedAngleOrKeepsItsOwnOnCancel) {
    StartedApp app;
    auto* w = app.openWindow<TestDesignWin>(false);
    struct Case {
        const char* typed;
        bool ok;
        int answer;
        double angle;
    } cases[] = {
        {"-90", true, 1, 270},
        {"720", true, 1, 360},
        {"abc", true, 1, 0},
        {"45", false, 0, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        automation::expectDialog("#7023", [&](automation::ModalDialog& d) {
            // The field starts at "0" even though the caller passes 12.5.
            EXPECT_EQ(d.text(1000), "0");
            d.type(1000, c.typed);
            d.click(c.ok ? IDOK : IDCANCEL);
        });
        // Set afresh for each case, so that the Cancel case can show the value was kept.
        double angle = 12.5;
        EXPECT_EQ(w->askAngle(angle), c.answer);
        EXPECT_DOUBLE_EQ(angle, c.angle);
    }
}

}  // namespace
