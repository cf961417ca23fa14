/*
 * Creates the controls of template 57 and binds them to typed fields that derived pages use once
 * setupWindow has succeeded.
 */
#include "settingslayouts/PSCmdBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSCmdBase::PSCmdBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(57)) {}

PSCmdBase::~PSCmdBase() {
    threadLabel = nullptr;
    threadCombo = nullptr;
    startCommandLabel = nullptr;
    startCommandCombo = nullptr;
    stopCommandLabel = nullptr;
    stopCommandCombo = nullptr;
    include4560 = nullptr;
    check4561 = nullptr;
    label4562 = nullptr;
}

int PSCmdBase::setupWindow() {
    PSPage::setupWindow();
    // Success and error both return 1; only the null fields show that nothing was bound.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 57);
    bindLayout(made, 4550, threadLabel);
    bindLayout(made, 4551, threadCombo);
    bindLayout(made, 4552, startCommandLabel);
    bindLayout(made, 4553, startCommandCombo);
    bindLayout(made, 4554, stopCommandLabel);
    bindLayout(made, 4555, stopCommandCombo);
    // Here the include box is numbered below its check box, whereas on the page of template 99 it
    // is numbered above.
    bindLayout(made, 4560, include4560);
    bindLayout(made, 4561, check4561);
    bindLayout(made, 4562, label4562);
    return 1;
}
