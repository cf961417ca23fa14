// "Enter Text": the text a lettering tool sets. One line at first (42
// characters at most); "Multiline" switches to a multi-line entry (4096
// characters) with "Split lines into segments". On OK the lines go to the
// caller's list; the caller trims and interprets them.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class MixSingleLinePromptDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "MIX_SINGLELINE_PROMPT";
    enum { kSingleLine = 24003, kMultiLine = 24004, kMultiline = 24005, kSplit = 24006 };
    static constexpr int kSingleLineLimit = 42, kMultiLineLimit = 4096;

    // multilineAllowed 0 hides "Multiline": the dialog gives one line.
    MixSingleLinePromptDialog(PWindowObject* parent, int multilineAllowed);
    ~MixSingleLinePromptDialog() override;
    // Where the entered lines go (not owned); set before execute.
    virtual void setTarget(PList<PString>* target) { target_ = target; }
    // The caller's flag for one segment per line (not owned; may be null).
    void setSplitFlag(int* flag) { splitFlag_ = flag; }
    int isMultilineMode() const { return multilineMode_; }

    int setupWindow() override;
    void transfer(int direction) override;
    int processNotificationEvent(PEvent& e) override;

private:
    void switchToMultiline();

    PEdit* singleLineEdit_ = nullptr;
    PEdit* multiLineEdit_ = nullptr;
    PButton* multilineButton_ = nullptr;
    PCheckBox* splitCheckBox_ = nullptr;
    PButton* okButton_ = nullptr;
    PButton* cancelButton_ = nullptr;
    PList<PString>* target_ = nullptr;
    int multilineAllowed_;
    int multilineMode_ = 0;
    int* splitFlag_ = nullptr;
};
