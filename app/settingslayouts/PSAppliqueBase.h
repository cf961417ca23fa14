// The control layout of the page of template 74, "Applique Settings".
#pragma once
#include "stitchsettings/PSPage.h"

// Declarations are enough for pointer members; a source file that calls into a control needs the
// full class, as PSAppliqueBase.cpp gets from its includes.
class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

// A derived page that overrides setupWindow must call this class's version before it touches the
// control members. It should test a member for null, because the answer is 1 even when no controls
// were made.
class PSAppliqueBase : public PSPage {
public:
    // The page of template 74; the integer is the page's and unused here.
    PSAppliqueBase(PWindowObject* parent, int unused);
    // Sets the control pointers to null without deleting what they point at.
    ~PSAppliqueBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // Digits at the end of a member's name are the control id it is bound to; a name without
    // digits has its id only in setupWindow. So offsetEdit is 5269, offsetEdit5275 is 5275 and
    // offsetEdit5302 is 5302.
    PCheckBox* include5263 = nullptr;
    PCheckBox* check5256 = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* stopLabel = nullptr;
    PComboBox* stopCombo = nullptr;
    PStatic* offsetLabel = nullptr;
    PEdit* offsetEdit = nullptr;
    PStatic* frameOutDistanceLabel = nullptr;
    PEdit* frameOutDistanceEdit = nullptr;
    PCheckBox* include5262 = nullptr;
    PCheckBox* check5255 = nullptr;
    PStatic* typeLabel = nullptr;
    PComboBox* typeCombo = nullptr;
    PStatic* stitchLengthLabel5268 = nullptr;
    PEdit* stitchLengthEdit5270 = nullptr;
    PStatic* offsetLabel5271 = nullptr;
    PEdit* offsetEdit5275 = nullptr;
    PStatic* insideLabel = nullptr;
    PEdit* insideEdit = nullptr;
    PStatic* widthLabel = nullptr;
    PEdit* widthEdit = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PStatic* repeatsLabel = nullptr;
    PEdit* repeatsEdit = nullptr;
    PStatic* stopLabel5252 = nullptr;
    PComboBox* stopCombo1003 = nullptr;
    PStatic* centerStitchLengthLabel = nullptr;
    PEdit* centerStitchLengthEdit = nullptr;
    PStatic* frameOutDistanceLabel1009 = nullptr;
    PEdit* frameOutDistanceEdit5278 = nullptr;
    // From here to the end is the third set of controls, bound after the two above it.
    PCheckBox* include5286 = nullptr;
    PCheckBox* check5257 = nullptr;
    PStatic* typeLabel1011 = nullptr;
    PComboBox* typeCombo1007 = nullptr;
    PStatic* stitchLengthLabel5288 = nullptr;
    PEdit* stitchLengthEdit5289 = nullptr;
    PStatic* patternLabel = nullptr;
    PComboBox* patternCombo = nullptr;
    PStatic* insideLabel1021 = nullptr;
    PEdit* insideEdit5298 = nullptr;
    PStatic* offsetLabel5301 = nullptr;
    PEdit* offsetEdit5302 = nullptr;
    PStatic* densityLabel5272 = nullptr;
    PEdit* densityEdit5273 = nullptr;
    PStatic* widthLabel5274 = nullptr;
    PEdit* widthEdit5279 = nullptr;
    PStatic* cornersLabel = nullptr;
    PComboBox* cornersCombo = nullptr;
    PStatic* repeatsLabel5282 = nullptr;
    PEdit* repeatsEdit5283 = nullptr;
    PStatic* centerStitchLengthLabel5309 = nullptr;
    PEdit* centerStitchLengthEdit5308 = nullptr;
};
