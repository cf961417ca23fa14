/*
 * Binds, loads and joins the command rows from one table, and lets the check box 4561 follow its
 * include box 4560 whenever that box is clicked.
 */
#include "stitchpages/PSCmdPage.h"

namespace {
const PageRow kCmdRows[] = {
    {&gSegmentColor, 4551, 4550, RowBind::Thread},
    {&gStartCmd, 4553, 4552, RowBind::DirectCombo},
    {&gStopCmd, 4555, 4554, RowBind::DirectCombo},
    {&gChenilleOmitStartCommand, 4561, 0, RowBind::CheckBox, 4560},
};
}  // namespace

// Answers 0 if any label was bound, 1 if none was.
int PSCmdPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kCmdRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSCmdPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kCmdRows) loadRow(list, r);
}

int PSCmdPage::setupWindow() {
    int r = PSCmdBase::setupWindow();
    for (const PageRow& row : kCmdRows) bindControl(row);
    // In style mode the check box must match its include box from the start, before any click.
    if (styleMode()) followInclude(4561, 4560);
    return r;
}

int PSCmdPage::processNotificationEvent(PEvent& e) {
    int answer = PSCmdBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED && e.getCommandId() == 4560)
        followInclude(4561, 4560);
    return answer;
}
