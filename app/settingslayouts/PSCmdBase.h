// The control layout of the page of template 57, "Command Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PImgComboBox;
class PStatic;

class PSCmdBase : public PSPage {
public:
    // The page of template 57; the integer is the page's and unused here.
    PSCmdBase(PWindowObject* parent, int unused);
    ~PSCmdBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* threadLabel = nullptr;
    PImgComboBox* threadCombo = nullptr;
    PStatic* startCommandLabel = nullptr;
    PComboBox* startCommandCombo = nullptr;
    PStatic* stopCommandLabel = nullptr;
    PComboBox* stopCommandCombo = nullptr;
    PCheckBox* include4560 = nullptr;
    PCheckBox* check4561 = nullptr;
    PStatic* label4562 = nullptr;
};
