// "Enter Text": asks for one line of text, showing the caller's text and
// handing the line back in it on OK.
#pragma once
#include "besko/PString.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PromptDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "PROMPT";
    enum : int { kText = 24001 };

    explicit PromptDialog(PWindowObject* parent);
    ~PromptDialog() override;
    const char* getClassName() const override { return "PromptDialog"; }
    // The text shown at opening and where the line goes on OK (not owned).
    virtual void setString(PString* text) { text_ = text; }
    int setupWindow() override;
    void transfer(int direction) override;

private:
    PEdit* edit_ = nullptr;
    PString* text_ = nullptr;
};
