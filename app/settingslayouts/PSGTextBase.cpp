/*
 * Sets up the main text page, from font choice to preview, by matching control ids of one template
 * to typed fields. PSPage brings up the window first; then the controls are created together,
 * handed back as one set and picked out of it by id. The set is local to setupWindow, so the
 * fields are what later code uses to reach a control. Nothing here reads or writes a setting.
 */
#include "settingslayouts/PSGTextBase.h"
#include "corvane/PFontCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"
#include "settingslayouts/PCStaticImageTextPreview.h"

// The number given here selects the window's template and has to stay equal to the one setupWindow
// passes to createLayoutControls.
PSGTextBase::PSGTextBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(87)) {}

PSGTextBase::~PSGTextBase() {
    // Only the pointers are reset; no control is deleted by this class.
    fontTypeBox = nullptr;
    fontLabel = nullptr;
    fontCombo = nullptr;
    embroideryFontsRadio = nullptr;
    truetypeFontsRadio = nullptr;
    heightLabel = nullptr;
    heightEdit = nullptr;
    envelopeLabel = nullptr;
    envelopeCombo = nullptr;
    justifyLabel = nullptr;
    justifyCombo = nullptr;
    lineSpacingLabel = nullptr;
    lineSpacingEdit = nullptr;
    trimsLabel = nullptr;
    trimsEdit = nullptr;
    trimTypeLabel = nullptr;
    trimTypeCombo = nullptr;
    lockStitchLengthLabel = nullptr;
    lockStitchLengthEdit = nullptr;
    outlineTypeLabel = nullptr;
    outlineTypeCombo = nullptr;
    connectionTypeLabel = nullptr;
    connectionTypeCombo = nullptr;
    fillTypeLabel = nullptr;
    fillTypeCombo = nullptr;
    sewSequenceLabel = nullptr;
    sewSequenceCombo = nullptr;
    uniformSequenceForMultilineLabel = nullptr;
    uniformSequenceForMultilineInclude = nullptr;
    uniformSequenceForMultilineCheck = nullptr;
    fillBorderLabel = nullptr;
    fillBorderCombo = nullptr;
    locksLabel = nullptr;
    locksCombo = nullptr;
    lockStitchTypeLabel = nullptr;
    lockStitchTypeCombo = nullptr;
    addColourChangeBetweenLabel = nullptr;
    addColourChangeBetweenInclude = nullptr;
    addColourChangeBetweenCheck = nullptr;
    textPreview = nullptr;
    previewCheck = nullptr;
}

int PSGTextBase::setupWindow() {
    PSPage::setupWindow();
    // Leaving here keeps every field null. The result is 1 on this path as well as at the end, so
    // a caller has to ask isError() to tell the two apart.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 87);
    // Label and control ids follow no common offset: height is 1018 and 1009, line spacing 1037
    // and 1038, outline type 1057 and 1056. Take each id from the template rather than working it
    // out from its neighbour.
    bindLayout(made, 1016, fontTypeBox);
    bindLayout(made, 1017, fontLabel);
    bindLayout(made, 1003, fontCombo);
    bindLayout(made, 1001, embroideryFontsRadio);
    bindLayout(made, 1002, truetypeFontsRadio);
    bindLayout(made, 1018, heightLabel);
    bindLayout(made, 1009, heightEdit);
    bindLayout(made, 1019, envelopeLabel);
    bindLayout(made, 1004, envelopeCombo);
    bindLayout(made, 1020, justifyLabel);
    bindLayout(made, 1005, justifyCombo);
    bindLayout(made, 1037, lineSpacingLabel);
    bindLayout(made, 1038, lineSpacingEdit);
    bindLayout(made, 1026, trimsLabel);
    bindLayout(made, 1014, trimsEdit);
    bindLayout(made, 1021, trimTypeLabel);
    bindLayout(made, 1006, trimTypeCombo);
    // This pair skips a number: the label is 1049 and the edit 1051.
    bindLayout(made, 1049, lockStitchLengthLabel);
    bindLayout(made, 1051, lockStitchLengthEdit);
    bindLayout(made, 1057, outlineTypeLabel);
    bindLayout(made, 1056, outlineTypeCombo);
    bindLayout(made, 1046, connectionTypeLabel);
    bindLayout(made, 1045, connectionTypeCombo);
    bindLayout(made, 1022, fillTypeLabel);
    bindLayout(made, 1007, fillTypeCombo);
    bindLayout(made, 1023, sewSequenceLabel);
    bindLayout(made, 1008, sewSequenceCombo);
    bindLayout(made, 1042, uniformSequenceForMultilineLabel);
    // The include box and the value box are both PCheckBox, so swapped ids would still compile.
    // Here the include box has the higher id, 1044 against 1041; for the colour change below it
    // has the lower, 1067 against 1068.
    bindLayout(made, 1044, uniformSequenceForMultilineInclude);
    bindLayout(made, 1041, uniformSequenceForMultilineCheck);
    bindLayout(made, 998, fillBorderLabel);
    bindLayout(made, 999, fillBorderCombo);
    bindLayout(made, 1025, locksLabel);
    bindLayout(made, 1013, locksCombo);
    bindLayout(made, 1048, lockStitchTypeLabel);
    bindLayout(made, 1047, lockStitchTypeCombo);
    bindLayout(made, 1066, addColourChangeBetweenLabel);
    bindLayout(made, 1067, addColourChangeBetweenInclude);
    bindLayout(made, 1068, addColourChangeBetweenCheck);
    bindLayout(made, 1083, textPreview);
    bindLayout(made, 1084, previewCheck);
    return 1;
}
