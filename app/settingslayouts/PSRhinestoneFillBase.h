// The control layout of the page of template 212, "Rhinestone Fill".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

class PSRhinestoneFillBase : public PSPage {
public:
    // The page of template 212; the integer is the page's and unused here.
    PSRhinestoneFillBase(PWindowObject* parent, int unused);
    ~PSRhinestoneFillBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* fillTypeLabel = nullptr;
    PComboBox* fillTypeCombo = nullptr;
    PStatic* lineSpacingLabel = nullptr;
    PEdit* lineSpacingEdit = nullptr;
    PStatic* patternOffsetLabel = nullptr;
    PEdit* patternOffsetEdit = nullptr;
    PStatic* fittingToleranceLabel = nullptr;
    PEdit* fittingToleranceEdit = nullptr;
    PStatic* fitToShapeLabel = nullptr;
    PCheckBox* fitToShapeInclude = nullptr;
    PCheckBox* fitToShapeCheck = nullptr;
};
