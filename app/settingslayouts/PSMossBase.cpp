/*
 * Sets up the moss run page by turning the controls of one template into typed fields, after
 * PSPage has brought up the window. Derived pages work through those fields, which stay null if
 * the window is in error.
 */
#include "settingslayouts/PSMossBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSMossBase::PSMossBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(63)) {}

PSMossBase::~PSMossBase() {
    mossTypeLabel = nullptr;
    mossTypeCombo = nullptr;
    swirlSettingsBox = nullptr;
    penRadiusLabel = nullptr;
    penRadiusEdit = nullptr;
    swirlCycleTypeLabel = nullptr;
    swirlCycleTypeCombo = nullptr;
    swirlCompressionLabel = nullptr;
    swirlCompressionEdit = nullptr;
    combo5109 = nullptr;
    dropStitchLabel = nullptr;
    mossStitchLengthLabel = nullptr;
    mossStitchLengthEdit = nullptr;
    mossStitchOverlapLabel = nullptr;
    mossStitchOverlapEdit = nullptr;
}

int PSMossBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 63);
    // Labels have even ids and the control bound with each has the next odd one, as 5100 and 5101
    // for the moss type.
    bindLayout(made, 5100, mossTypeLabel);
    bindLayout(made, 5101, mossTypeCombo);
    // The group box stands outside that numbering, at 5145.
    bindLayout(made, 5145, swirlSettingsBox);
    bindLayout(made, 5102, penRadiusLabel);
    bindLayout(made, 5103, penRadiusEdit);
    bindLayout(made, 5104, swirlCycleTypeLabel);
    bindLayout(made, 5105, swirlCycleTypeCombo);
    bindLayout(made, 5106, swirlCompressionLabel);
    bindLayout(made, 5107, swirlCompressionEdit);
    // Bound ahead of the label with the preceding id, 5108. The field name holds only the id, so
    // it has to change if the template is renumbered.
    bindLayout(made, 5109, combo5109);
    bindLayout(made, 5108, dropStitchLabel);
    bindLayout(made, 5110, mossStitchLengthLabel);
    bindLayout(made, 5111, mossStitchLengthEdit);
    bindLayout(made, 5112, mossStitchOverlapLabel);
    bindLayout(made, 5113, mossStitchOverlapEdit);
    return 1;
}
