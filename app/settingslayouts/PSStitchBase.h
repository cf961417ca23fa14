// The control layout of the page of template 215, "Sequin".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PImgComboBox;
class PSequinShapeCombo;
class PStatic;

class PSStitchBase : public PSPage {
public:
    // The page of template 215; the integer is the page's and unused here.
    PSStitchBase(PWindowObject* parent, int unused);
    ~PSStitchBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* useSequinPatternLabel = nullptr;
    PCheckBox* useSequinPatternInclude = nullptr;
    PCheckBox* useSequinPatternCheck = nullptr;
    PStatic* sequinPatternLabel = nullptr;
    PComboBox* sequinPatternCombo = nullptr;
    PEdit* sizeEdit = nullptr;
    PEdit* holeSizeEdit = nullptr;
    PSequinShapeCombo* sequinShapeCombo = nullptr;
    PImgComboBox* sequinColorCombo = nullptr;
    PGroupBox* sequin2Box = nullptr;
    PStatic* sizeLabel = nullptr;
    PEdit* sizeEdit5464 = nullptr;
    PStatic* holeSizeLabel = nullptr;
    PEdit* holeSizeEdit5523 = nullptr;
    PStatic* sequinShapeLabel = nullptr;
    PSequinShapeCombo* sequinShapeCombo5525 = nullptr;
    PStatic* sequinColorLabel = nullptr;
    PImgComboBox* sequinColorCombo5477 = nullptr;
};
