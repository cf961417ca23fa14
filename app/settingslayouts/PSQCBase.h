// The control layout of the page of template 61, "Quality Control Settings".
#pragma once
#include "stitchsettings/PSPage.h"

// Declarations are enough here because the class holds only pointers to these types. Code that
// calls a method on a field must include that control's own header.
class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PStatic;

// Comes to life in two steps: after construction the fields are null, and setupWindow() fills
// them. A subclass that overrides setupWindow() should call this one first and check isError()
// before using a field.
class PSQCBase : public PSPage {
public:
    // The page of template 61; the integer is the page's and unused here.
    PSQCBase(PWindowObject* parent, int unused);
    // Being an override, it is virtual through PSPage, so deleting a page through a PSPage pointer
    // reaches it.
    ~PSQCBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // These pointers start null and give subclasses direct access; the class itself does not
    // delete what they point to.
    PStatic* qualityControlTypeLabel = nullptr;
    PComboBox* qualityControlTypeCombo = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PStatic* maxStitchLengthLabel = nullptr;
    PEdit* maxStitchLengthEdit = nullptr;
    PStatic* absSplitDistanceLabel = nullptr;
    PStatic* splitBothSidesLabel = nullptr;
    PCheckBox* splitBothSidesInclude = nullptr;
    PCheckBox* splitBothSidesCheck = nullptr;
    PEdit* edit5011 = nullptr;
    PStatic* percentageSplitDistanceLabel = nullptr;
    PEdit* percentageSplitDistanceEdit = nullptr;
    PStatic* maxSplitDistanceLabel = nullptr;
    PEdit* maxSplitDistanceEdit = nullptr;
    PStatic* criticalZoneLabel = nullptr;
    PCheckBox* criticalZoneInclude = nullptr;
    PCheckBox* criticalZoneCheck = nullptr;
    PStatic* criticalZoneDistanceLabel = nullptr;
    PEdit* criticalZoneDistanceEdit = nullptr;
    PStatic* overlapLinesLabel = nullptr;
    PEdit* overlapLinesEdit = nullptr;
    PStatic* runStitchLengthLabel = nullptr;
    PEdit* runStitchLengthEdit = nullptr;
    PStatic* runMaxChordGapLabel = nullptr;
    PEdit* runMaxChordGapEdit = nullptr;
    PCheckBox* check5026 = nullptr;
    PCheckBox* include5027 = nullptr;
    PStatic* automaticOverlapLabel = nullptr;
    PStatic* overlapDistanceLabel = nullptr;
    PEdit* overlapDistanceEdit = nullptr;
    PCheckBox* check5031 = nullptr;
    PCheckBox* include5032 = nullptr;
    PStatic* clipStitchesLabel = nullptr;
    PCheckBox* clipStitchesCheck = nullptr;
    PStatic* clipStitchesBelowLabel = nullptr;
    PCheckBox* clipStitchesInclude = nullptr;
    // The suffix is the control number. It keeps this label apart from overlapDistanceLabel, which
    // is control 5030, because two members of a class cannot share a name.
    PStatic* overlapDistanceLabel5037 = nullptr;
    PEdit* overlapDistanceEdit5038 = nullptr;
    PGroupBox* automaticClipBox = nullptr;
    PGroupBox* trimBetweenBranchesBox = nullptr;
    PStatic* trimAtDistanceLabel = nullptr;
    PEdit* trimAtDistanceEdit = nullptr;
    PStatic* trimTypeLabel = nullptr;
    PStatic* locksLabel = nullptr;
    PComboBox* locksCombo = nullptr;
    PStatic* lockStitchTypeLabel = nullptr;
    PComboBox* lockStitchTypeCombo = nullptr;
    PStatic* lockStitchLengthLabel = nullptr;
    PEdit* lockStitchLengthEdit = nullptr;
    PComboBox* combo5056 = nullptr;
};
