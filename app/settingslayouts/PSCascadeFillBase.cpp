/*
 * Builds the controls of the page of template 66 and gives derived classes one typed pointer to
 * each. The constructor only passes the template's name to PSPage, so every field is still null at
 * that point. setupWindow then runs the base setup, creates the controls and binds each numeric
 * identifier to its field. Code that uses a field therefore has to run after a successful
 * setupWindow and before the destructor.
 */
#include "settingslayouts/PSCascadeFillBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

// The number 66 has to agree with the one given to createLayoutControls, since the identifiers
// bound in setupWindow belong to that template.
PSCascadeFillBase::PSCascadeFillBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(66)) {}

// Only resets the pointers; no control object is deleted here.
PSCascadeFillBase::~PSCascadeFillBase() {
    cascadeSpacingLabel = nullptr;
    cascadeSpacingEdit = nullptr;
    dropStitchLabel = nullptr;
    dropStitchCombo = nullptr;
    fillStitchStyleLabel = nullptr;
    fillStitchStyleCombo = nullptr;
    repeatSwingLabel = nullptr;
    repeatSwingEdit = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    beanRepeatLabel = nullptr;
    beanRepeatCombo = nullptr;
    fillStitchRepeatLabel = nullptr;
    fillStitchRepeatEdit = nullptr;
    repeatOffsetLabel = nullptr;
    repeatOffsetEdit = nullptr;
    randomStyleLabel = nullptr;
    randomStyleCombo = nullptr;
    stitchLengthRandomRangeLabel = nullptr;
    stitchLengthRandomRangeEdit = nullptr;
    spacingRandomRangeLabel = nullptr;
    spacingRandomRangeEdit = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    picture2062 = nullptr;
    maxChordGapDistanceLabel = nullptr;
    maxChordGapDistanceEdit = nullptr;
    picture2061 = nullptr;
}

int PSCascadeFillBase::setupWindow() {
    PSPage::setupWindow();
    // The error path returns 1 just as success does, so a caller can't tell from the result
    // whether the controls exist. The fields stay null in that case.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 66);
    bindLayout(made, 2060, cascadeSpacingLabel);
    bindLayout(made, 2069, cascadeSpacingEdit);
    bindLayout(made, 2054, dropStitchLabel);
    bindLayout(made, 2055, dropStitchCombo);
    bindLayout(made, 2050, fillStitchStyleLabel);
    bindLayout(made, 2051, fillStitchStyleCombo);
    bindLayout(made, 2067, repeatSwingLabel);
    bindLayout(made, 2068, repeatSwingEdit);
    bindLayout(made, 2052, stitchLengthLabel);
    bindLayout(made, 2053, stitchLengthEdit);
    // These two identifiers lie far outside the block 2050 to 2075 that the other controls use, so
    // a loop over that block would miss them.
    bindLayout(made, 25554, beanRepeatLabel);
    bindLayout(made, 25555, beanRepeatCombo);
    bindLayout(made, 2063, fillStitchRepeatLabel);
    bindLayout(made, 2064, fillStitchRepeatEdit);
    bindLayout(made, 2065, repeatOffsetLabel);
    bindLayout(made, 2066, repeatOffsetEdit);
    bindLayout(made, 2070, randomStyleLabel);
    bindLayout(made, 2071, randomStyleCombo);
    bindLayout(made, 2072, stitchLengthRandomRangeLabel);
    bindLayout(made, 2073, stitchLengthRandomRangeEdit);
    bindLayout(made, 2074, spacingRandomRangeLabel);
    bindLayout(made, 2075, spacingRandomRangeEdit);
    bindLayout(made, 2056, minStitchLengthLabel);
    bindLayout(made, 2057, minStitchLengthEdit);
    bindLayout(made, 2062, picture2062);
    bindLayout(made, 2058, maxChordGapDistanceLabel);
    bindLayout(made, 2059, maxChordGapDistanceEdit);
    bindLayout(made, 2061, picture2061);
    return 1;
}
