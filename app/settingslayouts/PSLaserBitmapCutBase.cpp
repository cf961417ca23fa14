/*
 * Sets up one of the two laser pages titled "Laser Cut", binding its edits, boxes and labels by id
 * once PSPage has a working window. Its field names partly match those of PSLaserCutBase, but the
 * templates are separate and so are the ids.
 */
#include "settingslayouts/PSLaserBitmapCutBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSLaserBitmapCutBase::PSLaserBitmapCutBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(97)) {}

PSLaserBitmapCutBase::~PSLaserBitmapCutBase() {
    edit40012 = nullptr;
    edit40016 = nullptr;
    edit40010 = nullptr;
    edit40006 = nullptr;
    edit40020 = nullptr;
    edit40008 = nullptr;
    combo40017 = nullptr;
    check40022 = nullptr;
    include40023 = nullptr;
    powerWhiteLabel = nullptr;
    velocityLabel = nullptr;
    repeatLabel = nullptr;
    delayLabel = nullptr;
    heightLabel = nullptr;
    powerBlackLabel = nullptr;
    workareaLabel = nullptr;
    doNotSplitLabel = nullptr;
    doNotSplitEdit = nullptr;
    rasterDpiLabel = nullptr;
    rasterDpiCheck = nullptr;
    rasterDpiInclude = nullptr;
    vectorizeLabel = nullptr;
}

int PSLaserBitmapCutBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 97);
    // The first nine fields are named after their ids, and nothing in this class ties them to the
    // labels bound after them.
    bindLayout(made, 40012, edit40012);
    bindLayout(made, 40016, edit40016);
    bindLayout(made, 40010, edit40010);
    bindLayout(made, 40006, edit40006);
    bindLayout(made, 40020, edit40020);
    bindLayout(made, 40008, edit40008);
    bindLayout(made, 40017, combo40017);
    bindLayout(made, 40022, check40022);
    // An id has meaning only within its template: 40023 is an include box here but an edit in
    // PSLaserCutBase.
    bindLayout(made, 40023, include40023);
    bindLayout(made, 40011, powerWhiteLabel);
    bindLayout(made, 40009, velocityLabel);
    bindLayout(made, 40005, repeatLabel);
    bindLayout(made, 40019, delayLabel);
    bindLayout(made, 40007, heightLabel);
    bindLayout(made, 40015, powerBlackLabel);
    bindLayout(made, 40018, workareaLabel);
    bindLayout(made, 40021, doNotSplitLabel);
    // This value is typed into an edit, while the field of the same stem in PSLaserCutBase is a
    // combo.
    bindLayout(made, 40025, doNotSplitEdit);
    bindLayout(made, 40024, rasterDpiLabel);
    // The value box, 40028, is bound before its include box, 40026, and the id between them
    // belongs to the vectorize label.
    bindLayout(made, 40028, rasterDpiCheck);
    bindLayout(made, 40026, rasterDpiInclude);
    bindLayout(made, 40027, vectorizeLabel);
    return 1;
}
