/*
 * Fills a page built on template 79 with its controls and records 34 of them in fields for
 * subclasses. Construction only chooses the template; setupWindow() runs the base setup, stops on
 * an error, and otherwise creates the controls and stores them. The list of bindings there is what
 * ties a field to a control number.
 */
#include "settingslayouts/PSSatinEffectBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

// This 79 has to agree with the number in setupWindow(), or the page and its controls would come
// from different templates.
PSSatinEffectBase::PSSatinEffectBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(79)) {}

// Resets the fields before the base destructor runs; it does not free the controls.
PSSatinEffectBase::~PSSatinEffectBase() {
    jaggedLabel = nullptr;
    jaggedCombo = nullptr;
    jagRandomnessLabel = nullptr;
    jagRandomnessEdit = nullptr;
    minJaggedRangeLabel = nullptr;
    minJaggedRangeEdit = nullptr;
    maxJaggedRangeLabel = nullptr;
    maxJaggedRangeEdit = nullptr;
    densityProfileLabel = nullptr;
    densityProfileCombo = nullptr;
    maxDensityLabel = nullptr;
    maxDensityEdit = nullptr;
    contourStitchLabel = nullptr;
    contourStitchInclude = nullptr;
    contourStitchCheck = nullptr;
    contourStitchSpacingLabel = nullptr;
    contourStitchSpacingEdit = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    shortStitchEndTypeLabel = nullptr;
    shortStitchEndTypeCombo = nullptr;
    shortStitchPercentLabel = nullptr;
    shortStitchPercentEdit = nullptr;
    densityTypeLabel = nullptr;
    densityTypeCombo = nullptr;
    travelingRouteLabel = nullptr;
    travelingRouteCombo = nullptr;
    startStopRunThresholdLabel = nullptr;
    startStopRunThresholdEdit = nullptr;
    eStitchSatinEffectBox = nullptr;
    returnStitchStyleLabel = nullptr;
    returnStitchStyleCombo = nullptr;
    returnStitchRepeatLabel = nullptr;
    returnStitchRepeatCombo = nullptr;
}

int PSSatinEffectBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 79);
    bindLayout(made, 5350, jaggedLabel);
    bindLayout(made, 5351, jaggedCombo);
    bindLayout(made, 5379, jagRandomnessLabel);
    bindLayout(made, 5380, jagRandomnessEdit);
    // The minimum has 5365 and 5366, the maximum 5352 and 5353, so the bindings do not run in
    // rising order. What matters is that a number stays with its field, not where the line stands.
    bindLayout(made, 5365, minJaggedRangeLabel);
    bindLayout(made, 5366, minJaggedRangeEdit);
    bindLayout(made, 5352, maxJaggedRangeLabel);
    bindLayout(made, 5353, maxJaggedRangeEdit);
    // The combo has the lower number here, 5354 against 5355 for the label.
    bindLayout(made, 5355, densityProfileLabel);
    bindLayout(made, 5354, densityProfileCombo);
    bindLayout(made, 5356, maxDensityLabel);
    bindLayout(made, 5357, maxDensityEdit);
    bindLayout(made, 5358, contourStitchLabel);
    bindLayout(made, 5360, contourStitchInclude);
    bindLayout(made, 5359, contourStitchCheck);
    bindLayout(made, 5361, contourStitchSpacingLabel);
    bindLayout(made, 5362, contourStitchSpacingEdit);
    bindLayout(made, 5367, minStitchLengthLabel);
    bindLayout(made, 5368, minStitchLengthEdit);
    bindLayout(made, 5371, shortStitchEndTypeLabel);
    bindLayout(made, 5372, shortStitchEndTypeCombo);
    bindLayout(made, 5373, shortStitchPercentLabel);
    bindLayout(made, 5374, shortStitchPercentEdit);
    bindLayout(made, 5375, densityTypeLabel);
    bindLayout(made, 5376, densityTypeCombo);
    bindLayout(made, 5363, travelingRouteLabel);
    bindLayout(made, 5364, travelingRouteCombo);
    bindLayout(made, 5418, startStopRunThresholdLabel);
    bindLayout(made, 5419, startStopRunThresholdEdit);
    bindLayout(made, 5420, eStitchSatinEffectBox);
    bindLayout(made, 5423, returnStitchStyleLabel);
    bindLayout(made, 5424, returnStitchStyleCombo);
    // Style takes 5423 and 5424, while repeat has label 5425 but combo 5422. Both combos are
    // PComboBox pointers, so exchanging 5422 and 5424 would still compile.
    bindLayout(made, 5425, returnStitchRepeatLabel);
    bindLayout(made, 5422, returnStitchRepeatCombo);
    return 1;
}
