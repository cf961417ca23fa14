// The control layout of the page of template 214, "Fractal Fill".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PStatic;

class PSFractalFillBase : public PSPage {
public:
    // The page of template 214; the integer is the page's and unused here.
    PSFractalFillBase(PWindowObject* parent, int unused);
    ~PSFractalFillBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PStatic* chordGapLabel = nullptr;
    PEdit* chordGapEdit = nullptr;
    PStatic* randomFactorLabel = nullptr;
    PEdit* randomFactorEdit = nullptr;
    PStatic* typeLabel = nullptr;
    PComboBox* typeCombo = nullptr;
};
