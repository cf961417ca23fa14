/*
 * Sets up the page of template 215, naming the template at construction and creating its controls
 * in setupWindow once the base window exists without error. Each control is matched to a member by
 * its numeric id, so the ids here have to agree with those of the template. The destructor clears
 * the pointers and leaves deletion out.
 */
#include "settingslayouts/PSStitchBase.h"
#include "corvane/PSequinShapeCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

PSStitchBase::PSStitchBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(215)) {}

PSStitchBase::~PSStitchBase() {
    useSequinPatternLabel = nullptr;
    useSequinPatternInclude = nullptr;
    useSequinPatternCheck = nullptr;
    sequinPatternLabel = nullptr;
    sequinPatternCombo = nullptr;
    sizeEdit = nullptr;
    holeSizeEdit = nullptr;
    sequinShapeCombo = nullptr;
    sequinColorCombo = nullptr;
    sequin2Box = nullptr;
    sizeLabel = nullptr;
    sizeEdit5464 = nullptr;
    holeSizeLabel = nullptr;
    holeSizeEdit5523 = nullptr;
    sequinShapeLabel = nullptr;
    sequinShapeCombo5525 = nullptr;
    sequinColorLabel = nullptr;
    sequinColorCombo5477 = nullptr;
}

int PSStitchBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 215);
    bindLayout(made, 5608, useSequinPatternLabel);
    bindLayout(made, 5606, useSequinPatternInclude);
    bindLayout(made, 5607, useSequinPatternCheck);
    bindLayout(made, 5604, sequinPatternLabel);
    bindLayout(made, 5605, sequinPatternCombo);
    // Size, hole size, shape and colour come twice. This set has ids 5451, 5500, 5497 and 5476,
    // the other 5464, 5523, 5525 and 5477; matching members share a type, so swapped ids would
    // still compile.
    bindLayout(made, 5451, sizeEdit);
    bindLayout(made, 5500, holeSizeEdit);
    bindLayout(made, 5497, sequinShapeCombo);
    bindLayout(made, 5476, sequinColorCombo);
    bindLayout(made, 1001, sequin2Box);
    bindLayout(made, 5600, sizeLabel);
    bindLayout(made, 5464, sizeEdit5464);
    bindLayout(made, 5602, holeSizeLabel);
    bindLayout(made, 5523, holeSizeEdit5523);
    bindLayout(made, 5601, sequinShapeLabel);
    bindLayout(made, 5525, sequinShapeCombo5525);
    bindLayout(made, 5603, sequinColorLabel);
    bindLayout(made, 5477, sequinColorCombo5477);
    return 1;
}
