/*
 * Ties the chenille values to ten edit boxes and one check box, all driven by a single row table.
 * setupWindow binds the rows in table order and then decides on the frames, while loadSettings
 * walks the same table for values that arrive later. After setup the one live rule is the extra
 * stops box.
 */
#include "stitchpages/PSSpiroPage.h"

namespace {
// In the order the page binds them.
const PageRow kSpiroRows[] = {
    {&gNumChains, 4503, 4502, RowBind::Edit},
    {&gNumMoss, 4511, 4510, RowBind::Edit},
    {&gChainSpace, 4505, 4504, RowBind::Edit},
    {&gChainMossSpace, 4507, 4506, RowBind::Edit},
    {&gMossSpace, 4513, 4512, RowBind::Edit},
    {&gChainLength, 4501, 4500, RowBind::Edit},
    {&gMossLength, 4509, 4508, RowBind::Edit},
    {&gMossDensity, 4516, 4517, RowBind::Edit},
    {&gSpiroDensity, 4515, 4514, RowBind::Edit},
    {&gFirstChainOffset, 4526, 4525, RowBind::Edit},
    {&gInsertExtraStopsSetting, 4522, 4524, RowBind::CheckBox, 4523},
};
// The order in which the page copies its labels from the sheet's list.
const PLabel* const kSpiroBindOrder[] = {
    &gNumChains,  &gNumMoss,     &gChainSpace,   &gChainMossSpace,          &gMossSpace,        &gChainLength,
    &gMossLength, &gMossDensity, &gSpiroDensity, &gInsertExtraStopsSetting, &gFirstChainOffset,
};
enum : int { kChainsFrame = 4519, kMossFrame = 4520, kSpiroFrame = 4521, kLatticeFrame = 4518 };
enum : int { kExtraStops = 4522, kExtraStopsInclude = 4523 };
}  // namespace

// Each label is tried, without stopping at the first hit, so that all settings present are bound.
// The answer is 0 when at least one was found and 1 otherwise.
int PSSpiroPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* label : kSpiroBindOrder) found += bindLabel(list, *label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSSpiroPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kSpiroRows) loadRow(list, r);
}

int PSSpiroPage::setupWindow() {
    int r = PSSpiroBase::setupWindow();
    for (const PageRow& row : kSpiroRows) bindControl(row);
    // One setting out of the three is enough to keep a frame. The chain-moss spacing counts for
    // neither frame, so a page with that alone loses both.
    if (!setting(gChainLength) && !setting(gNumChains) && !setting(gChainSpace)) hide({kChainsFrame});
    if (!setting(gMossLength) && !setting(gNumMoss) && !setting(gMossSpace)) hide({kMossFrame});
    if (!setting(gSpiroDensity)) hide({kSpiroFrame, kLatticeFrame});
    return r;
}

int PSSpiroPage::processNotificationEvent(PEvent& e) {
    int answer = PSSpiroBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED &&
        e.getCommandId() == kExtraStopsInclude && has(kExtraStops))
        enable({kExtraStops}, isChecked(kExtraStopsInclude) && setting(gInsertExtraStopsSetting));
    return answer;
}
