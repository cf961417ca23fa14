/*
 * Sets up a settings page in two stages: construction only names template 100, and setupWindow()
 * creates that template's controls and stores them by control number in protected fields for
 * subclasses to use.
 */
#include "settingslayouts/PSPushCompBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSPushCompBase::PSPushCompBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(100)) {}

PSPushCompBase::~PSPushCompBase() {
    box6107 = nullptr;
    noneRadio = nullptr;
    byNumberOfLinesRadio = nullptr;
    valueLabel = nullptr;
    valueEdit = nullptr;
    byDistanceRadio = nullptr;
    valueLabel6106 = nullptr;
    valueEdit6103 = nullptr;
}

int PSPushCompBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 100);
    // Binding goes by number, not by position: 6107 comes first here although 6100 is the lowest.
    bindLayout(made, 6107, box6107);
    bindLayout(made, 6104, noneRadio);
    bindLayout(made, 6100, byNumberOfLinesRadio);
    bindLayout(made, 6105, valueLabel);
    bindLayout(made, 6101, valueEdit);
    bindLayout(made, 6102, byDistanceRadio);
    bindLayout(made, 6106, valueLabel6106);
    bindLayout(made, 6103, valueEdit6103);
    return 1;
}
