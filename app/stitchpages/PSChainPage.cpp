/*
 * Binds, loads and joins to their controls the three rows of one table; no row's state depends on
 * another's, so no rule runs after the joining.
 */
#include "stitchpages/PSChainPage.h"

namespace {
const PageRow kChainRunRows[] = {
    {&gChainDropStitch, 4103, 4102, RowBind::ListCombo},
    {&gChainWalkLength, 4105, 4104, RowBind::Edit},
    {&gChainWalkOverlap, 4106, 4107, RowBind::Edit},
};
}  // namespace

// Answers 1 only when none of the three labels was bound.
int PSChainPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kChainRunRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSChainPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kChainRunRows) loadRow(list, r);
}

int PSChainPage::setupWindow() {
    int r = PSChainBase::setupWindow();
    for (const PageRow& row : kChainRunRows) bindControl(row);
    return r;
}
