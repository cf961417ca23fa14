// The control layout of the page of template 98, "Chain Run Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PStatic;

class PSChainBase : public PSPage {
public:
    // The page of template 98; the integer is the page's and unused here.
    PSChainBase(PWindowObject* parent, int unused);
    ~PSChainBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PComboBox* combo4103 = nullptr;
    PStatic* dropStitchLabel = nullptr;
    PStatic* chainStitchLengthLabel = nullptr;
    PEdit* chainStitchLengthEdit = nullptr;
    PEdit* edit4106 = nullptr;
    PStatic* chainStitchOverlapLabel = nullptr;
};
