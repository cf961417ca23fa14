// The control layout of the page of template 67, "Fur Stitch Settings".
#pragma once
#include "stitchsettings/PSPage.h"

// Forward declarations are enough because the class holds only pointers to these types; code that
// calls their members needs the full headers.
class PButton;
class PCheckBox;
class PComboBox;
class PEdit;
class PFillPatCombo;
class PGroupBox;
class PImgComboBox;
class PRadioButton;
class PStatic;

// Derived pages reach the controls through the protected fields, which are usable only between a
// successful setupWindow and this class's destructor.
class PSDogstitchBase : public PSPage {
public:
    // The page of template 67; the integer is the page's and unused here.
    PSDogstitchBase(PWindowObject* parent, int unused);
    ~PSDogstitchBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // The null initialisers matter when the page's window is in error: setupWindow then binds
    // nothing, so a field must be tested before use.
    PStatic* furStitchTypeLabel = nullptr;
    PComboBox* furStitchTypeCombo = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PGroupBox* furZigZagsBox = nullptr;
    PRadioButton* noneRadio = nullptr;
    PRadioButton* automaticRadio = nullptr;
    PRadioButton* numberRadio = nullptr;
    PButton* settingsButton = nullptr;
    // This label and the edit below are named after their control numbers, 5223 and 5181, which
    // are not adjacent.
    PStatic* label5223 = nullptr;
    PEdit* edit5181 = nullptr;
    PStatic* stitchPatternLabel = nullptr;
    PFillPatCombo* stitchPatternCombo = nullptr;
    PStatic* connectionEndLabel = nullptr;
    PImgComboBox* connectionEndCombo = nullptr;
    PStatic* autoDensityStyleLabel = nullptr;
    PComboBox* autoDensityStyleCombo = nullptr;
    PStatic* chiselDistanceLabel = nullptr;
    PEdit* chiselDistanceEdit = nullptr;
    PStatic* repeatSatinLabel = nullptr;
    PComboBox* repeatSatinCombo = nullptr;
    PStatic* relativeGridLabel = nullptr;
    // Separate from relativeGridCheck further down: this is control 5177 and that one is 5176, so
    // swapping the two fields would still compile.
    PCheckBox* relativeGridInclude = nullptr;
    PStatic* bothSidesLabel = nullptr;
    PCheckBox* bothSidesCheck = nullptr;
    PStatic* needleAdjustLabel = nullptr;
    PEdit* needleAdjustEdit = nullptr;
    PStatic* randomRangeLabel = nullptr;
    PEdit* randomRangeEdit = nullptr;
    PStatic* shortStitchStyleLabel = nullptr;
    PComboBox* shortStitchStyleCombo = nullptr;
    PButton* settingsButton5219 = nullptr;
    PStatic* overrideStitchLengthLabel = nullptr;
    PCheckBox* overrideStitchLengthCheck = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PCheckBox* overrideStitchLengthInclude = nullptr;
    PCheckBox* relativeGridCheck = nullptr;
    PCheckBox* bothSidesInclude = nullptr;
};
