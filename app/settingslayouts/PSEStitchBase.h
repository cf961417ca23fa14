// The control layout of the page of template 92, "E-Stitch".
#pragma once
#include "stitchsettings/PSPage.h"

class PEdit;
class PStatic;

class PSEStitchBase : public PSPage {
public:
    // The page of template 92; the integer is the page's and unused here.
    PSEStitchBase(PWindowObject* parent, int unused);
    ~PSEStitchBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* stitchLengthLabel = nullptr;
    PEdit* stitchLengthEdit = nullptr;
    PStatic* runNumberLabel = nullptr;
    PEdit* runNumberEdit = nullptr;
};
