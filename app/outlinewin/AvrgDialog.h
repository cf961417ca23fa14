// "Average Anchors": how the picked anchors are to be averaged. Code 1
// aligns them vertically, 2 horizontally, 3 puts them all on their
// average point; the caller builds the command from the code.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class AvrgDialog : public PDialog {
public:
    enum : int { kAlignVertically = 1000, kAlignHorizontally = 1001, kAlignToPoint = 1002, kAverageGroup = 1003 };
    // Templates name this dialog by it.
    static constexpr const char* kTemplate = "AVERAGEDLG";

    AvrgDialog(PWindowObject* parent, PAppInterface* app);
    ~AvrgDialog() override;
    const char* getClassName() const override { return "AvrgDialog"; }

    // Where the chosen code goes on OK (not owned); the caller sets it to 0
    // first, so that a cancelled dialog leaves 0.
    void setResult(short* result);
    // Attaches the controls and checks "Align Vertically".
    int setupWindow() override;
    // On OK: the code of the first checked choice; none checked leaves the
    // result as it was.
    void transfer(int direction) override;

private:
    short* result_ = nullptr;
    PGroupBox* group_ = nullptr;
    PRadioButton* vertically_ = nullptr;
    PRadioButton* horizontally_ = nullptr;
    PRadioButton* toPoint_ = nullptr;
    PButton* ok_ = nullptr;
    PButton* cancel_ = nullptr;
};
