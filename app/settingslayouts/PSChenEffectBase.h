// The control layout of the page of template 65, "Chenille Effects".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PStatic;

class PSChenEffectBase : public PSPage {
public:
    // The page of template 65; the integer is the page's and unused here.
    PSChenEffectBase(PWindowObject* parent, int unused);
    ~PSChenEffectBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* chainAndMossPathBox = nullptr;
    PStatic* connectingOverlapLabel = nullptr;
    PEdit* connectingOverlapEdit = nullptr;
    PGroupBox* box4561 = nullptr;
    PStatic* chainMossSewOrderLabel = nullptr;
    PComboBox* chainMossSewOrderCombo = nullptr;
    PStatic* sewClockwiseLabel = nullptr;
    PCheckBox* sewClockwiseCheck = nullptr;
    PCheckBox* sewClockwiseInclude = nullptr;
    PGroupBox* box4576 = nullptr;
    PStatic* minimizeCrossRunsForLabel = nullptr;
    PStatic* useAutomaticSewingOrderLabel = nullptr;
    PCheckBox* useAutomaticSewingOrderCheck = nullptr;
    PCheckBox* useAutomaticSewingOrderInclude = nullptr;
    PCheckBox* check4549 = nullptr;
    PCheckBox* include4575 = nullptr;
    PStatic* offsetAdjustmentLabel = nullptr;
    PEdit* offsetAdjustmentEdit = nullptr;
    PStatic* styleLabel = nullptr;
    PComboBox* styleCombo = nullptr;
    PCheckBox* check3580 = nullptr;
    PCheckBox* include3581 = nullptr;
    PCheckBox* check3583 = nullptr;
    PCheckBox* include3584 = nullptr;
    PStatic* aboveLabel = nullptr;
    PStatic* belowLabel = nullptr;
    PGroupBox* spiroFillEffectBox = nullptr;
    PCheckBox* belowCheck = nullptr;
    PCheckBox* belowInclude = nullptr;
    PStatic* singlePassSpiroFillLabel = nullptr;
};
