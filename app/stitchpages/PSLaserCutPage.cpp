/*
 * Binds, loads and shows the laser cut settings from one row table. The given list goes through
 * workAreas_ for binding and for loading, so both work on a list prepared the same way. Setup adds
 * no rule beyond binding the rows. The page's one reaction of its own is to the include box of the
 * split check, after the base has handled the event.
 */
#include "stitchpages/PSLaserCutPage.h"

namespace {
// In the order the page binds them.
const PageRow kLaserCutRows[] = {
    {&gLaserCutDelay, 40023, 40024, RowBind::Edit},
    {&gLaserCutRepeat, 40006, 40005, RowBind::Edit},
    {&gLaserCutHeight, 40008, 40007, RowBind::Edit},
    {&gLaserCutVelocity, 40010, 40009, RowBind::Edit},
    {&gLaserCutPower, 40012, 40011, RowBind::Edit},
    {&gLaserCutMinimum, 40014, 40013, RowBind::Edit},
    {&gLaserCutWkArea, 40015, 40016, RowBind::ListCombo},
    {&gLaserPlaceStop, 40017, 40018, RowBind::ListCombo},
    {&gLaserSegDoNotSplit, 40020, 40022, RowBind::CheckBox, 40021},
};
enum : int { kPSLaserCutPageDoNotSplit = 40020, kPSLaserCutPageDoNotSplitInclude = 40021 };
}  // namespace

int PSLaserCutPage::bindSettings(const PList<PSetting*>& given) {
    const PList<PSetting*> list = workAreas_.of(given);
    int others = 0;
    for (const PageRow& r : kLaserCutRows) {
        const bool found = bindLabel(list, *r.label);
        // The power is required but not counted: power with delay gives 0, while power alone or
        // delay alone gives 1.
        if (found && r.label != &gLaserCutPower) ++others;
    }
    return setting(gLaserCutPower) && others > 0 ? 0 : 1;
}

void PSLaserCutPage::loadSettings(const PList<PSetting*>& given) {
    const PList<PSetting*> list = workAreas_.of(given);
    for (const PageRow& r : kLaserCutRows) loadRow(list, r);
}

int PSLaserCutPage::setupWindow() {
    int r = PSLaserCutBase::setupWindow();
    for (const PageRow& row : kLaserCutRows) bindControl(row);
    return r;
}

int PSLaserCutPage::processNotificationEvent(PEvent& e) {
    int answer = PSLaserCutBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED &&
        e.getCommandId() == kPSLaserCutPageDoNotSplitInclude)
        followInclude(kPSLaserCutPageDoNotSplit, kPSLaserCutPageDoNotSplitInclude);
    return answer;
}
