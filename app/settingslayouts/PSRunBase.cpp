/*
 * Brings up a settings page from template 54 and exposes 25 of its controls to subclasses. PSPage
 * receives the template name at construction and does its own window setup first; only then are
 * the controls created and bound by number. The fields therefore hold nothing usable until
 * setupWindow() has got past its error check.
 */
#include "settingslayouts/PSRunBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSRunBase::PSRunBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(54)) {}

// Only forgets the controls; nothing is deleted here.
PSRunBase::~PSRunBase() {
    runStyleLabel = nullptr;
    runStyleCombo = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    runRepeatLabel = nullptr;
    runRepeatEdit = nullptr;
    repeatOffsetLabel = nullptr;
    repeatOffsetEdit = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    picture1062 = nullptr;
    maxChordGapDistanceLabel = nullptr;
    maxChordGapDistanceEdit = nullptr;
    picture1061 = nullptr;
    dropRunStitchLabel = nullptr;
    dropRunStitchCombo = nullptr;
    repeatSwingLabel = nullptr;
    repeatSwingEdit = nullptr;
    beanRepeatLabel = nullptr;
    beanRepeatCombo = nullptr;
    stitchLengthProfileLabel = nullptr;
    stitchLengthProfileCombo = nullptr;
    check1047 = nullptr;
    include1048 = nullptr;
    forceStitchLengthLabel = nullptr;
}

int PSRunBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 54);
    bindLayout(made, 1050, runStyleLabel);
    bindLayout(made, 1051, runStyleCombo);
    bindLayout(made, 1052, stitchLengthLabel);
    bindLayout(made, 1053, stitchLengthEdit);
    bindLayout(made, 1063, runRepeatLabel);
    bindLayout(made, 1064, runRepeatEdit);
    bindLayout(made, 1065, repeatOffsetLabel);
    bindLayout(made, 1066, repeatOffsetEdit);
    bindLayout(made, 1056, minStitchLengthLabel);
    bindLayout(made, 1057, minStitchLengthEdit);
    // Pictures 1062 and 1061 are bound in between the label and edit pairs, and 1060 has no
    // binding.
    bindLayout(made, 1062, picture1062);
    bindLayout(made, 1058, maxChordGapDistanceLabel);
    bindLayout(made, 1059, maxChordGapDistanceEdit);
    bindLayout(made, 1061, picture1061);
    bindLayout(made, 1054, dropRunStitchLabel);
    bindLayout(made, 1055, dropRunStitchCombo);
    bindLayout(made, 1067, repeatSwingLabel);
    bindLayout(made, 1068, repeatSwingEdit);
    // Four controls lie outside the range 1047 to 1068: labels 15554 and 15552 with combos 15555
    // and 15553. A loop over consecutive numbers would miss them, and the number has to be written
    // out with its field.
    bindLayout(made, 15554, beanRepeatLabel);
    bindLayout(made, 15555, beanRepeatCombo);
    bindLayout(made, 15552, stitchLengthProfileLabel);
    bindLayout(made, 15553, stitchLengthProfileCombo);
    bindLayout(made, 1047, check1047);
    bindLayout(made, 1048, include1048);
    bindLayout(made, 1049, forceStitchLengthLabel);
    return 1;
}
