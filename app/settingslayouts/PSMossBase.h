// The control layout of the page of template 63, "Moss Run Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PGroupBox;
class PStatic;

class PSMossBase : public PSPage {
public:
    // The page of template 63; the integer is the page's and unused here.
    PSMossBase(PWindowObject* parent, int unused);
    ~PSMossBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* mossTypeLabel = nullptr;
    PComboBox* mossTypeCombo = nullptr;
    PGroupBox* swirlSettingsBox = nullptr;
    PStatic* penRadiusLabel = nullptr;
    PEdit* penRadiusEdit = nullptr;
    PStatic* swirlCycleTypeLabel = nullptr;
    PComboBox* swirlCycleTypeCombo = nullptr;
    PStatic* swirlCompressionLabel = nullptr;
    PEdit* swirlCompressionEdit = nullptr;
    PComboBox* combo5109 = nullptr;
    PStatic* dropStitchLabel = nullptr;
    PStatic* mossStitchLengthLabel = nullptr;
    PEdit* mossStitchLengthEdit = nullptr;
    PStatic* mossStitchOverlapLabel = nullptr;
    PEdit* mossStitchOverlapEdit = nullptr;
};
