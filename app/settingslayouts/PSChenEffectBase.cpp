/*
 * Creates the controls of template 65 and stores each in a typed field for the derived page. Until
 * setupWindow has passed its error check the fields are null, and the destructor sets them back to
 * null. Identifiers come from two separate blocks, and the binding list is the one place here that
 * ties them to the fields, so a renumbered control has to be changed there.
 */
#include "settingslayouts/PSChenEffectBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSChenEffectBase::PSChenEffectBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(65)) {}

// Forgets the controls without deleting them.
PSChenEffectBase::~PSChenEffectBase() {
    chainAndMossPathBox = nullptr;
    connectingOverlapLabel = nullptr;
    connectingOverlapEdit = nullptr;
    box4561 = nullptr;
    chainMossSewOrderLabel = nullptr;
    chainMossSewOrderCombo = nullptr;
    sewClockwiseLabel = nullptr;
    sewClockwiseCheck = nullptr;
    sewClockwiseInclude = nullptr;
    box4576 = nullptr;
    minimizeCrossRunsForLabel = nullptr;
    useAutomaticSewingOrderLabel = nullptr;
    useAutomaticSewingOrderCheck = nullptr;
    useAutomaticSewingOrderInclude = nullptr;
    check4549 = nullptr;
    include4575 = nullptr;
    offsetAdjustmentLabel = nullptr;
    offsetAdjustmentEdit = nullptr;
    styleLabel = nullptr;
    styleCombo = nullptr;
    check3580 = nullptr;
    include3581 = nullptr;
    check3583 = nullptr;
    include3584 = nullptr;
    aboveLabel = nullptr;
    belowLabel = nullptr;
    spiroFillEffectBox = nullptr;
    belowCheck = nullptr;
    belowInclude = nullptr;
    singlePassSpiroFillLabel = nullptr;
}

int PSChenEffectBase::setupWindow() {
    PSPage::setupWindow();
    // Leaves before any control is created, yet returns the same 1 as the full path.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 65);
    bindLayout(made, 4500, chainAndMossPathBox);
    bindLayout(made, 4501, connectingOverlapLabel);
    bindLayout(made, 4502, connectingOverlapEdit);
    // Identifiers are only meaningful within one page: 4561 is a group box here but a check box on
    // the page of template 57.
    bindLayout(made, 4561, box4561);
    bindLayout(made, 4570, chainMossSewOrderLabel);
    bindLayout(made, 4562, chainMossSewOrderCombo);
    bindLayout(made, 4571, sewClockwiseLabel);
    bindLayout(made, 4572, sewClockwiseCheck);
    bindLayout(made, 4573, sewClockwiseInclude);
    bindLayout(made, 4576, box4576);
    bindLayout(made, 4574, minimizeCrossRunsForLabel);
    bindLayout(made, 4565, useAutomaticSewingOrderLabel);
    // The three automatic sewing order controls are not numbered in a row: the check box is 4564,
    // the label 4565 and the include box 4567.
    bindLayout(made, 4564, useAutomaticSewingOrderCheck);
    bindLayout(made, 4567, useAutomaticSewingOrderInclude);
    bindLayout(made, 4549, check4549);
    bindLayout(made, 4575, include4575);
    // From here on the identifiers come from the second block, 3579 to 3592.
    bindLayout(made, 3585, offsetAdjustmentLabel);
    bindLayout(made, 3586, offsetAdjustmentEdit);
    bindLayout(made, 3587, styleLabel);
    bindLayout(made, 3588, styleCombo);
    bindLayout(made, 3580, check3580);
    bindLayout(made, 3581, include3581);
    bindLayout(made, 3583, check3583);
    bindLayout(made, 3584, include3584);
    bindLayout(made, 3579, aboveLabel);
    bindLayout(made, 3582, belowLabel);
    bindLayout(made, 3590, spiroFillEffectBox);
    // By number these two stand next to spiroFillEffectBox, 3590, while belowLabel is 3582 and
    // stands next to check3583.
    bindLayout(made, 3591, belowCheck);
    bindLayout(made, 3592, belowInclude);
    bindLayout(made, 3589, singlePassSpiroFillLabel);
    return 1;
}
