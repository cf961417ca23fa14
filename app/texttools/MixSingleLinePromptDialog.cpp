/*
 * Runs a text prompt that opens with a one-line entry and can be turned, once and in place, into a
 * multi-line one. setupWindow wraps the template's controls and hides those of the multi-line
 * form; the Multiline button leads to switchToMultiline, which enlarges the window, rearranges the
 * controls and carries the typed line over. multilineMode_ records the switch and decides which
 * entry transfer reads into the caller's list. The check box goes another way: its notification
 * writes the caller's flag at once, without waiting for OK.
 */
#include "texttools/MixSingleLinePromptDialog.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
// The window library's check states.
constexpr int kPromptTicked = 0, kPromptClear = 2;
constexpr int kEnterTextCaption = 811;
// The template's size in dialog units: the switch to multi-line entry
// measures pixels per dialog unit from it.
constexpr double kTemplateWidth = 266, kTemplateHeight = 45;

// The check box lies at y 76, below the template's height of 45: setupWindow hides it, and
// switchToMultiline moves it into the enlarged window.
const DialogItem kPromptItems[] = {
    {WC_STATIC, -1, "Enter text:", WS_VISIBLE | SS_LEFT, 6, 8, 60, 8},
    // The one-line entry first: it has the keyboard when the dialog opens.
    {WC_EDIT, MixSingleLinePromptDialog::kSingleLine, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 72, 6,
     187, 16},
    {WC_EDIT, MixSingleLinePromptDialog::kMultiLine, "",
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE, 1, 10, 228, 74},
    {WC_BUTTON, MixSingleLinePromptDialog::kMultiline, "Multiline", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 104, 28,
     64, 14},
    {WC_BUTTON, MixSingleLinePromptDialog::kSplit, "Split lines into segments",
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 76, 200, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 28, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 216, 28, 43, 14},
};
const DialogTemplate kPromptTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     "Enter Text",
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     static_cast<int>(kTemplateWidth),
                                     static_cast<int>(kTemplateHeight),
                                     kPromptItems,
                                     static_cast<int>(sizeof kPromptItems / sizeof kPromptItems[0])};

// Registers the template during static initialisation, because the constructor hands PDialog the
// template by name.
const bool kPromptResources = [] {
    platform::resources::addDialogTemplate(MixSingleLinePromptDialog::kTemplate, kPromptTemplate);
    return true;
}();

void placeAt(PWindowObject* w, double x, double y) {
    if (w) w->move(static_cast<int>(x), static_cast<int>(y));
}
}  // namespace

MixSingleLinePromptDialog::MixSingleLinePromptDialog(PWindowObject* parent, int multilineAllowed)
    : PDialog(parent, kTemplate), multilineAllowed_(multilineAllowed) {
    (void)kPromptResources;
}

MixSingleLinePromptDialog::~MixSingleLinePromptDialog() {
    singleLineEdit_ = multiLineEdit_ = nullptr;
    multilineButton_ = okButton_ = cancelButton_ = nullptr;
    splitCheckBox_ = nullptr;
    target_ = nullptr;
    splitFlag_ = nullptr;
}

// When the base class reports an error the control pointers stay null; transfer and
// processNotificationEvent test for that before they use a control.
int MixSingleLinePromptDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    singleLineEdit_ = new PEdit(this, kSingleLine);
    multiLineEdit_ = new PEdit(this, kMultiLine);
    multilineButton_ = new PButton(this, kMultiline);
    okButton_ = new PButton(this, IDOK);
    cancelButton_ = new PButton(this, IDCANCEL);
    splitCheckBox_ = new PCheckBox(this, kSplit);
    singleLineEdit_->limitText(kSingleLineLimit);
    multiLineEdit_->limitText(kMultiLineLimit);
    multiLineEdit_->hide();
    splitCheckBox_->hide();
    if (!multilineAllowed_) multilineButton_->hide();
    const PString caption = getStringResManager()->get(kEnterTextCaption);
    if (!caption.isEmpty()) setCaption(caption);
    return ok;
}

// The factors must be taken before the window is resized, as they divide its present size by the
// template's. A window of 532 by 135 pixels gives fx 2 and fy 3: it grows to 590 by 315, and OK
// moves to (488, 42).
void MixSingleLinePromptDialog::switchToMultiline() {
    const GPoint size = getWindowSize();
    const double fx = size.x / kTemplateWidth, fy = size.y / kTemplateHeight;
    SetWindowPos(getHWND(), nullptr, 0, 0, static_cast<int>(295 * fx), static_cast<int>(105 * fy),
                 SWP_NOMOVE | SWP_NOZORDER);
    singleLineEdit_->hide();
    multiLineEdit_->show();
    placeAt(multiLineEdit_, 8 * fx, 14 * fy);
    splitCheckBox_->show();
    placeAt(splitCheckBox_, 8 * fx, 80 * fy);
    splitCheckBox_->setCheck(splitFlag_ && *splitFlag_ ? kPromptTicked : kPromptClear);
    placeAt(okButton_, 244 * fx, 14 * fy);
    placeAt(cancelButton_, 244 * fx, 29 * fy);
    multilineButton_->hide();
    // The line typed so far goes on in the multi-line entry.
    const PString line = singleLineEdit_->getLine(0);
    multiLineEdit_->setText(line);
    // An empty selection at the end puts the caret behind the carried-over text, so typing
    // continues the line.
    multiLineEdit_->setSelection(line.length(), line.length());
    multiLineEdit_->setFocus();
    multilineMode_ = 1;
}

int MixSingleLinePromptDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND && e.getCommandId() == kMultiline && e.getNotifyCode() == 0 && multiLineEdit_) {
        if (!multilineMode_) switchToMultiline();
        return 0;
    }
    // The box is an automatic one and has already changed its state when the notification arrives,
    // so getCheck gives the new state.
    if (e.getMessage() == WM_COMMAND && e.getCommandId() == kSplit && splitCheckBox_) {
        if (splitFlag_) *splitFlag_ = splitCheckBox_->getCheck() == kPromptTicked ? 1 : 0;
        return 0;
    }
    return PDialog::processNotificationEvent(e);
}

// Direction 1 reads the controls out; other directions do nothing, as setupWindow and
// switchToMultiline fill the controls themselves. Lines are appended to the target, which is not
// emptied first.
void MixSingleLinePromptDialog::transfer(int direction) {
    if (direction != 1 || !target_ || !singleLineEdit_) return;
    if (multilineMode_) {
        // Blank lines are added too: "AB", an empty line and "CD" give three entries.
        for (int i = 0; i < multiLineEdit_->getNumLines(); ++i)
            target_->add(multiLineEdit_->getLine(i, kMultiLineLimit + 1));
    } else {
        target_->add(singleLineEdit_->getLine(0, kSingleLineLimit + 1));
    }
}
