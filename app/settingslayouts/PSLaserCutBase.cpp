/*
 * Sets up the laser cut page by creating the controls of its template and storing them in fields
 * for derived pages. The window has to come up first: if PSPage reports an error, no control is
 * created and the fields keep their null values.
 */
#include "settingslayouts/PSLaserCutBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSLaserCutBase::PSLaserCutBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(95)) {}

PSLaserCutBase::~PSLaserCutBase() {
    // Resets the pointers only; this destructor deletes no control.
    edit40012 = nullptr;
    edit40010 = nullptr;
    edit40006 = nullptr;
    edit40023 = nullptr;
    edit40008 = nullptr;
    check40020 = nullptr;
    include40021 = nullptr;
    combo40015 = nullptr;
    edit40014 = nullptr;
    powerLabel = nullptr;
    velocityLabel = nullptr;
    repeatLabel = nullptr;
    heightLabel = nullptr;
    minimumCutLengthLabel = nullptr;
    workareaLabel = nullptr;
    placeStopLabel = nullptr;
    delayLabel = nullptr;
    doNotSplitLabel = nullptr;
    doNotSplitCombo = nullptr;
}

int PSLaserCutBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 95);
    // Fields named by number repeat the id passed beside them, which makes a mismatch easy to
    // spot; the named labels below offer no such check.
    bindLayout(made, 40012, edit40012);
    bindLayout(made, 40010, edit40010);
    bindLayout(made, 40006, edit40006);
    bindLayout(made, 40023, edit40023);
    bindLayout(made, 40008, edit40008);
    bindLayout(made, 40020, check40020);
    bindLayout(made, 40021, include40021);
    bindLayout(made, 40015, combo40015);
    bindLayout(made, 40014, edit40014);
    bindLayout(made, 40011, powerLabel);
    bindLayout(made, 40009, velocityLabel);
    bindLayout(made, 40005, repeatLabel);
    bindLayout(made, 40007, heightLabel);
    bindLayout(made, 40013, minimumCutLengthLabel);
    bindLayout(made, 40016, workareaLabel);
    bindLayout(made, 40018, placeStopLabel);
    bindLayout(made, 40024, delayLabel);
    bindLayout(made, 40022, doNotSplitLabel);
    // The combo's id, 40017, lies apart from its label's, 40022, so the pair cannot be found by
    // counting on from the label.
    bindLayout(made, 40017, doNotSplitCombo);
    return 1;
}
