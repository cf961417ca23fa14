// The control layout of the page of template 53, "Fill Settings".
#pragma once
#include "stitchsettings/PSPage.h"

// The fields are pointers, so these names suffice here; the full definitions are needed only where
// the controls are used.
class PCheckBox;
class PComboBox;
class PCustomConnectionEndCombo;
class PEdit;
class PFillPatCombo;
class PGroupBox;
class PRadioButton;
class PStatic;

// Derived pages work on the controls through the protected fields and should call this class's
// setupWindow before touching them.
class PSFillBase : public PSPage {
public:
    // The page of template 53; the integer is the page's and unused here.
    PSFillBase(PWindowObject* parent, int unused);
    ~PSFillBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // Each field starts null and stays so if the window set-up fails, so code that may run before
    // or without a successful set-up has to test it.
    PStatic* fillPatternTypeLabel = nullptr;
    PComboBox* fillPatternTypeCombo = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PStatic* patternLabel = nullptr;
    PFillPatCombo* patternCombo = nullptr;
    PStatic* randomRangeLabel = nullptr;
    PEdit* randomRangeEdit = nullptr;
    PStatic* connectionEndLabel = nullptr;
    PComboBox* connectionEndCombo = nullptr;
    PStatic* chiselDistanceLabel = nullptr;
    PEdit* chiselDistanceEdit = nullptr;
    PStatic* customConnectionEndLabel = nullptr;
    // A separate type from the plain connectionEndCombo above, so the two pointers cannot be
    // swapped without a compile error.
    PCustomConnectionEndCombo* customConnectionEndCombo = nullptr;
    PStatic* stitchAngleLabel = nullptr;
    PEdit* stitchAngleEdit = nullptr;
    PGroupBox* connectionEndStretchBox = nullptr;
    PRadioButton* noneRadio = nullptr;
    PRadioButton* percentageRadio = nullptr;
    PStatic* xLabel = nullptr;
    PEdit* xEdit = nullptr;
    PStatic* yLabel = nullptr;
    PEdit* yEdit = nullptr;
    PRadioButton* absoluteRadio = nullptr;
    // This second x and y set has the control numbers in its names to keep it apart from xLabel to
    // yEdit, which are 4719, 4723, 4720 and 4724.
    PStatic* xLabel4717 = nullptr;
    PEdit* xEdit4721 = nullptr;
    PStatic* yLabel4718 = nullptr;
    PEdit* yEdit4722 = nullptr;
    PStatic* relativeGridLabel = nullptr;
    PCheckBox* relativeGridInclude = nullptr;
    PStatic* overrideStitchLengthLabel = nullptr;
    // Include and Check are two boxes of the same type, 4662 and 4663, so the compiler will not
    // notice if they are mixed up.
    PCheckBox* overrideStitchLengthInclude = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PCheckBox* overrideStitchLengthCheck = nullptr;
    PCheckBox* relativeGridCheck = nullptr;
    PStatic* connectionEndChordGapLabel = nullptr;
    PEdit* connectionEndChordGapEdit = nullptr;
    PStatic* repeatSatinLabel = nullptr;
    PComboBox* repeatSatinCombo = nullptr;
    PStatic* bothSidesLabel = nullptr;
    PCheckBox* bothSidesInclude = nullptr;
    PCheckBox* bothSidesCheck = nullptr;
    PStatic* needleAdjustLabel = nullptr;
    PEdit* needleAdjustEdit = nullptr;
};
