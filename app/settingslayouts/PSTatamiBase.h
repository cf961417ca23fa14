// The control layout of the page of template 64, "Tatami Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PButton;
class PCheckBox;
class PComboBox;
class PEdit;
class PFillPatCombo;
class PImgComboBox;
class PStatic;

// Holds the controls of the page as protected pointers, so that a derived page can read and fill
// them while other code can't reach them. A derived class that overrides setupWindow has to call
// this one first, because the pointers are set there and not in the constructor.
class PSTatamiBase : public PSPage {
public:
    // The page of template 64; the integer is the page's and unused here.
    PSTatamiBase(PWindowObject* parent, int unused);
    // Overrides a virtual destructor, so deleting the page through a PSPage pointer also runs this
    // one.
    ~PSTatamiBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // This pointer and those below start as null and remain so when setupWindow stops on a window
    // error, so code that may run in that state has to test them.
    PStatic* fillPatternTypeLabel = nullptr;
    PComboBox* fillPatternTypeCombo = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PStatic* patternLabel = nullptr;
    PFillPatCombo* patternCombo = nullptr;
    PStatic* repeatSatinLabel = nullptr;
    PComboBox* repeatSatinCombo = nullptr;
    PStatic* relativeGridLabel = nullptr;
    // The include box is a control of its own beside relativeGridCheck: ids 5177 and 5176.
    PCheckBox* relativeGridInclude = nullptr;
    PStatic* bothSidesLabel = nullptr;
    PCheckBox* bothSidesCheck = nullptr;
    PStatic* connectionEndLabel = nullptr;
    PImgComboBox* connectionEndCombo = nullptr;
    PStatic* needleAdjustLabel = nullptr;
    PEdit* needleAdjustEdit = nullptr;
    PStatic* randomRangeLabel = nullptr;
    PEdit* randomRangeEdit = nullptr;
    PStatic* shortStitchStyleLabel = nullptr;
    PComboBox* shortStitchStyleCombo = nullptr;
    PButton* settingsButton = nullptr;
    PStatic* overrideStitchLengthLabel = nullptr;
    PCheckBox* overrideStitchLengthCheck = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* chiselDistanceLabel = nullptr;
    PEdit* chiselDistanceEdit = nullptr;
    PStatic* autoDensityStyleLabel = nullptr;
    PComboBox* autoDensityStyleCombo = nullptr;
    PStatic* autoSwirlCompressionLabel = nullptr;
    PCheckBox* autoSwirlCompressionInclude = nullptr;
    PStatic* swirlCompressionLabel = nullptr;
    PEdit* swirlCompressionEdit = nullptr;
    PStatic* swirlDensityLabel = nullptr;
    PEdit* swirlDensityEdit = nullptr;
    PCheckBox* overrideStitchLengthInclude = nullptr;
    PCheckBox* relativeGridCheck = nullptr;
    PCheckBox* autoSwirlCompressionCheck = nullptr;
    PCheckBox* bothSidesInclude = nullptr;
    PStatic* otherSideLabel = nullptr;
    PCheckBox* otherSideCheck = nullptr;
    PCheckBox* otherSideInclude = nullptr;
    // Named after its id, 5164, as the edit below is after 5165.
    PStatic* label5164 = nullptr;
    PEdit* edit5165 = nullptr;
};
