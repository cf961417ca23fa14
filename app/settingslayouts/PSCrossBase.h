// The control layout of the page of template 85, "Cross-stitch Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PStatic;

class PSCrossBase : public PSPage {
public:
    // The page of template 85; the integer is the page's and unused here.
    PSCrossBase(PWindowObject* parent, int unused);
    ~PSCrossBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* gridSpacingLabel = nullptr;
    PEdit* gridSpacingEdit = nullptr;
    PStatic* stitchTypeLabel = nullptr;
    PComboBox* stitchTypeCombo = nullptr;
    PStatic* startCornerLabel = nullptr;
    PComboBox* startCornerCombo = nullptr;
    PStatic* stopCornerLabel = nullptr;
    PComboBox* stopCornerCombo = nullptr;
    PStatic* overlapLabel = nullptr;
    PEdit* overlapEdit = nullptr;
    PStatic* repeatsLabel = nullptr;
    PEdit* repeatsEdit = nullptr;
    PStatic* snapLabel = nullptr;
    PComboBox* snapCombo = nullptr;
};
