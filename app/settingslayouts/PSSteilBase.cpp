/*
 * Builds the page of template 83 in two stages: the constructor gives PSPage the template's name,
 * and setupWindow later creates the controls and stores each one in a member pointer by its
 * control id. Until the second stage has passed its error check, those pointers are null. The
 * destructor sets them back to null and deletes nothing itself.
 */
#include "settingslayouts/PSSteilBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSSteilBase::PSSteilBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(83)) {}

PSSteilBase::~PSSteilBase() {
    steilWidthLabel = nullptr;
    steilWidthEdit = nullptr;
    insetPercentageLabel = nullptr;
    insetPercentageEdit = nullptr;
    scaleWidthLabel = nullptr;
    scaleWidthCheck = nullptr;
    scaleWidthInclude = nullptr;
    steilAngleLabel = nullptr;
    steilAngleEdit = nullptr;
    autoCornerStyleLabel = nullptr;
    autoCornerStyleCombo = nullptr;
    cornerShapeLabel = nullptr;
    cornerShapeCombo = nullptr;
    settingsButton = nullptr;
}

int PSSteilBase::setupWindow() {
    PSPage::setupWindow();
    // The test follows the base setup so that an error there is seen before a control is made; the
    // pointers then stay null although the result is still 1.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 83);
    bindLayout(made, 4754, steilWidthLabel);
    bindLayout(made, 4755, steilWidthEdit);
    bindLayout(made, 4756, insetPercentageLabel);
    bindLayout(made, 4757, insetPercentageEdit);
    bindLayout(made, 4766, scaleWidthLabel);
    bindLayout(made, 4764, scaleWidthCheck);
    bindLayout(made, 4765, scaleWidthInclude);
    bindLayout(made, 4758, steilAngleLabel);
    bindLayout(made, 4759, steilAngleEdit);
    bindLayout(made, 4760, autoCornerStyleLabel);
    bindLayout(made, 4761, autoCornerStyleCombo);
    bindLayout(made, 4762, cornerShapeLabel);
    bindLayout(made, 4763, cornerShapeCombo);
    bindLayout(made, 4767, settingsButton);
    return 1;
}
