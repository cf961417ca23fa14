// The control layout of the page of template 99, "Connection Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PRadioButton;
class PStatic;

class PSConnectionBase : public PSPage {
public:
    // The page of template 99; the integer is the page's and unused here.
    PSConnectionBase(PWindowObject* parent, int unused);
    ~PSConnectionBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* smartConnectBox = nullptr;
    PCheckBox* include4572 = nullptr;
    PCheckBox* check4571 = nullptr;
    PEdit* edit4573 = nullptr;
    PCheckBox* include4575 = nullptr;
    PCheckBox* check4574 = nullptr;
    PStatic* maxRunLengthLabel = nullptr;
    PEdit* maxRunLengthEdit = nullptr;
    PGroupBox* lockStitchesBox = nullptr;
    PRadioButton* neverRadio = nullptr;
    PRadioButton* sometimesRadio = nullptr;
    PCheckBox* include4582 = nullptr;
    PCheckBox* check4581 = nullptr;
    PCheckBox* include4584 = nullptr;
    PCheckBox* check4583 = nullptr;
    PCheckBox* include4586 = nullptr;
    PCheckBox* check4585 = nullptr;
    PRadioButton* alwaysRadio = nullptr;
    PStatic* lockStitchStartLabel = nullptr;
    PComboBox* lockStitchStartCombo = nullptr;
    PStatic* lengthLabel = nullptr;
    PEdit* lengthEdit = nullptr;
    PStatic* lockStitchEndLabel = nullptr;
    PComboBox* lockStitchEndCombo = nullptr;
    PStatic* lengthLabel4594 = nullptr;
    PEdit* lengthEdit4593 = nullptr;
};
