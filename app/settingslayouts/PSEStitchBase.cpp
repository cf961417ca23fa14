/*
 * Builds the page on template 92 and, once its window is set up without error, binds two label and
 * edit pairs numbered 5500 to 5503; until then the four fields are null.
 */
#include "settingslayouts/PSEStitchBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSEStitchBase::PSEStitchBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(92)) {}

PSEStitchBase::~PSEStitchBase() {
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    runNumberLabel = nullptr;
    runNumberEdit = nullptr;
}

int PSEStitchBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 92);
    bindLayout(made, 5500, stitchLengthLabel);
    bindLayout(made, 5501, stitchLengthEdit);
    bindLayout(made, 5502, runNumberLabel);
    bindLayout(made, 5503, runNumberEdit);
    return 1;
}
