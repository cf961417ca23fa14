/*
 * Builds the page on template 76 and ties each field to one numbered control of that template. The
 * fields are null until setupWindow gets past its error check, and the destructor nulls them again
 * without deleting what they point to.
 */
#include "settingslayouts/PSCornerBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSCornerBase::PSCornerBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(76)) {}

PSCornerBase::~PSCornerBase() {
    autoTurnBox = nullptr;
    distanceLabel = nullptr;
    distanceEdit = nullptr;
    miteredBox = nullptr;
    overlapDistanceLabel = nullptr;
    overlapDistanceEdit = nullptr;
    cappedBox = nullptr;
    overlapDistanceLabel5307 = nullptr;
    overlapDistanceEdit5308 = nullptr;
    angleToleranceLabel = nullptr;
    angleToleranceEdit = nullptr;
    distanceToleranceLabel = nullptr;
    distanceToleranceEdit = nullptr;
}

int PSCornerBase::setupWindow() {
    PSPage::setupWindow();
    // This exit returns the same 1 as a finished set-up, so the result does not show whether the
    // fields were bound.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 76);
    bindLayout(made, 5300, autoTurnBox);
    bindLayout(made, 5301, distanceLabel);
    bindLayout(made, 5302, distanceEdit);
    bindLayout(made, 5303, miteredBox);
    bindLayout(made, 5304, overlapDistanceLabel);
    bindLayout(made, 5305, overlapDistanceEdit);
    bindLayout(made, 5306, cappedBox);
    bindLayout(made, 5307, overlapDistanceLabel5307);
    bindLayout(made, 5308, overlapDistanceEdit5308);
    // The last two pairs are numbered crosswise: label 1002 goes with edit 1000, and label 1003
    // with edit 1001.
    bindLayout(made, 1002, angleToleranceLabel);
    bindLayout(made, 1000, angleToleranceEdit);
    bindLayout(made, 1003, distanceToleranceLabel);
    bindLayout(made, 1001, distanceToleranceEdit);
    return 1;
}
