/*
 * Asks for several lines of text in one edit and moves them between that edit and a list owned by
 * the caller. The template is registered during static initialization, and the constructor names
 * it. The caller hands over the list first; setupWindow joins its entries into the edit, and on OK
 * transfer splits the edit back into the same list. Without a list the edit opens empty and
 * nothing is written back.
 */
#include "dialogs/MultilinePromptDialog.h"
#include "kestrow/PStringResManager.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <string>

namespace {
constexpr int kLinesCaption = 811;  // "Enter Text"
constexpr int kLinesLimit = 4096;

const DialogItem kLinesPromptItems[] = {
    {WC_STATIC, -1, "Enter text:", WS_VISIBLE | SS_LEFT, 6, 6, 60, 8},
    {WC_EDIT, MultilinePromptDialog::kLines, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE, 6, 16,
     254, 74},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 96, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 216, 96, 43, 14},
};
const DialogTemplate kLinesPromptTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "Enter Text",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          266,
                                          116,
                                          kLinesPromptItems,
                                          static_cast<int>(sizeof kLinesPromptItems / sizeof kLinesPromptItems[0])};
const bool kLinesPromptResources = [] {
    platform::resources::addDialogTemplate(MultilinePromptDialog::kTemplate, kLinesPromptTemplate);
    return true;
}();
}  // namespace

MultilinePromptDialog::MultilinePromptDialog(PWindowObject* parent) : PDialog(parent, kTemplate) {
    (void)kLinesPromptResources;
}

MultilinePromptDialog::~MultilinePromptDialog() {
    edit_ = nullptr;
    lines_ = nullptr;
}

int MultilinePromptDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    // A failed base setup leaves edit_ null, which transfer tests for.
    if (isError()) return ok;
    edit_ = new PEdit(this, kLines);
    const PString caption = getStringResManager()->get(kLinesCaption);
    if (!caption.isEmpty()) setCaption(caption);
    edit_->limitText(kLinesLimit);
    if (lines_ && !lines_->isEmpty()) {
        std::string text;
        // Every entry ends in a line break, the last included: "a" and "b" become "a\r\nb\r\n",
        // which an edit counts as three lines. transfer drops the third again.
        for (const PString& line : *lines_) text += line.str() + "\r\n";
        edit_->setText(PString(text));
    }
    return ok;
}

void MultilinePromptDialog::transfer(int direction) {
    if (direction != 1 || !lines_ || !edit_) return;
    // The list is replaced, not added to. A lone empty line stays as one empty entry, since the
    // drop below needs more than one line.
    lines_->clear();
    const int n = edit_->getNumLines();
    for (int i = 0; i < n; ++i) lines_->add(edit_->getLine(i, kLinesLimit + 1));
    // The caret's place after the last line break is no line: without
    // dropping it every round of the prompt would add one more.
    if (lines_->length() > 1 && (*lines_)[lines_->length() - 1].str().empty()) lines_->remove(lines_->length() - 1);
}
