/*
 * Sets up the page of template 81 and binds its controls by number for derived pages to use. The
 * base class's set-up comes first, and an error there ends the work before any control object is
 * made. The destructor only clears the pointers and deletes nothing.
 */
#include "settingslayouts/PSFillEffectsBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

// The 81 has to agree with the one passed to createLayoutControls, which makes the controls for
// this same page.
PSFillEffectsBase::PSFillEffectsBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(81)) {}

PSFillEffectsBase::~PSFillEffectsBase() {
    jaggedLabel = nullptr;
    jaggedCombo = nullptr;
    jagRandomnessLabel = nullptr;
    jagRandomnessEdit = nullptr;
    minJaggedRangeLabel = nullptr;
    minJaggedRangeEdit = nullptr;
    maxJaggedRangeLabel = nullptr;
    maxJaggedRangeEdit = nullptr;
    travelingRouteLabel = nullptr;
    travelingRouteCombo = nullptr;
    autoDensityStyleLabel = nullptr;
    autoDensityStyleCombo = nullptr;
    densityProfileLabel = nullptr;
    densityProfileCombo = nullptr;
    maxDensityLabel = nullptr;
    maxDensityEdit = nullptr;
    eStitchFillEffectBox = nullptr;
    returnStitchStyleLabel = nullptr;
    returnStitchStyleCombo = nullptr;
    returnStitchRepeatLabel = nullptr;
    returnStitchRepeatCombo = nullptr;
}

int PSFillEffectsBase::setupWindow() {
    PSPage::setupWindow();
    // A caller cannot tell this exit from the normal one by the result, since both return 1;
    // isError() gives the difference.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 81);
    bindLayout(made, 5669, jaggedLabel);
    bindLayout(made, 5670, jaggedCombo);
    bindLayout(made, 5679, jagRandomnessLabel);
    bindLayout(made, 5680, jagRandomnessEdit);
    bindLayout(made, 5677, minJaggedRangeLabel);
    bindLayout(made, 5678, minJaggedRangeEdit);
    bindLayout(made, 5671, maxJaggedRangeLabel);
    bindLayout(made, 5672, maxJaggedRangeEdit);
    // The numbers are reversed in this pair, with label 5668 and combo box 5667.
    bindLayout(made, 5668, travelingRouteLabel);
    bindLayout(made, 5667, travelingRouteCombo);
    bindLayout(made, 5654, autoDensityStyleLabel);
    bindLayout(made, 5655, autoDensityStyleCombo);
    bindLayout(made, 5673, densityProfileLabel);
    bindLayout(made, 5674, densityProfileCombo);
    bindLayout(made, 5675, maxDensityLabel);
    bindLayout(made, 5676, maxDensityEdit);
    bindLayout(made, 5681, eStitchFillEffectBox);
    // The style pair is 5683 and 5684, but the repeat pair joins label 5685 to combo box 5682, so
    // counting on from the label would give the wrong control.
    bindLayout(made, 5683, returnStitchStyleLabel);
    bindLayout(made, 5684, returnStitchStyleCombo);
    bindLayout(made, 5685, returnStitchRepeatLabel);
    bindLayout(made, 5682, returnStitchRepeatCombo);
    return 1;
}
