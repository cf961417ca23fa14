/*
 * Connects the controls of template 64 to the members that derived pages work with. The
 * constructor passes the template's name to PSPage, then setupWindow runs the base setup, creates
 * the controls as one set and picks each member's control out of that set by id. The same number
 * 64 is used in both places and has to stay the same, or the ids would be looked up in another
 * template's controls.
 */
#include "settingslayouts/PSTatamiBase.h"
#include "corvane/PFillPatCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSTatamiBase::PSTatamiBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(64)) {}

// Clears the pointers without deleting what they point to. The PSPage destructor runs after this
// body, so by then no member here refers to a control any more.
PSTatamiBase::~PSTatamiBase() {
    fillPatternTypeLabel = nullptr;
    fillPatternTypeCombo = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    patternLabel = nullptr;
    patternCombo = nullptr;
    repeatSatinLabel = nullptr;
    repeatSatinCombo = nullptr;
    relativeGridLabel = nullptr;
    relativeGridInclude = nullptr;
    bothSidesLabel = nullptr;
    bothSidesCheck = nullptr;
    connectionEndLabel = nullptr;
    connectionEndCombo = nullptr;
    needleAdjustLabel = nullptr;
    needleAdjustEdit = nullptr;
    randomRangeLabel = nullptr;
    randomRangeEdit = nullptr;
    shortStitchStyleLabel = nullptr;
    shortStitchStyleCombo = nullptr;
    settingsButton = nullptr;
    overrideStitchLengthLabel = nullptr;
    overrideStitchLengthCheck = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    chiselDistanceLabel = nullptr;
    chiselDistanceEdit = nullptr;
    autoDensityStyleLabel = nullptr;
    autoDensityStyleCombo = nullptr;
    autoSwirlCompressionLabel = nullptr;
    autoSwirlCompressionInclude = nullptr;
    swirlCompressionLabel = nullptr;
    swirlCompressionEdit = nullptr;
    swirlDensityLabel = nullptr;
    swirlDensityEdit = nullptr;
    overrideStitchLengthInclude = nullptr;
    relativeGridCheck = nullptr;
    autoSwirlCompressionCheck = nullptr;
    bothSidesInclude = nullptr;
    otherSideLabel = nullptr;
    otherSideCheck = nullptr;
    otherSideInclude = nullptr;
    label5164 = nullptr;
    edit5165 = nullptr;
}

int PSTatamiBase::setupWindow() {
    PSPage::setupWindow();
    // An error from the base setup ends the work here with all the members still null. The result
    // is 1 on both paths, so a caller can't tell from it whether the controls were made.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 64);
    // The order of these calls need not follow the ids, since each call names its own: this label
    // is 5151 and its combo 5150.
    bindLayout(made, 5151, fillPatternTypeLabel);
    bindLayout(made, 5150, fillPatternTypeCombo);
    bindLayout(made, 5154, densityLabel);
    bindLayout(made, 5155, densityEdit);
    bindLayout(made, 5152, patternLabel);
    bindLayout(made, 5153, patternCombo);
    bindLayout(made, 5173, repeatSatinLabel);
    bindLayout(made, 5174, repeatSatinCombo);
    bindLayout(made, 5175, relativeGridLabel);
    bindLayout(made, 5177, relativeGridInclude);
    bindLayout(made, 5222, bothSidesLabel);
    bindLayout(made, 5220, bothSidesCheck);
    bindLayout(made, 5160, connectionEndLabel);
    bindLayout(made, 5161, connectionEndCombo);
    bindLayout(made, 5178, needleAdjustLabel);
    bindLayout(made, 5179, needleAdjustEdit);
    bindLayout(made, 5171, randomRangeLabel);
    bindLayout(made, 5172, randomRangeEdit);
    bindLayout(made, 5156, shortStitchStyleLabel);
    bindLayout(made, 5157, shortStitchStyleCombo);
    bindLayout(made, 5219, settingsButton);
    bindLayout(made, 5168, overrideStitchLengthLabel);
    bindLayout(made, 5167, overrideStitchLengthCheck);
    bindLayout(made, 5169, stitchLengthLabel);
    bindLayout(made, 5170, stitchLengthEdit);
    bindLayout(made, 5162, chiselDistanceLabel);
    bindLayout(made, 5163, chiselDistanceEdit);
    bindLayout(made, 5158, autoDensityStyleLabel);
    bindLayout(made, 5159, autoDensityStyleCombo);
    bindLayout(made, 5216, autoSwirlCompressionLabel);
    bindLayout(made, 5218, autoSwirlCompressionInclude);
    bindLayout(made, 5212, swirlCompressionLabel);
    bindLayout(made, 5213, swirlCompressionEdit);
    bindLayout(made, 5214, swirlDensityLabel);
    bindLayout(made, 5215, swirlDensityEdit);
    // The ids of a label, its check and its include follow no common order, so none can be worked
    // out from another. Here the include is 5166, the check 5167 and the label 5168, while the
    // relative grid has its label at 5175, check at 5176 and include at 5177.
    bindLayout(made, 5166, overrideStitchLengthInclude);
    bindLayout(made, 5176, relativeGridCheck);
    bindLayout(made, 5217, autoSwirlCompressionCheck);
    bindLayout(made, 5221, bothSidesInclude);
    bindLayout(made, 5223, otherSideLabel);
    bindLayout(made, 5224, otherSideCheck);
    bindLayout(made, 5225, otherSideInclude);
    // These last two members carry their control id in their name, so a changed id calls for a new
    // name too.
    bindLayout(made, 5164, label5164);
    bindLayout(made, 5165, edit5165);
    return 1;
}
