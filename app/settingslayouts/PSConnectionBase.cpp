/*
 * Creates the controls of template 99 and binds them to typed fields for the derived page. The
 * identifiers run from 4570 to 4595, but the bindings don't follow their numeric order. The fields
 * are null until setupWindow has passed its error check.
 */
#include "settingslayouts/PSConnectionBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSConnectionBase::PSConnectionBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(99)) {}

// Clears the pointers and deletes nothing.
PSConnectionBase::~PSConnectionBase() {
    smartConnectBox = nullptr;
    include4572 = nullptr;
    check4571 = nullptr;
    edit4573 = nullptr;
    include4575 = nullptr;
    check4574 = nullptr;
    maxRunLengthLabel = nullptr;
    maxRunLengthEdit = nullptr;
    lockStitchesBox = nullptr;
    neverRadio = nullptr;
    sometimesRadio = nullptr;
    include4582 = nullptr;
    check4581 = nullptr;
    include4584 = nullptr;
    check4583 = nullptr;
    include4586 = nullptr;
    check4585 = nullptr;
    alwaysRadio = nullptr;
    lockStitchStartLabel = nullptr;
    lockStitchStartCombo = nullptr;
    lengthLabel = nullptr;
    lengthEdit = nullptr;
    lockStitchEndLabel = nullptr;
    lockStitchEndCombo = nullptr;
    lengthLabel4594 = nullptr;
    lengthEdit4593 = nullptr;
}

int PSConnectionBase::setupWindow() {
    PSPage::setupWindow();
    // A page in error keeps null fields and still reports 1.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 99);
    bindLayout(made, 4570, smartConnectBox);
    // In each include and check pair on this page the include box has the higher number, here 4572
    // over 4571.
    bindLayout(made, 4572, include4572);
    bindLayout(made, 4571, check4571);
    bindLayout(made, 4573, edit4573);
    bindLayout(made, 4575, include4575);
    bindLayout(made, 4574, check4574);
    bindLayout(made, 4576, maxRunLengthLabel);
    bindLayout(made, 4577, maxRunLengthEdit);
    bindLayout(made, 4578, lockStitchesBox);
    bindLayout(made, 4579, neverRadio);
    bindLayout(made, 4580, sometimesRadio);
    bindLayout(made, 4582, include4582);
    bindLayout(made, 4581, check4581);
    bindLayout(made, 4584, include4584);
    bindLayout(made, 4583, check4583);
    bindLayout(made, 4586, include4586);
    bindLayout(made, 4585, check4585);
    // This radio button is 4595 while the other two are 4579 and 4580, so a range from the first
    // to the last would also take in unrelated controls.
    bindLayout(made, 4595, alwaysRadio);
    bindLayout(made, 4587, lockStitchStartLabel);
    bindLayout(made, 4588, lockStitchStartCombo);
    bindLayout(made, 4590, lengthLabel);
    bindLayout(made, 4589, lengthEdit);
    bindLayout(made, 4591, lockStitchEndLabel);
    bindLayout(made, 4592, lockStitchEndCombo);
    // The number in the name separates this second length label from lengthLabel, 4590.
    bindLayout(made, 4594, lengthLabel4594);
    bindLayout(made, 4593, lengthEdit4593);
    return 1;
}
