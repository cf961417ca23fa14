/*
 * Creates the controls of a settings page from template 93 and sorts them into typed fields for
 * subclasses. The constructor supplies the template name, setupWindow() does the base setup and
 * then makes and binds the controls, and the destructor drops the pointers. A window error ends
 * setupWindow() early and leaves the fields null.
 */
#include "settingslayouts/PSSpiroBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSSpiroBase::PSSpiroBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(93)) {}

// Drops the pointers while the PSPage part of the object still exists; the controls are not
// deleted here.
PSSpiroBase::~PSSpiroBase() {
    chainsBox = nullptr;
    chainStitchLengthLabel = nullptr;
    chainStitchLengthEdit = nullptr;
    numberOfChainsLabel = nullptr;
    numberOfChainsEdit = nullptr;
    chainSpacingLabel = nullptr;
    chainSpacingEdit = nullptr;
    insertExtraStopsLabel = nullptr;
    insertExtraStopsInclude = nullptr;
    insertExtraStopsCheck = nullptr;
    chainMossSpacingLabel = nullptr;
    chainMossSpacingEdit = nullptr;
    mossBox = nullptr;
    mossStitchLengthLabel = nullptr;
    mossStitchLengthEdit = nullptr;
    numberOfMossesLabel = nullptr;
    numberOfMossesEdit = nullptr;
    mossSpacingLabel = nullptr;
    mossSpacingEdit = nullptr;
    spiroBox = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    latticeBox = nullptr;
    lineSpacingLabel = nullptr;
    lineSpacingEdit = nullptr;
    firstChainOffsetLabel = nullptr;
    firstChainOffsetEdit = nullptr;
}

int PSSpiroBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 93);
    // The group boxes are 4519, 4520, 4521 and 4518, numbered apart from the controls bound after
    // them, so a box's number gives no clue to what belongs with it.
    bindLayout(made, 4519, chainsBox);
    bindLayout(made, 4500, chainStitchLengthLabel);
    bindLayout(made, 4501, chainStitchLengthEdit);
    bindLayout(made, 4502, numberOfChainsLabel);
    bindLayout(made, 4503, numberOfChainsEdit);
    bindLayout(made, 4504, chainSpacingLabel);
    bindLayout(made, 4505, chainSpacingEdit);
    // This trio runs downward: label 4524, include 4523, check 4522. The last two share a type, so
    // the compiler would not notice a swap.
    bindLayout(made, 4524, insertExtraStopsLabel);
    bindLayout(made, 4523, insertExtraStopsInclude);
    bindLayout(made, 4522, insertExtraStopsCheck);
    bindLayout(made, 4506, chainMossSpacingLabel);
    bindLayout(made, 4507, chainMossSpacingEdit);
    bindLayout(made, 4520, mossBox);
    bindLayout(made, 4508, mossStitchLengthLabel);
    bindLayout(made, 4509, mossStitchLengthEdit);
    bindLayout(made, 4510, numberOfMossesLabel);
    bindLayout(made, 4511, numberOfMossesEdit);
    bindLayout(made, 4512, mossSpacingLabel);
    bindLayout(made, 4513, mossSpacingEdit);
    bindLayout(made, 4521, spiroBox);
    bindLayout(made, 4514, densityLabel);
    bindLayout(made, 4515, densityEdit);
    bindLayout(made, 4518, latticeBox);
    // Label 4517 comes above edit 4516, the reverse of the density pair, 4514 and 4515.
    bindLayout(made, 4517, lineSpacingLabel);
    bindLayout(made, 4516, lineSpacingEdit);
    bindLayout(made, 4525, firstChainOffsetLabel);
    // With this line the 27 bindings cover 4500 to 4526 with no gap or repeat, so a further
    // control needs a number outside that range.
    bindLayout(made, 4526, firstChainOffsetEdit);
    return 1;
}
