/*
 * Creates the controls of template 98 and binds each to a typed field, which stays null until
 * setupWindow gets past its error check.
 */
#include "settingslayouts/PSChainBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSChainBase::PSChainBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(98)) {}

PSChainBase::~PSChainBase() {
    combo4103 = nullptr;
    dropStitchLabel = nullptr;
    chainStitchLengthLabel = nullptr;
    chainStitchLengthEdit = nullptr;
    edit4106 = nullptr;
    chainStitchOverlapLabel = nullptr;
}

int PSChainBase::setupWindow() {
    PSPage::setupWindow();
    // Returns 1 as on success, so test a field for null to learn whether binding took place.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 98);
    bindLayout(made, 4103, combo4103);
    bindLayout(made, 4102, dropStitchLabel);
    bindLayout(made, 4104, chainStitchLengthLabel);
    bindLayout(made, 4105, chainStitchLengthEdit);
    bindLayout(made, 4106, edit4106);
    bindLayout(made, 4107, chainStitchOverlapLabel);
    return 1;
}
