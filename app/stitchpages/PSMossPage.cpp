/*
 * Binds, loads and shows the moss run settings from one row table, then decides once, at setup,
 * whether the swirl frame is needed.
 */
#include "stitchpages/PSMossPage.h"

namespace {
const PageRow kMossRunRows[] = {
    {&gMossType, 5101, 5100, RowBind::ListCombo},       {&gPenRadius, 5103, 5102, RowBind::Edit},
    {&gMossCycleType, 5105, 5104, RowBind::ListCombo},  {&gSquishFactor, 5107, 5106, RowBind::Edit},
    {&gMossDropStitch, 5109, 5108, RowBind::ListCombo}, {&gMossWalkLength, 5111, 5110, RowBind::Edit},
    {&gMossWalkOverlap, 5113, 5112, RowBind::Edit},
};
enum : int { kSwirlFrame = 5145 };
// The moss type that swirls.
constexpr int kSwirlMoss = 1;
}  // namespace

int PSMossPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kMossRunRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSMossPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kMossRunRows) loadRow(list, r);
}

int PSMossPage::setupWindow() {
    int r = PSMossBase::setupWindow();
    for (const PageRow& row : kMossRunRows) bindControl(row);
    // Any of the three swirl settings keeps the frame, whatever the type. With none of them, type
    // choice 1 keeps it, while choice 0 or a missing type setting hides it.
    const bool swirl = setting(gPenRadius) || setting(gMossCycleType) || setting(gSquishFactor) ||
                       (setting(gMossType) && choiceOf(gMossType) == kSwirlMoss);
    if (!swirl) hide({kSwirlFrame});
    return r;
}
