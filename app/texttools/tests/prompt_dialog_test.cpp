// "Enter Text": one line (at most 42 characters) unless "Multiline" is
// pressed, which makes the dialog 295 x 105 dialog units, keeps the typed
// text and shows "Split lines into segments", whose box sets the caller's
// flag; OK hands every line over, empty ones included.
#include "testing/app/StartedApp.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

using Prompt = MixSingleLinePromptDialog;

// Copied into standard strings so that one EXPECT_EQ checks number, order and content, and prints
// both lists when they differ.
std::vector<std::string> strings(const PList<PString>& list) {
    std::vector<std::string> r;
    for (int i = 0; i < list.length(); ++i) r.push_back(list[i].str());
    return r;
}

RECT windowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

TEST(PromptDialog, OneLineOfAtMostFortyTwoCharactersWithoutMultiline) {
    apptest::StartedApp app;
    PList<PString> lines;
    // The second argument decides whether Multiline is offered: 0 here hides the button, 1 in the
    // later tests shows it.
    Prompt dialog(nullptr, 0);
    dialog.setTarget(&lines);
    // Queued before execute(), which blocks until the dialog closes; the checks in the lambda run
    // while it is open.
    automation::expectDialog(Prompt::kTemplate, [](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Enter Text");
        EXPECT_FALSE(IsWindowVisible(d.item(Prompt::kMultiline))) << "multi-line entry not allowed";
        EXPECT_FALSE(IsWindowVisible(d.item(Prompt::kMultiLine)));
        EXPECT_FALSE(IsWindowVisible(d.item(Prompt::kSplit)));
        d.type(Prompt::kSingleLine, std::string(50, 'x'));
        EXPECT_EQ(d.text(Prompt::kSingleLine), std::string(42, 'x')) << "the entry takes 42 characters";
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.execute(), IDOK);
    EXPECT_EQ(strings(lines), std::vector<std::string>{std::string(42, 'x')});
}

TEST(PromptDialog, MultilineKeepsTheTextSetsTheSplitFlagAndHandsOverEveryLine) {
    apptest::StartedApp app;
    PList<PString> lines;
    int split = 0;
    Prompt dialog(nullptr, 1);
    dialog.setTarget(&lines);
    dialog.setSplitFlag(&split);
    // Captures by reference, because the checks look at the dialog object and the caller's flag
    // while the dialog is still open.
    automation::expectDialog(Prompt::kTemplate, [&](automation::ModalDialog& d) {
        d.type(Prompt::kSingleLine, "A");
        const RECT before = windowRect(d.hwnd());
        d.click(Prompt::kMultiline);
        EXPECT_EQ(dialog.isMultilineMode(), 1);
        const RECT after = windowRect(d.hwnd());
        // The rectangles are in pixels and dialog units depend on the font, so only ratios can be
        // compared: 295 / 266 is about 1.11 in width and 105 / 45 about 2.33 in height. The
        // tolerances leave room for rounding and the window frame.
        EXPECT_NEAR(double(after.right - after.left) / (before.right - before.left), 295.0 / 266.0, 0.02);
        EXPECT_NEAR(double(after.bottom - after.top) / (before.bottom - before.top), 105.0 / 45.0, 0.05);
        EXPECT_FALSE(IsWindowVisible(d.item(Prompt::kSingleLine)));
        EXPECT_FALSE(IsWindowVisible(d.item(Prompt::kMultiline)));
        EXPECT_TRUE(IsWindowVisible(d.item(Prompt::kMultiLine)));
        EXPECT_TRUE(IsWindowVisible(d.item(Prompt::kSplit)));
        EXPECT_EQ(d.text(Prompt::kMultiLine), "A") << "the typed text goes on";
        // The flag follows each click at once and doesn't wait for OK: 1, then 0. The third click
        // sets it again so that its value after OK can be checked too.
        d.click(Prompt::kSplit);
        EXPECT_EQ(split, 1);
        d.click(Prompt::kSplit);
        EXPECT_EQ(split, 0);
        d.click(Prompt::kSplit);
        // Two line breaks in a row enclose an empty line, so this text must come back as three
        // entries: "A", "" and "B".
        d.setText(Prompt::kMultiLine, "A\r\n\r\nB");
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.execute(), IDOK);
    EXPECT_EQ(split, 1);
    EXPECT_EQ(strings(lines), (std::vector<std::string>{"A", "", "B"}));
}

TEST(PromptDialog, CancelHandsOverNothing) {
    apptest::StartedApp app;
    PList<PString> lines;
    Prompt dialog(nullptr, 1);
    dialog.setTarget(&lines);
    automation::expectDialog(Prompt::kTemplate, [](automation::ModalDialog& d) {
        d.type(Prompt::kSingleLine, "ABC");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.execute(), IDCANCEL);
    // Text was typed, so an empty list shows that the target is left alone on Cancel and not
    // merely that there was nothing to hand over.
    EXPECT_EQ(lines.length(), 0);
}

}  // namespace

namespace {

// The one-line entry has the keyboard when the dialog opens, the multi-line
// one after Multiline: what a person types goes where it is seen.
TEST(PromptDialog, TheVisibleEntryHasTheKeyboard) {
    apptest::StartedApp app;
    PList<PString> lines;
    Prompt dialog(nullptr, 1);
    dialog.setTarget(&lines);
    automation::expectDialog(Prompt::kTemplate, [](automation::ModalDialog& d) {
        // GetFocus answers only for windows of the calling thread, so the script has to run on the
        // dialog's own thread, as it does here.
        EXPECT_EQ(GetFocus(), d.item(Prompt::kSingleLine));
        d.click(Prompt::kMultiline);
        EXPECT_EQ(GetFocus(), d.item(Prompt::kMultiLine));
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.execute(), IDOK);
}

}  // namespace
