/*
 * Sets up a text settings page whose controls are reached through protected pointers. The number
 * 89 is used twice, once to name the template for PSPage and once to create the controls, and both
 * uses have to agree. setupWindow must run before a derived page touches a control, since the
 * fields start out null and stay null if the window is in error.
 */
#include "settingslayouts/PSGTextAuxBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSGTextAuxBase::PSGTextAuxBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(89)) {}

PSGTextAuxBase::~PSGTextAuxBase() {
    // Clears the pointers without deleting anything, so this class frees no control itself. The
    // derived part of the page is already gone here, and PSPage's destructor runs afterwards.
    combo1052 = nullptr;
    slantLabel = nullptr;
    slantEdit = nullptr;
    letterSpacingLabel = nullptr;
    letterSpacingEdit = nullptr;
    monogramHeightLabel = nullptr;
    monogramHeightEdit = nullptr;
    widthCompressionLabel = nullptr;
    widthCompressionEdit = nullptr;
    picture1033 = nullptr;
    picture1034 = nullptr;
    offsetDistanceLabel = nullptr;
    offsetDistanceEdit = nullptr;
    picture1035 = nullptr;
    picture1036 = nullptr;
    positionLabel = nullptr;
    baseCurveTypeLabel = nullptr;
    baseCurveTypeCombo = nullptr;
    n2ColorFontSewingBox = nullptr;
    colorAColorBRadio = nullptr;
    letter1Letter2Radio = nullptr;
    outlineFontSewingOrderBox = nullptr;
    outlineSequenceLabel = nullptr;
    outlineSequenceCombo = nullptr;
    allLettersRadio = nullptr;
    letterByLetterRadio = nullptr;
}

int PSGTextAuxBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 89);
    // This field is named after its id, so a renumbered template needs both changed. None of the
    // ids bound here occurs in PSGTextBase's list.
    bindLayout(made, 1052, combo1052);
    bindLayout(made, 1027, slantLabel);
    bindLayout(made, 1010, slantEdit);
    bindLayout(made, 1029, letterSpacingLabel);
    bindLayout(made, 1011, letterSpacingEdit);
    bindLayout(made, 1039, monogramHeightLabel);
    bindLayout(made, 1040, monogramHeightEdit);
    bindLayout(made, 1031, widthCompressionLabel);
    bindLayout(made, 1012, widthCompressionEdit);
    bindLayout(made, 1033, picture1033);
    bindLayout(made, 1034, picture1034);
    bindLayout(made, 1071, offsetDistanceLabel);
    bindLayout(made, 1072, offsetDistanceEdit);
    bindLayout(made, 1035, picture1035);
    bindLayout(made, 1036, picture1036);
    // Position has a label field but no value field under the same name.
    bindLayout(made, 1053, positionLabel);
    bindLayout(made, 1054, baseCurveTypeLabel);
    bindLayout(made, 1055, baseCurveTypeCombo);
    bindLayout(made, 1079, n2ColorFontSewingBox);
    bindLayout(made, 1080, colorAColorBRadio);
    bindLayout(made, 1081, letter1Letter2Radio);
    // The two radio buttons bound last have lower ids, 1061 and 1062, than this box at 1063; the
    // id, not the place in the list, decides which control a field gets.
    bindLayout(made, 1063, outlineFontSewingOrderBox);
    bindLayout(made, 1064, outlineSequenceLabel);
    bindLayout(made, 1065, outlineSequenceCombo);
    bindLayout(made, 1061, allLettersRadio);
    bindLayout(made, 1062, letterByLetterRadio);
    return 1;
}
