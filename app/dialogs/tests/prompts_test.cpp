// The three text prompts: each opens on the caller's text, hands back what
// was typed on OK and leaves the caller's text alone on Cancel; the lines of
// the multi-line prompt come back as they were, without an empty line more
// each round; the value prompt opens with its text selected.
#include "dialogs/MultilinePromptDialog.h"
#include "dialogs/PPromptDialog.h"
#include "dialogs/PromptDialog.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// The prompts are run for real: a handler registered with expectDialog reads and fills the
// controls while execute() blocks, and the caller's variable is checked afterwards. Each dialog
// gets a pointer to that variable before execute() and writes through it on OK, so the variable
// has to outlive the call. execute() answers 1 for OK and 2 for Cancel.
std::vector<std::string> promptLines(const PList<PString>& lines) {
    std::vector<std::string> out;
    for (const PString& l : lines) out.push_back(l.str());
    return out;
}

TEST(PromptDialogs, TheOneLinePromptShowsTheTextAndHandsBackTheTypedLine) {
    apptest::StartedApp app;
    for (bool ok : {true, false}) {
        PString text("Name");
        automation::expectDialog(PromptDialog::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter Text");
            EXPECT_EQ(d.text(PromptDialog::kText), "Name");
            // The text is replaced in both runs, so the Cancel run shows that a typed change is
            // dropped and not just that nothing was typed.
            d.setText(PromptDialog::kText, "Other");
            d.click(ok ? IDOK : IDCANCEL);
        });
        PromptDialog dialog(nullptr);
        dialog.setString(&text);
        EXPECT_EQ(dialog.execute(), ok ? 1 : 2);
        EXPECT_EQ(text.str(), ok ? "Other" : "Name");
    }
}

TEST(PromptDialogs, TheLinesComeBackAsTheyWereRoundAfterRound) {
    apptest::StartedApp app;
    PList<PString> lines;
    lines.add(PString("a"));
    lines.add(PString("b"));
    // The same list goes through three rounds, because a line gained on the way back would show up
    // as growth from one round to the next.
    for (int round = 0; round < 3; ++round) {
        automation::expectDialog(MultilinePromptDialog::kTemplate, [&](automation::ModalDialog& d) {
            // Each line is shown with its own line break, the last one too. Reading the text back
            // must not take that final break for the start of a third line.
            EXPECT_EQ(d.text(MultilinePromptDialog::kLines), "a\r\nb\r\n");
            d.click(IDOK);
        });
        MultilinePromptDialog dialog(nullptr);
        dialog.setLines(&lines);
        // A round that did not end with OK would make the comparison below meaningless, so the
        // test stops here.
        ASSERT_EQ(dialog.execute(), 1);
        EXPECT_EQ(promptLines(lines), (std::vector<std::string>{"a", "b"})) << "round " << round;
    }
    // Typed lines, an empty one among them, and Cancel changing nothing.
    automation::expectDialog(MultilinePromptDialog::kTemplate, [&](automation::ModalDialog& d) {
        // This text has no break at its end, unlike the text the prompt itself shows, and "y" must
        // still count as a line. The two breaks in a row stand for a blank line, so three lines
        // come back.
        d.setText(MultilinePromptDialog::kLines, "x\r\n\r\ny");
        d.click(IDOK);
    });
    MultilinePromptDialog typed(nullptr);
    typed.setLines(&lines);
    ASSERT_EQ(typed.execute(), 1);
    EXPECT_EQ(promptLines(lines), (std::vector<std::string>{"x", "", "y"}));
    automation::expectDialog(MultilinePromptDialog::kTemplate, [&](automation::ModalDialog& d) {
        // The edit control really holds other text when Cancel is clicked, so the unchanged list
        // proves that nothing was written back.
        d.setText(MultilinePromptDialog::kLines, "gone");
        d.click(IDCANCEL);
    });
    MultilinePromptDialog cancelled(nullptr);
    cancelled.setLines(&lines);
    EXPECT_EQ(cancelled.execute(), 2);
    EXPECT_EQ(promptLines(lines), (std::vector<std::string>{"x", "", "y"}));
}

TEST(PromptDialogs, TheValuePromptOpensWithItsTextSelectedUnderTheLabel) {
    apptest::StartedApp app;
    for (const char* given : {"100", ""}) {
        PString text(given);
        automation::expectDialog(PPromptDialog::kTemplate, [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.text(PPromptDialog::kLabel), "Resize (%):");
            EXPECT_EQ(d.text(PPromptDialog::kValue), given);
            // EM_GETSEL writes both ends through the pointers, and the end is the position after
            // the last selected character. For "100" that gives 0 and 3, the length of the text.
            DWORD start = 0, end = 0;
            SendMessage(d.item(PPromptDialog::kValue), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, std::string(given).size()) << "all of it selected, so typing replaces it";
            d.setText(PPromptDialog::kValue, "50");
            d.click(IDOK);
        });
        PPromptDialog dialog(nullptr);
        // Label and text are both set before execute(), since the handler already finds them in
        // the controls when the dialog opens.
        dialog.setLabel(PString("Resize (%):"));
        dialog.setString(&text);
        ASSERT_EQ(dialog.execute(), 1);
        EXPECT_EQ(text.str(), "50");
    }
}

// The three prompts as a person sees them opened on a caller's text.
TEST(PromptDialogs, LookAsReviewed) {
    apptest::StartedApp app;
    // The folder holds the rendered images until the golden comparisons have read them, so it has
    // to live as long as the whole test.
    TempDir dir;
    PString text("Name");
    automation::expectDialog(PromptDialog::kTemplate, [&](automation::ModalDialog& d) {
        // The picture is taken inside the handler because the window exists only while execute()
        // runs. The comparison can wait until afterwards, as it needs just the file.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), dir.file("dialog-prompt-text.png")));
        d.click(IDCANCEL);
    });
    PromptDialog one(nullptr);
    one.setString(&text);
    EXPECT_EQ(one.execute(), 2);
    EXPECT_GOLDEN(dir.file("dialog-prompt-text.png"), "dialog-prompt-text");

    PList<PString> lines;
    // Two lines are used so that the picture shows the line break as well as the text.
    lines.add(PString("First line"));
    lines.add(PString("Second line"));
    automation::expectDialog(MultilinePromptDialog::kTemplate, [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), dir.file("dialog-prompt-lines.png")));
        d.click(IDCANCEL);
    });
    MultilinePromptDialog multi(nullptr);
    multi.setLines(&lines);
    EXPECT_EQ(multi.execute(), 2);
    EXPECT_GOLDEN(dir.file("dialog-prompt-lines.png"), "dialog-prompt-lines");

    PString value("100");
    automation::expectDialog(PPromptDialog::kTemplate, [&](automation::ModalDialog& d) {
        // The label and the value are both in place by now, so the picture covers the prompt's
        // opening state before any typing.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), dir.file("dialog-prompt-value.png")));
        d.click(IDCANCEL);
    });
    PPromptDialog prompt(nullptr);
    prompt.setLabel(PString("Resize (%):"));
    prompt.setString(&value);
    EXPECT_EQ(prompt.execute(), 2);
    EXPECT_GOLDEN(dir.file("dialog-prompt-value.png"), "dialog-prompt-value");
}

}  // namespace
