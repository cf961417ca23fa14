// The control layout of the page of template 66, "Cascade Fill".
#pragma once
#include "stitchsettings/PSPage.h"

class PCStaticImage;
class PComboBox;
class PEdit;
class PStatic;

class PSCascadeFillBase : public PSPage {
public:
    // The page of template 66; the integer is the page's and unused here.
    PSCascadeFillBase(PWindowObject* parent, int unused);
    ~PSCascadeFillBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* cascadeSpacingLabel = nullptr;
    PEdit* cascadeSpacingEdit = nullptr;
    PStatic* dropStitchLabel = nullptr;
    PComboBox* dropStitchCombo = nullptr;
    PStatic* fillStitchStyleLabel = nullptr;
    PComboBox* fillStitchStyleCombo = nullptr;
    PStatic* repeatSwingLabel = nullptr;
    PEdit* repeatSwingEdit = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* beanRepeatLabel = nullptr;
    PComboBox* beanRepeatCombo = nullptr;
    PStatic* fillStitchRepeatLabel = nullptr;
    PEdit* fillStitchRepeatEdit = nullptr;
    PStatic* repeatOffsetLabel = nullptr;
    PEdit* repeatOffsetEdit = nullptr;
    PStatic* randomStyleLabel = nullptr;
    PComboBox* randomStyleCombo = nullptr;
    PStatic* stitchLengthRandomRangeLabel = nullptr;
    PEdit* stitchLengthRandomRangeEdit = nullptr;
    PStatic* spacingRandomRangeLabel = nullptr;
    PEdit* spacingRandomRangeEdit = nullptr;
    PStatic* minStitchLengthLabel = nullptr;
    PEdit* minStitchLengthEdit = nullptr;
    PCStaticImage* picture2062 = nullptr;
    PStatic* maxChordGapDistanceLabel = nullptr;
    PEdit* maxChordGapDistanceEdit = nullptr;
    PCStaticImage* picture2061 = nullptr;
};
