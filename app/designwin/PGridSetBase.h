// The controls of the "Grid Settings" dialog: the template and an object for
// every control the dialog reads or writes, with two colour buttons placed
// over the template's owner-drawn buttons. It holds no grid values; the grid
// dialog of the design window fills, checks and stores them.
#pragma once
#include "dialogs/CColourPicker.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PGridSetBase : public PDialog {
public:
    enum : int {
        kHorzSpacing = 30001,
        kVertSpacing = 30021,
        kHorzLines = 30063,
        kVertLines = 30064,
        kMajorColour = 30066,
        kMinorColour = 30067,
        kMinorPicture = 30080,
        kMajorPicture = 30081,
        kGridStyleGroup = 30040,
        kSolidLines = 30041,
        kDashedLines = 30042,
        kDots = 30043,
        kSnap = 30050,
        kSnapStyleGroup = 30060,
        kSnapCentre = 30061,
        kSnapCorner = 30062,
        kOk = 9999,
    };

    PGridSetBase(PWindowObject* parent, PAppInterface* app);
    // The control objects belong to the dialog's window, which frees them.
    ~PGridSetBase() override;
    const char* getClassName() const override { return "PGridSet"; }
    // Makes the control objects and places the colour buttons.
    int setupWindow() override;

protected:
    PEdit* horzSpacing_ = nullptr;
    PEdit* vertSpacing_ = nullptr;
    PEdit* horzLines_ = nullptr;
    PEdit* vertLines_ = nullptr;
    CColourPicker majorColour_;
    CColourPicker minorColour_;
    PStatic* minorPicture_ = nullptr;
    PStatic* majorPicture_ = nullptr;
    PRadioButton* solidLines_ = nullptr;
    PRadioButton* dashedLines_ = nullptr;
    PRadioButton* dots_ = nullptr;
    PGroupBox* gridStyleGroup_ = nullptr;
    PCheckBox* snap_ = nullptr;
    PRadioButton* snapCentre_ = nullptr;
    PRadioButton* snapCorner_ = nullptr;
    PGroupBox* snapStyleGroup_ = nullptr;
    PButton* okButton_ = nullptr;
    PButton* cancelButton_ = nullptr;
};
