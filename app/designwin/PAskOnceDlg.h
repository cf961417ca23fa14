// A question the user may tell the program not to ask again: the message,
// "Yes", "No" and "Cancel", and the box "Don't show this dialog again.". The
// dialog keeps nothing: the answer (1 Cancel, 2 Yes or OK, 3 No) and the box
// go into two integers of the caller.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PAskOnceDlg : public PDialog {
public:
    enum : int { kYes = 6, kNo = 7, kCancel = 2, kMessage = 1003, kDontAsk = 1001, kIcon = 103 };
    enum : int { kAnswerCancel = 1, kAnswerYes = 2, kAnswerNo = 3 };

    // The caption is the dialog's title (its template has none).
    PAskOnceDlg(PWindowObject* parent, const PString& caption, const PString& message, PAppInterface* app = nullptr);
    ~PAskOnceDlg() override;
    const char* getClassName() const override { return "PAskOnceDlg"; }

    // Where the answer and the box's state go (not owned); without them the
    // buttons do nothing. Set before the dialog runs.
    void setResultTargets(int* answer, int* dontAsk) {
        answer_ = answer;
        dontAsk_ = dontAsk;
    }
    const PString& getMessage() const { return message_; }

    // Shows the message and clears the box; attaches nothing when the
    // message cannot be shown.
    int setupWindow() override;
    // Yes and No write their answer and the box, then end the dialog.
    int processNotificationEvent(PEvent& e) override;
    // Cancel or Escape: writes 1 and closes; without targets nothing happens.
    void cancelEvent() override;
    // Writes the box's state (1 ticked, 0 clear) to the don't-ask target.
    void transfer(int direction) override;

protected:
    PCheckBox* dontAskBox_ = nullptr;
    PButton* yesButton_ = nullptr;
    PButton* noButton_ = nullptr;
    PButton* cancelButton_ = nullptr;

private:
    PString message_;
    int* answer_ = nullptr;
    int* dontAsk_ = nullptr;
};
