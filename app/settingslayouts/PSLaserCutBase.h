// The control layout of the page of template 95, "Laser Cut".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

class PSLaserCutBase : public PSPage {
public:
    // The page of template 95; the integer is the page's and unused here.
    PSLaserCutBase(PWindowObject* parent, int unused);
    ~PSLaserCutBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PEdit* edit40012 = nullptr;
    PEdit* edit40010 = nullptr;
    PEdit* edit40006 = nullptr;
    PEdit* edit40023 = nullptr;
    PEdit* edit40008 = nullptr;
    PCheckBox* check40020 = nullptr;
    PCheckBox* include40021 = nullptr;
    PComboBox* combo40015 = nullptr;
    PEdit* edit40014 = nullptr;
    PStatic* powerLabel = nullptr;
    PStatic* velocityLabel = nullptr;
    PStatic* repeatLabel = nullptr;
    PStatic* heightLabel = nullptr;
    PStatic* minimumCutLengthLabel = nullptr;
    PStatic* workareaLabel = nullptr;
    PStatic* placeStopLabel = nullptr;
    PStatic* delayLabel = nullptr;
    PStatic* doNotSplitLabel = nullptr;
    PComboBox* doNotSplitCombo = nullptr;
};
