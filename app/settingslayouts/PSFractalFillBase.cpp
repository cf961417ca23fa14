/*
 * Builds a settings page from a numbered template and gives derived pages typed pointers to its
 * controls. The constructor passes the template's name to PSPage; setupWindow then sets up the
 * window, creates the controls from the same number and ties each to a field by id. The fields are
 * null until that has succeeded.
 */
#include "settingslayouts/PSFractalFillBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSFractalFillBase::PSFractalFillBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(214)) {}

PSFractalFillBase::~PSFractalFillBase() {
    densityLabel = nullptr;
    densityEdit = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    chordGapLabel = nullptr;
    chordGapEdit = nullptr;
    randomFactorLabel = nullptr;
    randomFactorEdit = nullptr;
    typeLabel = nullptr;
    typeCombo = nullptr;
}

int PSFractalFillBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 214);
    // For the first five pairs the label's id is the edit's plus 5, as 1005 and 1000 for density;
    // the type pair, 1010 and 1011, breaks the pattern.
    bindLayout(made, 1005, densityLabel);
    bindLayout(made, 1000, densityEdit);
    bindLayout(made, 1006, stitchLengthLabel);
    bindLayout(made, 1001, stitchLengthEdit);
    bindLayout(made, 1007, minStitchLengthLabel);
    bindLayout(made, 1002, minStitchLengthEdit);
    bindLayout(made, 1008, chordGapLabel);
    bindLayout(made, 1003, chordGapEdit);
    bindLayout(made, 1009, randomFactorLabel);
    bindLayout(made, 1004, randomFactorEdit);
    bindLayout(made, 1010, typeLabel);
    bindLayout(made, 1011, typeCombo);
    return 1;
}
