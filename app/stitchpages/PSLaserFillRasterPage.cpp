/*
 * Serves the raster fill settings from a single row table, which also tells the click handler
 * which check each include box governs. A new check row with an include id therefore needs no
 * extra code in the handler.
 */
#include "stitchpages/PSLaserFillRasterPage.h"

namespace {
// In the order the page binds them.
const PageRow kRasterRows[] = {
    {&gIsCutContour, 1020, 40013, RowBind::CheckBox, 1023},
    {&gIsBidirectionalRaster, 1019, 40007, RowBind::CheckBox, 1022},
    {&gIsRasterConnection, 1018, 40005, RowBind::CheckBox, 1021},
    {&gRasterDistance, 40012, 40011, RowBind::Edit},
    {&gRasterAngle, 40010, 40009, RowBind::Edit},
};
}  // namespace

int PSLaserFillRasterPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kRasterRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSLaserFillRasterPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kRasterRows) loadRow(list, r);
}

int PSLaserFillRasterPage::setupWindow() {
    int r = PSLaserFillRasterBase::setupWindow();
    for (const PageRow& row : kRasterRows) bindControl(row);
    return r;
}

int PSLaserFillRasterPage::processNotificationEvent(PEvent& e) {
    int answer = PSLaserFillRasterBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam() || e.getNotifyCode() != BN_CLICKED) return answer;
    // Rows without an include box are passed over before the ids are compared; a click on 1023
    // makes check 1020 follow it.
    for (const PageRow& r : kRasterRows)
        if (r.include && e.getCommandId() == r.include) followInclude(r.control, r.include);
    return answer;
}
