// The control layout of the page of template 68, "Fur Stitch Effects".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PImgComboBox;
class PStatic;

class PSDogstitchEffectBase : public PSPage {
public:
    // The page of template 68; the integer is the page's and unused here.
    PSDogstitchEffectBase(PWindowObject* parent, int unused);
    ~PSDogstitchEffectBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* densityProfileLabel = nullptr;
    PImgComboBox* densityProfileCombo = nullptr;
    PStatic* maxDensityLabel = nullptr;
    PEdit* maxDensityEdit = nullptr;
    PStatic* travelingRouteLabel = nullptr;
    PImgComboBox* travelingRouteCombo = nullptr;
    PStatic* startStopRunThresholdLabel = nullptr;
    PEdit* startStopRunThresholdEdit = nullptr;
    PStatic* jaggedLabel = nullptr;
    PComboBox* jaggedCombo = nullptr;
    PStatic* jagRandomnessLabel = nullptr;
    PEdit* jagRandomnessEdit = nullptr;
    PStatic* minJaggedRangeLabel = nullptr;
    PEdit* minJaggedRangeEdit = nullptr;
    PStatic* maxJaggedRangeLabel = nullptr;
    PEdit* maxJaggedRangeEdit = nullptr;
    PStatic* densityTypeLabel = nullptr;
    PComboBox* densityTypeCombo = nullptr;
    PStatic* contourStitchSpacingLabel = nullptr;
    PEdit* contourStitchSpacingEdit = nullptr;
    PStatic* shortStitchPercentLabel = nullptr;
    PEdit* shortStitchPercentEdit = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PCheckBox* check5359 = nullptr;
    PCheckBox* check5360 = nullptr;
};
