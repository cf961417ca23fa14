// The control layout of the page of template 81, "Fill Effects Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PGroupBox;
class PImgComboBox;
class PStatic;

class PSFillEffectsBase : public PSPage {
public:
    // The page of template 81; the integer is the page's and unused here.
    PSFillEffectsBase(PWindowObject* parent, int unused);
    ~PSFillEffectsBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* jaggedLabel = nullptr;
    PComboBox* jaggedCombo = nullptr;
    PStatic* jagRandomnessLabel = nullptr;
    PEdit* jagRandomnessEdit = nullptr;
    PStatic* minJaggedRangeLabel = nullptr;
    PEdit* minJaggedRangeEdit = nullptr;
    PStatic* maxJaggedRangeLabel = nullptr;
    PEdit* maxJaggedRangeEdit = nullptr;
    PStatic* travelingRouteLabel = nullptr;
    PImgComboBox* travelingRouteCombo = nullptr;
    PStatic* autoDensityStyleLabel = nullptr;
    PComboBox* autoDensityStyleCombo = nullptr;
    PStatic* densityProfileLabel = nullptr;
    PImgComboBox* densityProfileCombo = nullptr;
    PStatic* maxDensityLabel = nullptr;
    PEdit* maxDensityEdit = nullptr;
    PGroupBox* eStitchFillEffectBox = nullptr;
    PStatic* returnStitchStyleLabel = nullptr;
    PComboBox* returnStitchStyleCombo = nullptr;
    PStatic* returnStitchRepeatLabel = nullptr;
    PComboBox* returnStitchRepeatCombo = nullptr;
};
