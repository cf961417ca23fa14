// The control layout of the page of template 97, "Laser Cut".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

class PSLaserBitmapCutBase : public PSPage {
public:
    // The page of template 97; the integer is the page's and unused here.
    PSLaserBitmapCutBase(PWindowObject* parent, int unused);
    ~PSLaserBitmapCutBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PEdit* edit40012 = nullptr;
    PEdit* edit40016 = nullptr;
    PEdit* edit40010 = nullptr;
    PEdit* edit40006 = nullptr;
    PEdit* edit40020 = nullptr;
    PEdit* edit40008 = nullptr;
    PComboBox* combo40017 = nullptr;
    PCheckBox* check40022 = nullptr;
    PCheckBox* include40023 = nullptr;
    PStatic* powerWhiteLabel = nullptr;
    PStatic* velocityLabel = nullptr;
    PStatic* repeatLabel = nullptr;
    PStatic* delayLabel = nullptr;
    PStatic* heightLabel = nullptr;
    PStatic* powerBlackLabel = nullptr;
    PStatic* workareaLabel = nullptr;
    PStatic* doNotSplitLabel = nullptr;
    PEdit* doNotSplitEdit = nullptr;
    PStatic* rasterDpiLabel = nullptr;
    PCheckBox* rasterDpiCheck = nullptr;
    PCheckBox* rasterDpiInclude = nullptr;
    PStatic* vectorizeLabel = nullptr;
};
