/*
 * Sets up the page of template 68 and gives derived pages typed pointers to its controls. The base
 * class prepares the window first; only if that leaves no error are the control objects made and
 * bound, one number to one field. The destructor resets the same fields, so a control added here
 * needs a field, a binding and a reset.
 */
#include "settingslayouts/PSDogstitchEffectBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

// Only the template's name goes to the base class here; no control object is made until
// setupWindow runs.
PSDogstitchEffectBase::PSDogstitchEffectBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(68)) {}

PSDogstitchEffectBase::~PSDogstitchEffectBase() {
    densityProfileLabel = nullptr;
    densityProfileCombo = nullptr;
    maxDensityLabel = nullptr;
    maxDensityEdit = nullptr;
    travelingRouteLabel = nullptr;
    travelingRouteCombo = nullptr;
    startStopRunThresholdLabel = nullptr;
    startStopRunThresholdEdit = nullptr;
    jaggedLabel = nullptr;
    jaggedCombo = nullptr;
    jagRandomnessLabel = nullptr;
    jagRandomnessEdit = nullptr;
    minJaggedRangeLabel = nullptr;
    minJaggedRangeEdit = nullptr;
    maxJaggedRangeLabel = nullptr;
    maxJaggedRangeEdit = nullptr;
    densityTypeLabel = nullptr;
    densityTypeCombo = nullptr;
    contourStitchSpacingLabel = nullptr;
    contourStitchSpacingEdit = nullptr;
    shortStitchPercentLabel = nullptr;
    shortStitchPercentEdit = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    check5359 = nullptr;
    check5360 = nullptr;
}

int PSDogstitchEffectBase::setupWindow() {
    // The base class has to run first, because isError() is read straight after it and the
    // controls are made for this page.
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 68);
    // In this pair the label has the higher number, 5355, and the combo box 5354; in the others
    // the label comes first.
    bindLayout(made, 5355, densityProfileLabel);
    bindLayout(made, 5354, densityProfileCombo);
    bindLayout(made, 5356, maxDensityLabel);
    bindLayout(made, 5357, maxDensityEdit);
    bindLayout(made, 5363, travelingRouteLabel);
    bindLayout(made, 5364, travelingRouteCombo);
    bindLayout(made, 5382, startStopRunThresholdLabel);
    // The pair skips a number: the label is 5382 and the edit is 5384, not 5383.
    bindLayout(made, 5384, startStopRunThresholdEdit);
    bindLayout(made, 5350, jaggedLabel);
    bindLayout(made, 5351, jaggedCombo);
    bindLayout(made, 5379, jagRandomnessLabel);
    bindLayout(made, 5380, jagRandomnessEdit);
    // The minimum and maximum pairs are not neighbours: the minimum uses 5365 and 5366, the
    // maximum 5352 and 5353.
    bindLayout(made, 5365, minJaggedRangeLabel);
    bindLayout(made, 5366, minJaggedRangeEdit);
    bindLayout(made, 5352, maxJaggedRangeLabel);
    bindLayout(made, 5353, maxJaggedRangeEdit);
    bindLayout(made, 5371, densityTypeLabel);
    bindLayout(made, 5372, densityTypeCombo);
    bindLayout(made, 5361, contourStitchSpacingLabel);
    bindLayout(made, 5362, contourStitchSpacingEdit);
    bindLayout(made, 5373, shortStitchPercentLabel);
    bindLayout(made, 5374, shortStitchPercentEdit);
    bindLayout(made, 5367, minStitchLengthLabel);
    bindLayout(made, 5368, minStitchLengthEdit);
    // The two check boxes have no label bound beside them, and their fields are named after their
    // numbers.
    bindLayout(made, 5359, check5359);
    bindLayout(made, 5360, check5360);
    return 1;
}
