// The control layout of the page of template 83, "Steil Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PButton;
class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

class PSSteilBase : public PSPage {
public:
    // The page of template 83; the integer is the page's and unused here.
    PSSteilBase(PWindowObject* parent, int unused);
    ~PSSteilBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* steilWidthLabel = nullptr;
    PEdit* steilWidthEdit = nullptr;
    PStatic* insetPercentageLabel = nullptr;
    PEdit* insetPercentageEdit = nullptr;
    PStatic* scaleWidthLabel = nullptr;
    PCheckBox* scaleWidthCheck = nullptr;
    PCheckBox* scaleWidthInclude = nullptr;
    PStatic* steilAngleLabel = nullptr;
    PEdit* steilAngleEdit = nullptr;
    PStatic* autoCornerStyleLabel = nullptr;
    PComboBox* autoCornerStyleCombo = nullptr;
    PStatic* cornerShapeLabel = nullptr;
    PComboBox* cornerShapeCombo = nullptr;
    PButton* settingsButton = nullptr;
};
