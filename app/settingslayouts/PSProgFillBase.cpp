/*
 * Sets up a page that serves both programmed fills and programmed runs with one template. A flag
 * given to the constructor is kept for the life of the page; setupWindow binds the controls and,
 * if the flag is set, replaces the text of the pattern label. Derived pages use the bound fields
 * and can ask isRunPattern which kind they serve.
 */
#include "settingslayouts/PSProgFillBase.h"
#include "corvane/PFillPatCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PStringResManager.h"
#include "settingslayouts/LayoutTemplates.h"

namespace {
// Looked up in the string resources only when the page serves runs; otherwise the label keeps the
// text it was created with.
constexpr int kRunPatternText = 3048;  // "Programmed Run pattern"
}  // namespace

// Only the constructor sets runPattern_. It has no default in the class, so another constructor
// would have to set it too.
PSProgFillBase::PSProgFillBase(PWindowObject* parent, int runPattern, int)
    : PSPage(parent, layoutTemplateName(72)), runPattern_(runPattern) {}

PSProgFillBase::~PSProgFillBase() {
    programmedFillPatternLabel = nullptr;
    programmedFillPatternCombo = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    patternSizeInXLabel = nullptr;
    patternSizeInXEdit = nullptr;
    patternSizeInYLabel = nullptr;
    patternSizeInYEdit = nullptr;
    fitPatternToBoxLabel = nullptr;
    fitPatternToBoxInclude = nullptr;
    fitPatternToBoxCheck = nullptr;
    patternOffsetLabel = nullptr;
    patternOffsetEdit = nullptr;
    morphingTypeLabel = nullptr;
    morphingTypeCombo = nullptr;
    patternSpacingLabel = nullptr;
    patternSpacingEdit = nullptr;
    matchFirstStitchLabel = nullptr;
    matchFirstStitchInclude = nullptr;
    check5219 = nullptr;
    uniformLabel = nullptr;
    uniformCheck = nullptr;
    uniformInclude = nullptr;
    hArrangeLabel = nullptr;
    vArrangeLabel = nullptr;
    vArrangeCombo = nullptr;
    combo5226 = nullptr;
}

int PSProgFillBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 72);
    // This has to come before the text change further down, which needs the label. That step also
    // tests for null, so a missing label leaves the text unchanged instead of causing a crash.
    bindLayout(made, 5206, programmedFillPatternLabel);
    bindLayout(made, 5207, programmedFillPatternCombo);
    bindLayout(made, 5200, stitchLengthLabel);
    bindLayout(made, 5201, stitchLengthEdit);
    bindLayout(made, 5202, patternSizeInXLabel);
    bindLayout(made, 5203, patternSizeInXEdit);
    bindLayout(made, 5204, patternSizeInYLabel);
    bindLayout(made, 5205, patternSizeInYEdit);
    bindLayout(made, 5208, fitPatternToBoxLabel);
    // The include box is 5210 and the value box 5209, but the uniform setting has them the other
    // way round, 5221 and 5222. Both are PCheckBox, so the compiler would not notice a swap.
    bindLayout(made, 5210, fitPatternToBoxInclude);
    bindLayout(made, 5209, fitPatternToBoxCheck);
    bindLayout(made, 5211, patternOffsetLabel);
    bindLayout(made, 5212, patternOffsetEdit);
    bindLayout(made, 5213, morphingTypeLabel);
    bindLayout(made, 5214, morphingTypeCombo);
    bindLayout(made, 5215, patternSpacingLabel);
    bindLayout(made, 5216, patternSpacingEdit);
    bindLayout(made, 5217, matchFirstStitchLabel);
    bindLayout(made, 5218, matchFirstStitchInclude);
    bindLayout(made, 5219, check5219);
    bindLayout(made, 5220, uniformLabel);
    bindLayout(made, 5222, uniformCheck);
    // A page serving run patterns names its pattern so.
    if (runPattern_ && programmedFillPatternLabel)
        programmedFillPatternLabel->setText(getStringResManager()->get(kRunPatternText));
    bindLayout(made, 5221, uniformInclude);
    // The horizontal arrangement has only a label field by name, while the vertical one has a
    // label and a combo.
    bindLayout(made, 5223, hArrangeLabel);
    bindLayout(made, 5224, vArrangeLabel);
    bindLayout(made, 5225, vArrangeCombo);
    bindLayout(made, 5226, combo5226);
    return 1;
}
