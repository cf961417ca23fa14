/*
 * Builds the controls of a settings page and gives subclasses typed pointers to them. The
 * constructor only hands PSPage the name of template 61, so the fields are still null at that
 * point. setupWindow() then creates the controls in one call and binds 51 of them by number to the
 * protected fields, and the destructor sets the same 51 fields back to null.
 */
#include "settingslayouts/PSQCBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

// The 61 must match the one passed to createLayoutControls() in setupWindow(), since both calls
// have to mean the same template.
PSQCBase::PSQCBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(61)) {}

// Clears the pointers without deleting the controls. The body runs before the PSPage destructor,
// so the fields are already null while the base class is torn down. A new field needs a line here
// as well as a binding in setupWindow().
PSQCBase::~PSQCBase() {
    qualityControlTypeLabel = nullptr;
    qualityControlTypeCombo = nullptr;
    minStitchLengthLabel = nullptr;
    minStitchLengthEdit = nullptr;
    maxStitchLengthLabel = nullptr;
    maxStitchLengthEdit = nullptr;
    absSplitDistanceLabel = nullptr;
    splitBothSidesLabel = nullptr;
    splitBothSidesInclude = nullptr;
    splitBothSidesCheck = nullptr;
    edit5011 = nullptr;
    percentageSplitDistanceLabel = nullptr;
    percentageSplitDistanceEdit = nullptr;
    maxSplitDistanceLabel = nullptr;
    maxSplitDistanceEdit = nullptr;
    criticalZoneLabel = nullptr;
    criticalZoneInclude = nullptr;
    criticalZoneCheck = nullptr;
    criticalZoneDistanceLabel = nullptr;
    criticalZoneDistanceEdit = nullptr;
    overlapLinesLabel = nullptr;
    overlapLinesEdit = nullptr;
    runStitchLengthLabel = nullptr;
    runStitchLengthEdit = nullptr;
    runMaxChordGapLabel = nullptr;
    runMaxChordGapEdit = nullptr;
    check5026 = nullptr;
    include5027 = nullptr;
    automaticOverlapLabel = nullptr;
    overlapDistanceLabel = nullptr;
    overlapDistanceEdit = nullptr;
    check5031 = nullptr;
    include5032 = nullptr;
    clipStitchesLabel = nullptr;
    clipStitchesCheck = nullptr;
    clipStitchesBelowLabel = nullptr;
    clipStitchesInclude = nullptr;
    overlapDistanceLabel5037 = nullptr;
    overlapDistanceEdit5038 = nullptr;
    automaticClipBox = nullptr;
    trimBetweenBranchesBox = nullptr;
    trimAtDistanceLabel = nullptr;
    trimAtDistanceEdit = nullptr;
    trimTypeLabel = nullptr;
    locksLabel = nullptr;
    locksCombo = nullptr;
    lockStitchTypeLabel = nullptr;
    lockStitchTypeCombo = nullptr;
    lockStitchLengthLabel = nullptr;
    lockStitchLengthEdit = nullptr;
    combo5056 = nullptr;
}

// Returns 1 on both paths, so the result does not tell a caller whether the controls were made;
// isError() does.
int PSQCBase::setupWindow() {
    PSPage::setupWindow();
    // The check follows the base call so that an error raised during base setup is seen too.
    // Leaving here keeps the fields at their null start values.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 61);
    bindLayout(made, 5000, qualityControlTypeLabel);
    bindLayout(made, 5001, qualityControlTypeCombo);
    bindLayout(made, 5002, minStitchLengthLabel);
    bindLayout(made, 5003, minStitchLengthEdit);
    bindLayout(made, 5004, maxStitchLengthLabel);
    bindLayout(made, 5005, maxStitchLengthEdit);
    bindLayout(made, 5010, absSplitDistanceLabel);
    // The split controls are numbered include 5014, check 5015, label 5016. Include and check are
    // both PCheckBox pointers, so swapping their numbers would still compile but would exchange
    // the two boxes.
    bindLayout(made, 5016, splitBothSidesLabel);
    bindLayout(made, 5014, splitBothSidesInclude);
    bindLayout(made, 5015, splitBothSidesCheck);
    bindLayout(made, 5011, edit5011);
    bindLayout(made, 5006, percentageSplitDistanceLabel);
    bindLayout(made, 5007, percentageSplitDistanceEdit);
    bindLayout(made, 5008, maxSplitDistanceLabel);
    bindLayout(made, 5009, maxSplitDistanceEdit);
    bindLayout(made, 5019, criticalZoneLabel);
    bindLayout(made, 5017, criticalZoneInclude);
    bindLayout(made, 5018, criticalZoneCheck);
    bindLayout(made, 5021, criticalZoneDistanceLabel);
    bindLayout(made, 5020, criticalZoneDistanceEdit);
    bindLayout(made, 5012, overlapLinesLabel);
    bindLayout(made, 5013, overlapLinesEdit);
    bindLayout(made, 5022, runStitchLengthLabel);
    bindLayout(made, 5023, runStitchLengthEdit);
    bindLayout(made, 5024, runMaxChordGapLabel);
    bindLayout(made, 5025, runMaxChordGapEdit);
    bindLayout(made, 5026, check5026);
    bindLayout(made, 5027, include5027);
    bindLayout(made, 5028, automaticOverlapLabel);
    bindLayout(made, 5030, overlapDistanceLabel);
    bindLayout(made, 5029, overlapDistanceEdit);
    bindLayout(made, 5031, check5031);
    bindLayout(made, 5032, include5032);
    bindLayout(made, 5033, clipStitchesLabel);
    bindLayout(made, 5034, clipStitchesCheck);
    bindLayout(made, 5035, clipStitchesBelowLabel);
    bindLayout(made, 5036, clipStitchesInclude);
    bindLayout(made, 5037, overlapDistanceLabel5037);
    bindLayout(made, 5038, overlapDistanceEdit5038);
    bindLayout(made, 5039, automaticClipBox);
    // The numbers jump from 5039 to 5049. None between them is bound, which is why 5000 to 5059
    // spans 60 numbers but gives 51 bindings.
    bindLayout(made, 5049, trimBetweenBranchesBox);
    bindLayout(made, 5054, trimAtDistanceLabel);
    bindLayout(made, 5050, trimAtDistanceEdit);
    bindLayout(made, 5055, trimTypeLabel);
    // The lock labels follow their controls by six: combo 5051 has label 5057, combo 5052 has 5058
    // and edit 5053 has 5059.
    bindLayout(made, 5057, locksLabel);
    bindLayout(made, 5051, locksCombo);
    bindLayout(made, 5058, lockStitchTypeLabel);
    bindLayout(made, 5052, lockStitchTypeCombo);
    bindLayout(made, 5059, lockStitchLengthLabel);
    bindLayout(made, 5053, lockStitchLengthEdit);
    bindLayout(made, 5056, combo5056);
    return 1;
}
