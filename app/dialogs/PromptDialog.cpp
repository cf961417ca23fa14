/*
 * Registers a one-line text prompt at program start and runs it on the caller's string.
 * setupWindow shows that string in the edit and transfer replaces it with the edited line, so the
 * string has to outlive the dialog's run.
 */
#include "dialogs/PromptDialog.h"
#include "kestrow/PStringResManager.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
constexpr int kPromptCaption = 811;  // "Enter Text"
constexpr int kPromptLimit = 42;

const DialogItem kOneLinePromptItems[] = {
    {WC_STATIC, -1, "Enter text:", WS_VISIBLE | SS_LEFT, 6, 8, 60, 8},
    {WC_EDIT, PromptDialog::kText, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 72, 6, 187, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 26, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 216, 26, 43, 14},
};
const DialogTemplate kOneLinePromptTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Enter Text",
    "MS Sans Serif",
    8,
    0,
    0,
    266,
    45,
    kOneLinePromptItems,
    static_cast<int>(sizeof kOneLinePromptItems / sizeof kOneLinePromptItems[0])};
// Runs once during static initialisation; the constructor passes the same template name to
// PDialog.
const bool kOneLinePromptResources = [] {
    platform::resources::addDialogTemplate(PromptDialog::kTemplate, kOneLinePromptTemplate);
    return true;
}();
}  // namespace

PromptDialog::PromptDialog(PWindowObject* parent) : PDialog(parent, kTemplate) { (void)kOneLinePromptResources; }

PromptDialog::~PromptDialog() {
    edit_ = nullptr;
    text_ = nullptr;
}

int PromptDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    edit_ = new PEdit(this, kText);
    // The limit is set before the text is put in and applies to what the user types.
    edit_->limitText(kPromptLimit);
    if (text_) edit_->setText(*text_);
    const PString caption = getStringResManager()->get(kPromptCaption);
    // Without a caption from the string manager, the one in the template stays.
    if (!caption.isEmpty()) setCaption(caption);
    return ok;
}

void PromptDialog::transfer(int direction) {
    // For any other direction, or when no string or edit was set, nothing is written.
    if (direction != 1 || !text_ || !edit_) return;
    *text_ = edit_->getLine(0, kPromptLimit + 1);
}
