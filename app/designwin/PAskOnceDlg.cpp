/*
 * Registers the dialog's template and runs a question whose result goes into two integers of the
 * caller. setupWindow attaches the control objects only after the message text was set, and the
 * later handlers test those pointers before they use them. Yes and No store the answer and the box
 * together, while cancelEvent itself stores only the answer.
 */
#include "designwin/PAskOnceDlg.h"
#include "win32/dialog.h"

namespace {
const DialogItem kAskOnceDlgItems[] = {
    {WC_BUTTON, PAskOnceDlg::kYes, "Yes", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 86, 64, 50, 14},
    {WC_BUTTON, PAskOnceDlg::kNo, "No", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 142, 64, 50, 14},
    {WC_BUTTON, PAskOnceDlg::kCancel, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 197, 64, 50, 14},
    {WC_STATIC, PAskOnceDlg::kMessage, "", WS_VISIBLE | SS_LEFT, 46, 11, 272, 30},
    {WC_BUTTON, PAskOnceDlg::kDontAsk, "Don't show this dialog again.", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 87,
     45, 180, 10},
    {WC_STATIC, PAskOnceDlg::kIcon, "", WS_VISIBLE | SS_ICON, 14, 15, 20, 20},
};
const DialogTemplate kAskOnceDlgTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                         "",
                                         "MS Sans Serif",
                                         8,
                                         0,
                                         0,
                                         335,
                                         85,
                                         kAskOnceDlgItems,
                                         static_cast<int>(sizeof kAskOnceDlgItems / sizeof kAskOnceDlgItems[0])};

// The initialiser runs for its side effect: it registers the template under the name the
// constructor passes to PDialog.
const bool kAskOnceDlgResources = [] {
    platform::resources::addDialogTemplate("PASKONCEDLG", kAskOnceDlgTemplate);
    return true;
}();
}  // namespace

PAskOnceDlg::PAskOnceDlg(PWindowObject* parent, const PString& caption, const PString& message, PAppInterface* app)
    : PDialog(parent, "PASKONCEDLG", app), message_(message) {
    (void)kAskOnceDlgResources;
    setCaption(caption);
}

// Only clears the pointers: the targets belong to the caller, and the control objects are not
// deleted here.
PAskOnceDlg::~PAskOnceDlg() {
    answer_ = dontAsk_ = nullptr;
    dontAskBox_ = nullptr;
    yesButton_ = noButton_ = cancelButton_ = nullptr;
}

int PAskOnceDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    // Returning here leaves the box and button pointers null, which keeps Yes and No from
    // answering.
    if (!SetDlgItemText(getHWND(), kMessage, message_.c_str())) return ok;
    dontAskBox_ = new PCheckBox(this, kDontAsk);
    yesButton_ = new PButton(this, kYes);
    noButton_ = new PButton(this, kNo);
    cancelButton_ = new PButton(this, kCancel);
    dontAskBox_->setCheck(2);
    return ok;
}

int PAskOnceDlg::processNotificationEvent(PEvent& e) {
    if (answer_ && e.getMessage() == WM_COMMAND && e.getNotifyCode() == BN_CLICKED) {
        int id = e.getCommandId();
        // The buttons answer only once attached (the message was shown).
        if ((id == kYes && yesButton_) || (id == kNo && noButton_)) {
            *answer_ = id == kYes ? kAnswerYes : kAnswerNo;
            // The box is stored before the dialog closes, while its control can still be read.
            transfer(1);
            // Both buttons close with 2, so the caller tells Yes from No by the answer integer, 2
            // or 3.
            closeWindow(2);
            return 1;
        }
    }
    return PDialog::processNotificationEvent(e);
}

void PAskOnceDlg::cancelEvent() {
    if (!answer_) return;
    *answer_ = kAnswerCancel;
    PDialog::cancelEvent();
}

void PAskOnceDlg::transfer(int) {
    if (dontAsk_ && dontAskBox_) *dontAsk_ = dontAskBox_->getCheck() == 0 ? 1 : 0;
}
