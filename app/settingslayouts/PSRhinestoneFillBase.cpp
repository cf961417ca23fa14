/*
 * Connects the controls of template 212 to protected fields, so that subclasses can reach them by
 * name instead of by number; the fields are null until setupWindow() gets past its error check,
 * and the destructor clears them.
 */
#include "settingslayouts/PSRhinestoneFillBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSRhinestoneFillBase::PSRhinestoneFillBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(212)) {}

PSRhinestoneFillBase::~PSRhinestoneFillBase() {
    fillTypeLabel = nullptr;
    fillTypeCombo = nullptr;
    lineSpacingLabel = nullptr;
    lineSpacingEdit = nullptr;
    patternOffsetLabel = nullptr;
    patternOffsetEdit = nullptr;
    fittingToleranceLabel = nullptr;
    fittingToleranceEdit = nullptr;
    fitToShapeLabel = nullptr;
    fitToShapeInclude = nullptr;
    fitToShapeCheck = nullptr;
}

int PSRhinestoneFillBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 212);
    bindLayout(made, 1000, fillTypeLabel);
    bindLayout(made, 1001, fillTypeCombo);
    bindLayout(made, 1007, lineSpacingLabel);
    bindLayout(made, 1008, lineSpacingEdit);
    bindLayout(made, 1009, patternOffsetLabel);
    bindLayout(made, 1010, patternOffsetEdit);
    bindLayout(made, 1011, fittingToleranceLabel);
    bindLayout(made, 1012, fittingToleranceEdit);
    // The numbering differs from the placeStop trio of PSRhinestoneBase: there it is include,
    // check, label (7481 to 7483), here label, check, include (1004 to 1006). Copying that order
    // across would mix up the controls.
    bindLayout(made, 1004, fitToShapeLabel);
    bindLayout(made, 1006, fitToShapeInclude);
    bindLayout(made, 1005, fitToShapeCheck);
    return 1;
}
