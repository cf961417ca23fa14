// The control layout of the page of template 211, "Rhinestone".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PEdit;
class PImgComboBox;
class PStatic;

class PSRhinestoneBase : public PSPage {
public:
    // The page of template 211; the integer is the page's and unused here.
    PSRhinestoneBase(PWindowObject* parent, int unused);
    ~PSRhinestoneBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* rhinestoneSizeLabel = nullptr;
    PEdit* rhinestoneSizeEdit = nullptr;
    PStatic* rhinestoneSpacingLabel = nullptr;
    PEdit* rhinestoneSpacingEdit = nullptr;
    PStatic* placeStopLabel = nullptr;
    PCheckBox* placeStopInclude = nullptr;
    PCheckBox* placeStopCheck = nullptr;
    PStatic* endsLabel = nullptr;
    PImgComboBox* endsCombo = nullptr;
    PStatic* fitToLineTypeLabel = nullptr;
    PImgComboBox* fitToLineTypeCombo = nullptr;
    PStatic* countLabel = nullptr;
    PEdit* countEdit = nullptr;
    PStatic* weldTimeLabel = nullptr;
    PEdit* weldTimeEdit = nullptr;
    PStatic* nozzlePressureLabel = nullptr;
    PEdit* nozzlePressureEdit = nullptr;
};
