/*
 * Builds the page on template 85 and hands its numbered controls to the fields that a derived page
 * works with. Binding happens in setupWindow, after the base class has set up the window, so the
 * constructor leaves the fields null.
 */
#include "settingslayouts/PSCrossBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSCrossBase::PSCrossBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(85)) {}

PSCrossBase::~PSCrossBase() {
    gridSpacingLabel = nullptr;
    gridSpacingEdit = nullptr;
    stitchTypeLabel = nullptr;
    stitchTypeCombo = nullptr;
    startCornerLabel = nullptr;
    startCornerCombo = nullptr;
    stopCornerLabel = nullptr;
    stopCornerCombo = nullptr;
    overlapLabel = nullptr;
    overlapEdit = nullptr;
    repeatsLabel = nullptr;
    repeatsEdit = nullptr;
    snapLabel = nullptr;
    snapCombo = nullptr;
}

int PSCrossBase::setupWindow() {
    PSPage::setupWindow();
    // Stopping here leaves the fields as they were, and the 1 returned is no sign of success.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 85);
    bindLayout(made, 4781, gridSpacingLabel);
    bindLayout(made, 4782, gridSpacingEdit);
    bindLayout(made, 4783, stitchTypeLabel);
    bindLayout(made, 4784, stitchTypeCombo);
    bindLayout(made, 4785, startCornerLabel);
    bindLayout(made, 4786, startCornerCombo);
    bindLayout(made, 4787, stopCornerLabel);
    bindLayout(made, 4788, stopCornerCombo);
    bindLayout(made, 4789, overlapLabel);
    bindLayout(made, 4790, overlapEdit);
    bindLayout(made, 4791, repeatsLabel);
    // The numbers stop being consecutive here: label 4791 goes with edit 4796, and the next pair
    // is 4798 and 4799.
    bindLayout(made, 4796, repeatsEdit);
    bindLayout(made, 4798, snapLabel);
    bindLayout(made, 4799, snapCombo);
    return 1;
}
