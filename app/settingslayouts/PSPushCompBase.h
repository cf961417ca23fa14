// The control layout of the page of template 100, "Push Comp Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PEdit;
class PGroupBox;
class PRadioButton;
class PStatic;

class PSPushCompBase : public PSPage {
public:
    // The page of template 100; the integer is the page's and unused here.
    PSPushCompBase(PWindowObject* parent, int unused);
    ~PSPushCompBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* box6107 = nullptr;
    PRadioButton* noneRadio = nullptr;
    PRadioButton* byNumberOfLinesRadio = nullptr;
    PStatic* valueLabel = nullptr;
    PEdit* valueEdit = nullptr;
    PRadioButton* byDistanceRadio = nullptr;
    PStatic* valueLabel6106 = nullptr;
    PEdit* valueEdit6103 = nullptr;
};
