/*
 * Shows the laser bitmap settings through one row table and keeps the page only when both powers
 * come with something else to set. Binding and loading first pass the given list through
 * workAreas_ and use the list it returns. Setup binds the rows, then disables what the plotter
 * fixes, then applies the resolution rule. Clicks reach the base first, then the include boxes or
 * that same rule.
 */
#include "stitchpages/PSLaserBitmapCutPage.h"

namespace {
// In the order the page binds them.
const PageRow kLaserBitmapRows[] = {
    {&gLaserCutDelay, 40020, 40019, RowBind::Edit},
    {&gLaserCutRepeat, 40006, 40005, RowBind::Edit},
    {&gLaserCutHeight, 40008, 40007, RowBind::Edit},
    {&gLaserCutVelocity, 40010, 40009, RowBind::Edit},
    {&gLaserBitmapWhitePower, 40012, 40011, RowBind::Edit},
    {&gLaserBitmapBlackPower, 40016, 40015, RowBind::Edit},
    {&gLaserCutWkArea, 40017, 40018, RowBind::ListCombo},
    {&gLaserSegDoNotSplit, 40022, 40021, RowBind::CheckBox, 40023},
    {&gLaserIsExportRaster, 40028, 40027, RowBind::CheckBox, 40026},
    {&gLaserRasterDPI, 40025, 40024, RowBind::Edit},
};
enum : int {
    kPSLaserBitmapCutPageDoNotSplit = 40022,
    kPSLaserBitmapCutPageDoNotSplitInclude = 40023,
    kVectorize = 40028,
    kVectorizeInclude = 40026,
    kDpi = 40025,
};
// What the plotter fixes: the cut values, the work area and the split.
const int kPlotterFixed[] = {40020,
                             40006,
                             40008,
                             40010,
                             40012,
                             40016,
                             40017,
                             kPSLaserBitmapCutPageDoNotSplit,
                             kPSLaserBitmapCutPageDoNotSplitInclude};
}  // namespace

int PSLaserBitmapCutPage::bindSettings(const PList<PSetting*>& given) {
    const PList<PSetting*> list = workAreas_.of(given);
    int others = 0;
    for (const PageRow& r : kLaserBitmapRows) {
        const bool found = bindLabel(list, *r.label);
        // The powers are required but not counted: white, black and delay together give 0, while
        // the two powers alone give 1. Every row is bound whatever the answer.
        if (found && r.label != &gLaserBitmapWhitePower && r.label != &gLaserBitmapBlackPower) ++others;
    }
    return setting(gLaserBitmapWhitePower) && setting(gLaserBitmapBlackPower) && others > 0 ? 0 : 1;
}

void PSLaserBitmapCutPage::loadSettings(const PList<PSetting*>& given) {
    const PList<PSetting*> list = workAreas_.of(given);
    for (const PageRow& r : kLaserBitmapRows) loadRow(list, r);
}

int PSLaserBitmapCutPage::setupWindow() {
    int r = PSLaserBitmapCutBase::setupWindow();
    for (const PageRow& row : kLaserBitmapRows) bindControl(row);
    // The raster export check and its include box are not in this list, so they keep the state
    // that binding gave them.
    if (seitMode_) disable(kPlotterFixed);
    dpiRule();
    return r;
}

void PSLaserBitmapCutPage::dpiRule() {
    auto* vectorize = ctlOf<PCheckBox>(kVectorize);
    // A check state of 2 is the clear one here, not the 0 of the Windows BST_UNCHECKED. A missing
    // box counts as clear too, which leaves the resolution disabled.
    const bool clear = !vectorize || vectorize->getCheck() == 2;
    enable({kDpi}, !clear && !lockedOut());
}

int PSLaserBitmapCutPage::processNotificationEvent(PEvent& e) {
    int answer = PSLaserBitmapCutBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam() || e.getNotifyCode() != BN_CLICKED) return answer;
    switch (e.getCommandId()) {
    case kPSLaserBitmapCutPageDoNotSplitInclude:
        followInclude(kPSLaserBitmapCutPageDoNotSplit, kPSLaserBitmapCutPageDoNotSplitInclude);
        break;
    case kVectorizeInclude: followInclude(kVectorize, kVectorizeInclude); break;
    case kVectorize: dpiRule(); break;
    default: break;
    }
    return answer;
}
