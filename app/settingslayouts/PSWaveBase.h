// The control layout of the wave page: wave number, stitch lengths and the
// graduated length profile.
#pragma once
#include "stitchsettings/PSPage.h"

class PEdit;
class PStatic;

class PSWaveBase : public PSPage {
public:
    // The page of template 91; the integer is the page's and unused here.
    PSWaveBase(PWindowObject* parent, int unused);
    ~PSWaveBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic *waveNumberCaption = nullptr, *lengthCaption = nullptr, *minLengthCaption = nullptr,
            *profileCaption = nullptr;
    PEdit *waveNumberEdit = nullptr, *lengthEdit = nullptr, *minLengthEdit = nullptr;
    PComboBox* profileCombo = nullptr;
};
