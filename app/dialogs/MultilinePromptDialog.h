// "Enter Text" of several lines: shows the caller's lines one a line and
// hands back every line typed on OK.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class MultilinePromptDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "MLPROMPT";
    enum : int { kLines = 24002 };

    explicit MultilinePromptDialog(PWindowObject* parent);
    ~MultilinePromptDialog() override;
    const char* getClassName() const override { return "MultilinePromptDialog"; }
    // The lines shown at opening and where they go on OK (not owned).
    virtual void setLines(PList<PString>* lines) { lines_ = lines; }
    int setupWindow() override;
    // The caller's list becomes the edit's lines; the empty line after the
    // last line break is no line of the text.
    void transfer(int direction) override;

private:
    PEdit* edit_ = nullptr;
    PList<PString>* lines_ = nullptr;
};
