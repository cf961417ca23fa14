// The control layout of the page of template 72, "Programmed Fill Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PFillPatCombo;
class PStatic;

class PSProgFillBase : public PSPage {
public:
    // The page of template 72; the integer is the page's and unused here.
    // runPattern: nonzero when the page serves run patterns.
    PSProgFillBase(PWindowObject* parent, int runPattern, int unused);
    ~PSProgFillBase() override;
    int isRunPattern() const { return runPattern_; }
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* programmedFillPatternLabel = nullptr;
    PFillPatCombo* programmedFillPatternCombo = nullptr;
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* patternSizeInXLabel = nullptr;
    PEdit* patternSizeInXEdit = nullptr;
    PStatic* patternSizeInYLabel = nullptr;
    PEdit* patternSizeInYEdit = nullptr;
    PStatic* fitPatternToBoxLabel = nullptr;
    PCheckBox* fitPatternToBoxInclude = nullptr;
    PCheckBox* fitPatternToBoxCheck = nullptr;
    PStatic* patternOffsetLabel = nullptr;
    PEdit* patternOffsetEdit = nullptr;
    PStatic* morphingTypeLabel = nullptr;
    PComboBox* morphingTypeCombo = nullptr;
    PStatic* patternSpacingLabel = nullptr;
    PEdit* patternSpacingEdit = nullptr;
    PStatic* matchFirstStitchLabel = nullptr;
    PCheckBox* matchFirstStitchInclude = nullptr;
    PCheckBox* check5219 = nullptr;
    PStatic* uniformLabel = nullptr;
    PCheckBox* uniformCheck = nullptr;
    PCheckBox* uniformInclude = nullptr;
    PStatic* hArrangeLabel = nullptr;
    PStatic* vArrangeLabel = nullptr;
    PComboBox* vArrangeCombo = nullptr;
    PComboBox* combo5226 = nullptr;

private:
    int runPattern_;
};
