/*
 * Ties the controls of template 213 to the typed members of the Auto Boring page. The constructor
 * gives PSPage the template's name, and setupWindow, once the base has set up without an error,
 * makes the control objects and binds 13 labels, each with its edit or combo. Until then the
 * members are null, and the destructor makes them null again. Both uses of 213 must change
 * together.
 */
#include "settingslayouts/PSAutoBoringBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSAutoBoringBase::PSAutoBoringBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(213)) {}

PSAutoBoringBase::~PSAutoBoringBase() {
    columnWidthLabel = nullptr;
    columnWidthEdit = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    runLengthLabel = nullptr;
    runLengthEdit = nullptr;
    runOffsetLabel = nullptr;
    runOffsetEdit = nullptr;
    cutLengthLabel = nullptr;
    cutLengthEdit = nullptr;
    lineEndSpaceLabel = nullptr;
    lineEndSpaceEdit = nullptr;
    cutTypeLabel = nullptr;
    cutTypeCombo = nullptr;
    circleCutLinePatternLabel = nullptr;
    circleCutLinePatternCombo = nullptr;
    ofRollupsLabel = nullptr;
    ofRollupsCombo = nullptr;
    rollupOffsetLabel = nullptr;
    rollupOffsetEdit = nullptr;
    runRepeatsLabel = nullptr;
    runRepeatsEdit = nullptr;
    triangleCutLinePatternLabel = nullptr;
    triangleCutLinePatternCombo = nullptr;
    squareCutLinePatternLabel = nullptr;
    squareCutLinePatternCombo = nullptr;
}

int PSAutoBoringBase::setupWindow() {
    PSPage::setupWindow();
    // Leaving here keeps the members null, yet the answer is 1 as on success, so code that uses a
    // control has to check its pointer.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 213);
    bindLayout(made, 8001, columnWidthLabel);
    bindLayout(made, 8002, columnWidthEdit);
    bindLayout(made, 8003, densityLabel);
    bindLayout(made, 8004, densityEdit);
    bindLayout(made, 8005, runLengthLabel);
    bindLayout(made, 8006, runLengthEdit);
    bindLayout(made, 8007, runOffsetLabel);
    bindLayout(made, 8008, runOffsetEdit);
    bindLayout(made, 8009, cutLengthLabel);
    bindLayout(made, 8010, cutLengthEdit);
    bindLayout(made, 8011, lineEndSpaceLabel);
    bindLayout(made, 8012, lineEndSpaceEdit);
    bindLayout(made, 8013, cutTypeLabel);
    bindLayout(made, 8014, cutTypeCombo);
    // In the three cut line pattern pairs the label has the higher id: label 8027 goes with combo
    // 8026, 8029 with 8028 and 8031 with 8030. In the other pairs the label comes first, as 8001
    // before 8002.
    bindLayout(made, 8027, circleCutLinePatternLabel);
    bindLayout(made, 8026, circleCutLinePatternCombo);
    // This combo is a plain PComboBox, while the other four are PImgComboBox, so the two kinds of
    // member can't be swapped.
    bindLayout(made, 8017, ofRollupsLabel);
    bindLayout(made, 8018, ofRollupsCombo);
    bindLayout(made, 8022, rollupOffsetLabel);
    bindLayout(made, 8023, rollupOffsetEdit);
    bindLayout(made, 8024, runRepeatsLabel);
    bindLayout(made, 8025, runRepeatsEdit);
    bindLayout(made, 8029, triangleCutLinePatternLabel);
    bindLayout(made, 8028, triangleCutLinePatternCombo);
    bindLayout(made, 8031, squareCutLinePatternLabel);
    bindLayout(made, 8030, squareCutLinePatternCombo);
    return 1;
}
