// The control layout of the page of template 54, "Border Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCStaticImage;
class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

class PSRunBase : public PSPage {
public:
    // The page of template 54; the integer is the page's and unused here.
    PSRunBase(PWindowObject* parent, int unused);
    ~PSRunBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* runStyleLabel = nullptr;
    PComboBox* runStyleCombo = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* runRepeatLabel = nullptr;
    PEdit* runRepeatEdit = nullptr;
    PStatic* repeatOffsetLabel = nullptr;
    PEdit* repeatOffsetEdit = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PCStaticImage* picture1062 = nullptr;
    PStatic* maxChordGapDistanceLabel = nullptr;
    PEdit* maxChordGapDistanceEdit = nullptr;
    PCStaticImage* picture1061 = nullptr;
    PStatic* dropRunStitchLabel = nullptr;
    PComboBox* dropRunStitchCombo = nullptr;
    PStatic* repeatSwingLabel = nullptr;
    PEdit* repeatSwingEdit = nullptr;
    PStatic* beanRepeatLabel = nullptr;
    PComboBox* beanRepeatCombo = nullptr;
    PStatic* stitchLengthProfileLabel = nullptr;
    PComboBox* stitchLengthProfileCombo = nullptr;
    PCheckBox* check1047 = nullptr;
    PCheckBox* include1048 = nullptr;
    PStatic* forceStitchLengthLabel = nullptr;
};
