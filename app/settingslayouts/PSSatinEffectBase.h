// The control layout of the page of template 79, "Satin Effects".
#pragma once
#include "stitchsettings/PSPage.h"

// The types are only named, which suffices for pointer members; a subclass needs a control's full
// header before calling it.
class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PImgComboBox;
class PStatic;

// setupWindow() has to run before a subclass relies on these controls; until then, and after a
// failed window setup, the fields are null.
class PSSatinEffectBase : public PSPage {
public:
    // The page of template 79; the integer is the page's and unused here.
    PSSatinEffectBase(PWindowObject* parent, int unused);
    // Clears the fields only, so a subclass must not expect it to delete the controls.
    ~PSSatinEffectBase() override;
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
    PStatic* densityProfileLabel = nullptr;
    // This combo and travelingRouteCombo are PImgComboBox pointers, while the other combos in this
    // class are PComboBox.
    PImgComboBox* densityProfileCombo = nullptr;
    PStatic* maxDensityLabel = nullptr;
    PEdit* maxDensityEdit = nullptr;
    PStatic* contourStitchLabel = nullptr;
    // Include and check are two separate boxes, controls 5360 and 5359; as they share a type, the
    // compiler cannot catch a mix-up.
    PCheckBox* contourStitchInclude = nullptr;
    PCheckBox* contourStitchCheck = nullptr;
    PStatic* contourStitchSpacingLabel = nullptr;
    PEdit* contourStitchSpacingEdit = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PStatic* shortStitchEndTypeLabel = nullptr;
    PComboBox* shortStitchEndTypeCombo = nullptr;
    PStatic* shortStitchPercentLabel = nullptr;
    PEdit* shortStitchPercentEdit = nullptr;
    PStatic* densityTypeLabel = nullptr;
    PComboBox* densityTypeCombo = nullptr;
    PStatic* travelingRouteLabel = nullptr;
    PImgComboBox* travelingRouteCombo = nullptr;
    PStatic* startStopRunThresholdLabel = nullptr;
    PEdit* startStopRunThresholdEdit = nullptr;
    PGroupBox* eStitchSatinEffectBox = nullptr;
    PStatic* returnStitchStyleLabel = nullptr;
    PComboBox* returnStitchStyleCombo = nullptr;
    PStatic* returnStitchRepeatLabel = nullptr;
    PComboBox* returnStitchRepeatCombo = nullptr;
};
