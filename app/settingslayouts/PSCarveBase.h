// The control layout of the page of template 60, "Carved Tile Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PFillPatCombo;
class PGroupBox;
class PRadioButton;
class PStatic;

class PSCarveBase : public PSPage {
public:
    // The page of template 60; the integer is the page's and unused here.
    PSCarveBase(PWindowObject* parent, int unused);
    ~PSCarveBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* carvedTilePatternLabel = nullptr;
    PFillPatCombo* carvedTilePatternCombo = nullptr;
    PGroupBox* box4990 = nullptr;
    PStatic* horizontalSpacingLabel = nullptr;
    PEdit* horizontalSpacingEdit = nullptr;
    PStatic* verticalSpacingLabel = nullptr;
    PEdit* verticalSpacingEdit = nullptr;
    PStatic* offsetLabel = nullptr;
    PEdit* offsetEdit = nullptr;
    PRadioButton* radio4957 = nullptr;
    PRadioButton* radio4958 = nullptr;
    PRadioButton* radio4959 = nullptr;
    PRadioButton* radio4960 = nullptr;
    PRadioButton* radio4961 = nullptr;
    PGroupBox* transformationBox = nullptr;
    PStatic* noneLabel = nullptr;
    PStatic* scaleInXLabel = nullptr;
    PEdit* scaleInXEdit = nullptr;
    PStatic* scaleInYLabel = nullptr;
    PEdit* scaleInYEdit = nullptr;
    PStatic* rotationLabel = nullptr;
    PEdit* rotationEdit = nullptr;
    PStatic* shearInXLabel = nullptr;
    PEdit* shearInXEdit = nullptr;
    PStatic* shearInYLabel = nullptr;
    PEdit* shearInYEdit = nullptr;
    PGroupBox* box4993 = nullptr;
    PStatic* carvingTypeLabel = nullptr;
    PComboBox* carvingTypeCombo = nullptr;
    PStatic* activateCarvingLabel = nullptr;
    PCheckBox* activateCarvingInclude = nullptr;
    PCheckBox* activateCarvingCheck = nullptr;
};
