// The control layout of the pull compensation page: the kind of compensation
// as radio buttons in one group box, its values and the two sides' switches
// (each a push-like include box on the spot of its three-state box).
#pragma once
#include "stitchsettings/PSPage.h"

class PEdit;
class PGroupBox;
class PStatic;

class PSPullCompBase : public PSPage {
public:
    // The page of template 77; the integer is the page's and unused here.
    PSPullCompBase(PWindowObject* parent, int unused);
    ~PSPullCompBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* typeBox = nullptr;
    PRadioButton *noneRadio = nullptr, *percentageRadio = nullptr, *absoluteRadio = nullptr, *advancedRadio = nullptr;
    PStatic *absoluteCaption = nullptr, *percentageCaption = nullptr, *maxCaption = nullptr, *xCaption = nullptr,
            *yCaption = nullptr, *angleCaption = nullptr, *sideACaption = nullptr, *sideBCaption = nullptr;
    PEdit *absoluteEdit = nullptr, *percentageEdit = nullptr, *maxEdit = nullptr, *xEdit = nullptr, *yEdit = nullptr,
          *angleEdit = nullptr;
    PCheckBox *sideAInclude = nullptr, *sideA = nullptr, *sideBInclude = nullptr, *sideB = nullptr;
};
