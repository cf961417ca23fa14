/*
 * Creates the controls of template 211 for a settings page and keeps typed pointers to 17 of them.
 * Construction passes on only the template name; setupWindow() makes the controls and fills the
 * fields, and the destructor empties them.
 */
#include "settingslayouts/PSRhinestoneBase.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSRhinestoneBase::PSRhinestoneBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(211)) {}

PSRhinestoneBase::~PSRhinestoneBase() {
    rhinestoneSizeLabel = nullptr;
    rhinestoneSizeEdit = nullptr;
    rhinestoneSpacingLabel = nullptr;
    rhinestoneSpacingEdit = nullptr;
    placeStopLabel = nullptr;
    placeStopInclude = nullptr;
    placeStopCheck = nullptr;
    endsLabel = nullptr;
    endsCombo = nullptr;
    fitToLineTypeLabel = nullptr;
    fitToLineTypeCombo = nullptr;
    countLabel = nullptr;
    countEdit = nullptr;
    weldTimeLabel = nullptr;
    weldTimeEdit = nullptr;
    nozzlePressureLabel = nullptr;
    nozzlePressureEdit = nullptr;
}

int PSRhinestoneBase::setupWindow() {
    PSPage::setupWindow();
    // On an error the function leaves before creating the controls, so the 17 fields stay null
    // although the result is still 1.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 211);
    bindLayout(made, 7450, rhinestoneSizeLabel);
    bindLayout(made, 7451, rhinestoneSizeEdit);
    bindLayout(made, 7452, rhinestoneSpacingLabel);
    bindLayout(made, 7453, rhinestoneSpacingEdit);
    bindLayout(made, 7483, placeStopLabel);
    bindLayout(made, 7481, placeStopInclude);
    bindLayout(made, 7482, placeStopCheck);
    bindLayout(made, 7484, endsLabel);
    bindLayout(made, 7485, endsCombo);
    bindLayout(made, 7456, fitToLineTypeLabel);
    bindLayout(made, 7457, fitToLineTypeCombo);
    bindLayout(made, 7473, countLabel);
    bindLayout(made, 7474, countEdit);
    // The label has the higher number here: 7480 is the label and 7479 the edit, while 7486 and
    // 7487 below go label first.
    bindLayout(made, 7480, weldTimeLabel);
    bindLayout(made, 7479, weldTimeEdit);
    bindLayout(made, 7486, nozzlePressureLabel);
    bindLayout(made, 7487, nozzlePressureEdit);
    return 1;
}
