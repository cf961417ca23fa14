// A prompt for one value under a caller's label ("Resize (%):"): the
// caller's text opens selected, so that typing replaces it.
#pragma once
#include "besko/PString.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PPromptDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "PPROMPT";
    enum : int { kValue = 10001, kLabel = 10002 };

    explicit PPromptDialog(PWindowObject* parent);
    ~PPromptDialog() override;
    const char* getClassName() const override { return "PPromptDialog"; }
    // The label's text, copied.
    virtual void setLabel(const PString& label) { label_ = label; }
    // The text shown at opening and where the value goes on OK (not owned).
    virtual void setString(PString* text) { text_ = text; }
    int setupWindow() override;
    void transfer(int direction) override;

private:
    PEdit* edit_ = nullptr;
    PString* text_ = nullptr;
    PStatic* labelControl_ = nullptr;
    PString label_;
};
