/*
 * Binds, loads and shows the programmed pattern settings from one row table. Three checks have
 * include boxes, and a click on one of those is handled after the base has processed it. Two
 * follow the shared followInclude rule, while the fit box has its condition written out.
 */
#include "stitchpages/PSProgFillPage.h"

namespace {
// The row table and the click handler share these ids, so each check stays paired with its include
// box in both places. kUniform is the check that belongs to gReverseProPattern.
enum : int {
    kFitBox = 5209,
    kFitBoxInclude = 5210,
    kMatchFirst = 5219,
    kMatchFirstInclude = 5218,
    kUniform = 5222,
    kUniformInclude = 5221,
};
// In the order the page binds them.
const PageRow kProgRows[] = {
    {&gProgFillPatStitchLength, 5201, 5200, RowBind::Edit},
    {&gProgFillPatSizeX, 5203, 5202, RowBind::Edit},
    {&gProgFillPatSizeY, 5205, 5204, RowBind::Edit},
    {&gProgrammedPattern, 5207, 5206, RowBind::ListCombo},
    {&gProgFillPatFitBox, kFitBox, 5208, RowBind::CheckBox, kFitBoxInclude},
    {&gProgFillPatOffset, 5212, 5211, RowBind::Edit},
    {&gMorphingType, 5214, 5213, RowBind::ListCombo},
    {&gProgFillPatSpacing, 5216, 5215, RowBind::Edit},
    {&gIsMatchFirstStitch, kMatchFirst, 5217, RowBind::CheckBox, kMatchFirstInclude},
    {&gReverseProPattern, kUniform, 5220, RowBind::CheckBox, kUniformInclude},
    {&gProgHorzArrange, 5225, 5223, RowBind::ListCombo},
    {&gProgVertArrange, 5226, 5224, RowBind::ListCombo},
};
}  // namespace

int PSProgFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kProgRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSProgFillPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kProgRows) loadRow(list, r);
}

int PSProgFillPage::setupWindow() {
    int r = PSProgFillBase::setupWindow();
    for (const PageRow& row : kProgRows) bindControl(row);
    return r;
}

int PSProgFillPage::processNotificationEvent(PEvent& e) {
    int answer = PSProgFillBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam() || e.getNotifyCode() != BN_CLICKED) return answer;
    switch (e.getCommandId()) {
    case kFitBoxInclude:
        // The check is usable only if its include box exists and is ticked and the page holds the
        // setting. Testing has first avoids asking an absent box for its state. Unticking 5210
        // disables 5209.
        enable({kFitBox}, has(kFitBoxInclude) && isChecked(kFitBoxInclude) && setting(gProgFillPatFitBox));
        break;
    case kMatchFirstInclude: followInclude(kMatchFirst, kMatchFirstInclude); break;
    case kUniformInclude: followInclude(kUniform, kUniformInclude); break;
    default: break;
    }
    return answer;
}
