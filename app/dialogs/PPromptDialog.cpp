/*
 * Builds its template in code, registers it at program start and runs a one-line prompt on it.
 * setupWindow wraps the controls and fills them from the caller's label and text; transfer writes
 * the typed line back into that same string. setLabel has to come before the window is set up,
 * because the label is read only there.
 */
#include "dialogs/PPromptDialog.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
constexpr int kValueLimit = 42;

const DialogItem kValuePromptItems[] = {
    {WC_STATIC, PPromptDialog::kLabel, "Text:", WS_VISIBLE | SS_LEFT, 6, 8, 80, 8},
    {WC_EDIT, PPromptDialog::kValue, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 90, 6, 100, 14},
    {WC_BUTTON, IDOK, "Ok", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 96, 26, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 146, 26, 44, 14},
};
const DialogTemplate kValuePromptTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "Enter Text",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          198,
                                          46,
                                          kValuePromptItems,
                                          static_cast<int>(sizeof kValuePromptItems / sizeof kValuePromptItems[0])};
// The lambda runs once, during static initialisation, and registers the template under the name
// the constructor hands to PDialog.
const bool kValuePromptResources = [] {
    platform::resources::addDialogTemplate(PPromptDialog::kTemplate, kValuePromptTemplate);
    return true;
}();
}  // namespace

PPromptDialog::PPromptDialog(PWindowObject* parent) : PDialog(parent, kTemplate) { (void)kValuePromptResources; }

PPromptDialog::~PPromptDialog() {
    edit_ = nullptr;
    labelControl_ = nullptr;
    text_ = nullptr;
}

int PPromptDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    edit_ = new PEdit(this, kValue);
    labelControl_ = new PStatic(this, kLabel);
    edit_->limitText(kValueLimit);
    labelControl_->setText(label_);
    // A missing or empty text leaves the field as the template made it and does not move the
    // focus.
    if (text_ && !text_->isEmpty()) {
        edit_->setText(*text_);
        edit_->setFocus();
        edit_->selectAll();
    }
    return ok;
}

void PPromptDialog::transfer(int direction) {
    // Only direction 1 copies. A setup that stopped early left edit_ null, and the caller's text
    // then stays as it was.
    if (direction != 1 || !text_ || !edit_) return;
    *text_ = edit_->getLine(0, kValueLimit + 1);
}
