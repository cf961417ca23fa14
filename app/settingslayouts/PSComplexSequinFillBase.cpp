/*
 * Creates the controls of template 94 and binds them to typed fields, some for the fill as a whole
 * and some in rows that hold two value controls under one label. setupWindow does this in one pass
 * after the base setup, and stops early if the page is in error. The fields are null before that
 * pass and again after the destructor has run, so they are usable only in between.
 */
#include "settingslayouts/PSComplexSequinFillBase.h"
#include "corvane/PSequinShapeCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

// The same 94 is passed to createLayoutControls; change both together, or the page and its
// controls would come from different templates.
PSComplexSequinFillBase::PSComplexSequinFillBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(94)) {}

// Resets the pointers only. A field added to the class needs a line here as well as a binding in
// setupWindow.
PSComplexSequinFillBase::~PSComplexSequinFillBase() {
    fillTypeLabel = nullptr;
    fillTypeCombo = nullptr;
    patternLabel = nullptr;
    patternCombo = nullptr;
    lineSpacingLabel = nullptr;
    lineSpacingEdit = nullptr;
    patternOffsetLabel = nullptr;
    patternOffsetEdit = nullptr;
    travellingRouteLabel = nullptr;
    travellingRouteCombo = nullptr;
    lineDirectionLabel = nullptr;
    lineDirectionCombo = nullptr;
    fillDirectionLabel = nullptr;
    fillDirectionCombo = nullptr;
    fittingToleranceLabel = nullptr;
    fittingToleranceEdit = nullptr;
    fitToShapeLabel = nullptr;
    fitToShapeInclude = nullptr;
    fitToShapeCheck = nullptr;
    edgeConnectionLabel = nullptr;
    edgeConnectionInclude = nullptr;
    edgeConnectionCheck = nullptr;
    sequin1Label = nullptr;
    sequin2Label = nullptr;
    sizeLabel = nullptr;
    sizeEdit = nullptr;
    edit5464 = nullptr;
    holeSizeLabel = nullptr;
    holeSizeEdit = nullptr;
    edit5523 = nullptr;
    tackDownDiameterLabel = nullptr;
    tackDownDiameterEdit = nullptr;
    edit5490 = nullptr;
    spacingLabel = nullptr;
    spacingEdit = nullptr;
    edit5465 = nullptr;
    repeatsLabel = nullptr;
    repeatsEdit = nullptr;
    edit5498 = nullptr;
    sequinShapeLabel = nullptr;
    sequinShapeCombo = nullptr;
    combo5525 = nullptr;
    sequinColorLabel = nullptr;
    sequinColorCombo = nullptr;
    combo5477 = nullptr;
    countLabel = nullptr;
    countEdit = nullptr;
    edit5478 = nullptr;
}

int PSComplexSequinFillBase::setupWindow() {
    PSPage::setupWindow();
    // Nothing is bound on this path, although the result is the same 1 as on success.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 94);
    bindLayout(made, 5000, fillTypeLabel);
    bindLayout(made, 5001, fillTypeCombo);
    bindLayout(made, 5529, patternLabel);
    bindLayout(made, 5530, patternCombo);
    bindLayout(made, 5003, lineSpacingLabel);
    bindLayout(made, 5004, lineSpacingEdit);
    bindLayout(made, 5005, patternOffsetLabel);
    bindLayout(made, 5006, patternOffsetEdit);
    // Some identifiers on this page have five digits, 50010 to 50024, and must not be mistaken for
    // the four-digit ones such as 5001.
    bindLayout(made, 50011, travellingRouteLabel);
    bindLayout(made, 50012, travellingRouteCombo);
    bindLayout(made, 50016, lineDirectionLabel);
    bindLayout(made, 50018, lineDirectionCombo);
    bindLayout(made, 50017, fillDirectionLabel);
    bindLayout(made, 50019, fillDirectionCombo);
    // The label has the higher number here, unlike lineSpacingLabel and lineSpacingEdit, which are
    // 5003 and 5004.
    bindLayout(made, 50024, fittingToleranceLabel);
    bindLayout(made, 50023, fittingToleranceEdit);
    bindLayout(made, 50022, fitToShapeLabel);
    bindLayout(made, 50021, fitToShapeInclude);
    bindLayout(made, 50020, fitToShapeCheck);
    bindLayout(made, 50013, edgeConnectionLabel);
    bindLayout(made, 50010, edgeConnectionInclude);
    // The check box has a four-digit identifier although its label and include box are 50013 and
    // 50010.
    bindLayout(made, 5007, edgeConnectionCheck);
    bindLayout(made, 5531, sequin1Label);
    bindLayout(made, 5532, sequin2Label);
    // From here each label is followed by two value controls, the first named after the label and
    // the second after its number: sizeLabel has sizeEdit, 5453, and edit5464.
    bindLayout(made, 5450, sizeLabel);
    bindLayout(made, 5453, sizeEdit);
    bindLayout(made, 5464, edit5464);
    bindLayout(made, 5499, holeSizeLabel);
    bindLayout(made, 5501, holeSizeEdit);
    bindLayout(made, 5523, edit5523);
    bindLayout(made, 5488, tackDownDiameterLabel);
    bindLayout(made, 5491, tackDownDiameterEdit);
    bindLayout(made, 5490, edit5490);
    bindLayout(made, 5452, spacingLabel);
    bindLayout(made, 5455, spacingEdit);
    bindLayout(made, 5465, edit5465);
    bindLayout(made, 5483, repeatsLabel);
    bindLayout(made, 5485, repeatsEdit);
    bindLayout(made, 5498, edit5498);
    bindLayout(made, 5496, sequinShapeLabel);
    bindLayout(made, 5502, sequinShapeCombo);
    bindLayout(made, 5525, combo5525);
    bindLayout(made, 5475, sequinColorLabel);
    // The number order doesn't tell which of the two controls comes first: sequinColorCombo is
    // 5479 and combo5477 is lower, while sizeEdit is lower than edit5464.
    bindLayout(made, 5479, sequinColorCombo);
    bindLayout(made, 5477, combo5477);
    bindLayout(made, 5473, countLabel);
    bindLayout(made, 5480, countEdit);
    bindLayout(made, 5478, edit5478);
    return 1;
}
