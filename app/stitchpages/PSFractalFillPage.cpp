/*
 * Runs one table of rows through three passes: matching labels against a setting list, loading
 * values from another list, and attaching controls once the base has set up the window.
 */
#include "stitchpages/PSFractalFillPage.h"

namespace {
const PageRow kFractalRows[] = {
    {&gFractalDensity, 1000, 1005, RowBind::Edit},      {&gFractalStcLength, 1001, 1006, RowBind::Edit},
    {&gFractalMinStcLength, 1002, 1007, RowBind::Edit}, {&gFractalChordGap, 1003, 1008, RowBind::Edit},
    {&gFractalRandomFactor, 1004, 1009, RowBind::Edit}, {&gFractalFillType, 1011, 1010, RowBind::ListCombo},
};
}  // namespace

int PSFractalFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    // Each row is bound before the verdict: one match among the six gives 0, none gives 1.
    for (const PageRow& r : kFractalRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSFractalFillPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kFractalRows) loadRow(list, r);
}

int PSFractalFillPage::setupWindow() {
    int r = PSFractalFillBase::setupWindow();
    for (const PageRow& row : kFractalRows) bindControl(row);
    return r;
}
