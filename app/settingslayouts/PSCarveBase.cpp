/*
 * Connects the controls of template 60 to the members of the carve page. The constructor only
 * passes the template's name to PSPage; the control objects come later, in setupWindow, which
 * looks each one up by id in the set it has just made. The destructor drops the pointers without
 * deleting anything. The ids hold for template 60, so the number given to the constructor's base
 * and the one in setupWindow have to agree.
 */
#include "settingslayouts/PSCarveBase.h"
#include "corvane/PFillPatCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

// The integer argument has no name because it is not used; it does not choose the template.
PSCarveBase::PSCarveBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(60)) {}

PSCarveBase::~PSCarveBase() {
    carvedTilePatternLabel = nullptr;
    carvedTilePatternCombo = nullptr;
    box4990 = nullptr;
    horizontalSpacingLabel = nullptr;
    horizontalSpacingEdit = nullptr;
    verticalSpacingLabel = nullptr;
    verticalSpacingEdit = nullptr;
    offsetLabel = nullptr;
    offsetEdit = nullptr;
    radio4957 = nullptr;
    radio4958 = nullptr;
    radio4959 = nullptr;
    radio4960 = nullptr;
    radio4961 = nullptr;
    transformationBox = nullptr;
    noneLabel = nullptr;
    scaleInXLabel = nullptr;
    scaleInXEdit = nullptr;
    scaleInYLabel = nullptr;
    scaleInYEdit = nullptr;
    rotationLabel = nullptr;
    rotationEdit = nullptr;
    shearInXLabel = nullptr;
    shearInXEdit = nullptr;
    shearInYLabel = nullptr;
    shearInYEdit = nullptr;
    box4993 = nullptr;
    carvingTypeLabel = nullptr;
    carvingTypeCombo = nullptr;
    activateCarvingLabel = nullptr;
    activateCarvingInclude = nullptr;
    activateCarvingCheck = nullptr;
}

int PSCarveBase::setupWindow() {
    PSPage::setupWindow();
    // Tested after the base setup, so an error present by then stops the page before any control
    // is made or bound. The members keep the values they had.
    if (isError()) return 1;
    // This set is a local and ends with the function, so a control that is needed later must have
    // a member bound to it below.
    const LayoutControls made = createLayoutControls(this, 60);
    bindLayout(made, 4950, carvedTilePatternLabel);
    bindLayout(made, 4951, carvedTilePatternCombo);
    bindLayout(made, 4990, box4990);
    bindLayout(made, 4952, horizontalSpacingLabel);
    bindLayout(made, 4953, horizontalSpacingEdit);
    bindLayout(made, 4954, verticalSpacingLabel);
    bindLayout(made, 4955, verticalSpacingEdit);
    // The order of binding is not the order of ids: 4978 and 4979 come between 4955 and 4957. Each
    // call names its own id, so the order of these lines carries no meaning.
    bindLayout(made, 4978, offsetLabel);
    bindLayout(made, 4979, offsetEdit);
    bindLayout(made, 4957, radio4957);
    bindLayout(made, 4958, radio4958);
    bindLayout(made, 4959, radio4959);
    bindLayout(made, 4960, radio4960);
    bindLayout(made, 4961, radio4961);
    bindLayout(made, 4992, transformationBox);
    bindLayout(made, 4962, noneLabel);
    bindLayout(made, 4963, scaleInXLabel);
    bindLayout(made, 4964, scaleInXEdit);
    bindLayout(made, 4965, scaleInYLabel);
    bindLayout(made, 4966, scaleInYEdit);
    bindLayout(made, 4967, rotationLabel);
    bindLayout(made, 4968, rotationEdit);
    bindLayout(made, 4969, shearInXLabel);
    bindLayout(made, 4970, shearInXEdit);
    bindLayout(made, 4971, shearInYLabel);
    bindLayout(made, 4972, shearInYEdit);
    bindLayout(made, 4993, box4993);
    bindLayout(made, 4980, carvingTypeLabel);
    bindLayout(made, 4981, carvingTypeCombo);
    // Three separate controls share this name stem, with ids 4975, 4976 and 4977; each needs its
    // own line here and in the destructor.
    bindLayout(made, 4975, activateCarvingLabel);
    bindLayout(made, 4976, activateCarvingInclude);
    bindLayout(made, 4977, activateCarvingCheck);
    return 1;
}
