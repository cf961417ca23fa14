/*
 * Shows five independent rows taken from one table: loading fills them in, and setupWindow joins
 * them to their controls after the base class has set up the window. The one link between controls
 * is the fit-to-shape box, which follows its include box on each click.
 */
#include "stitchpages/PSRhinestoneFillPage.h"

namespace {
enum : int { kRhinestoneFitToShape = 1005, kRhinestoneFitToShapeInclude = 1006 };
// In the order the page joins them to its controls.
const PageRow kRhinestoneFillRows[] = {
    {&gRhinestoneFillType, 1001, 1000, RowBind::ListCombo},
    {&gRhinestoneAutoFitToShape, kRhinestoneFitToShape, 1004, RowBind::CheckBox, kRhinestoneFitToShapeInclude},
    {&gRhinestoneLineSpacing, 1008, 1007, RowBind::Edit},
    {&gRhinestonePatternOffset, 1010, 1009, RowBind::Edit},
    {&gRhinestoneFittingTolerance, 1012, 1011, RowBind::Edit},
};
}  // namespace

int PSRhinestoneFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l : LabelList{&gRhinestoneFillType, &gRhinestoneAutoFitToShape, &gRhinestoneLineSpacing,
                                     &gRhinestonePatternOffset, &gRhinestoneFittingTolerance})
        found += bindLabel(list, *l) ? 1 : 0;
    // Zero means at least one setting was found; a single match is enough to keep the page.
    return found ? 0 : 1;
}

void PSRhinestoneFillPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kRhinestoneFillRows) loadRow(list, r);
}

int PSRhinestoneFillPage::setupWindow() {
    int r = PSRhinestoneFillBase::setupWindow();
    for (const PageRow& row : kRhinestoneFillRows) bindControl(row);
    return r;
}

int PSRhinestoneFillPage::processNotificationEvent(PEvent& e) {
    int answer = PSRhinestoneFillBase::processNotificationEvent(e);
    // A nonzero lParam marks a notification from a control rather than a menu or accelerator. The
    // base class has already handled the event, and its answer is returned unchanged.
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED &&
        e.getCommandId() == kRhinestoneFitToShapeInclude)
        followInclude(kRhinestoneFitToShape, kRhinestoneFitToShapeInclude);
    return answer;
}
