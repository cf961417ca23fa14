/*
 * Runs the cross-stitch page from one table, whose rows are bound to the settings in a list,
 * loaded from it and wired to controls after the base set-up.
 */
#include "stitchpages/PSCrossPage.h"

namespace {
const PageRow kCrossRows[] = {
    {&gGridSpacing, 4782, 4781, RowBind::Edit},      {&gStitchType, 4784, 4783, RowBind::ListCombo},
    {&gStartCorner, 4786, 4785, RowBind::ListCombo}, {&gStopCorner, 4788, 4787, RowBind::ListCombo},
    {&gOverlap, 4790, 4789, RowBind::Edit},          {&gRepeats, 4796, 4791, RowBind::Edit},
    {&gSnapOption, 4799, 4798, RowBind::ListCombo},
};
}  // namespace

int PSCrossPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kCrossRows) found += bindLabel(list, *r.label) ? 1 : 0;
    // One matching label is enough for 0; 1 means none was found.
    return found ? 0 : 1;
}

void PSCrossPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kCrossRows) loadRow(list, r);
}

int PSCrossPage::setupWindow() {
    int r = PSCrossBase::setupWindow();
    for (const PageRow& row : kCrossRows) bindControl(row);
    return r;
}
