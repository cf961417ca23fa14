/*
 * Sets up the pull compensation page, fetching each control by id with its class written out at
 * the call. The radio buttons choose the kind of compensation and the edits hold its values, but
 * this class only stores the pointers and does not link a choice to its edits.
 */
#include "settingslayouts/PSPullCompBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSPullCompBase::PSPullCompBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(77)) {}

PSPullCompBase::~PSPullCompBase() {
    typeBox = nullptr;
    // Chained assignment passes on a typed pointer, so each chain may hold fields of one control
    // class only.
    noneRadio = percentageRadio = absoluteRadio = advancedRadio = nullptr;
    absoluteCaption = percentageCaption = maxCaption = xCaption = yCaption = angleCaption = sideACaption =
        sideBCaption = nullptr;
    absoluteEdit = percentageEdit = maxEdit = xEdit = yEdit = angleEdit = nullptr;
    sideAInclude = sideA = sideBInclude = sideB = nullptr;
}

int PSPullCompBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    auto made = createLayoutControls(this, 77);
    typeBox = layoutControl<PGroupBox>(made, 6008);
    // This choice lies outside the run of the others: percentage is 6000 with its edit at 6001,
    // absolute 6002 with 6003, and advanced 6004, followed by x, y and angle at 6005 to 6007.
    noneRadio = layoutControl<PRadioButton>(made, 6016);
    percentageRadio = layoutControl<PRadioButton>(made, 6000);
    absoluteRadio = layoutControl<PRadioButton>(made, 6002);
    advancedRadio = layoutControl<PRadioButton>(made, 6004);
    absoluteCaption = layoutControl<PStatic>(made, 6013);
    absoluteEdit = layoutControl<PEdit>(made, 6003);
    percentageCaption = layoutControl<PStatic>(made, 6012);
    percentageEdit = layoutControl<PEdit>(made, 6001);
    maxCaption = layoutControl<PStatic>(made, 6017);
    maxEdit = layoutControl<PEdit>(made, 6018);
    xCaption = layoutControl<PStatic>(made, 6009);
    xEdit = layoutControl<PEdit>(made, 6005);
    yCaption = layoutControl<PStatic>(made, 6010);
    yEdit = layoutControl<PEdit>(made, 6006);
    angleCaption = layoutControl<PStatic>(made, 6011);
    angleEdit = layoutControl<PEdit>(made, 6007);
    sideACaption = layoutControl<PStatic>(made, 6019);
    // Each side takes three ids in a row, caption, value box, include box: 6019, 6020, 6021 for A
    // and 6022, 6023, 6024 for B.
    sideAInclude = layoutControl<PCheckBox>(made, 6021);
    sideA = layoutControl<PCheckBox>(made, 6020);
    sideBCaption = layoutControl<PStatic>(made, 6022);
    sideBInclude = layoutControl<PCheckBox>(made, 6024);
    sideB = layoutControl<PCheckBox>(made, 6023);
    return 1;
}
