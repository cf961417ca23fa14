/*
 * Binds, loads and sets up four wave rows from one table, and copies the profile combo's text into
 * its setting once at window setup and again on each selection change. Binding answers 1 when none
 * of the four settings is in the list.
 */
#include "stitchpages/PSWavePage.h"

namespace {
constexpr int kWaveProfile = 5407;
const PageRow kWaveRows[] = {
    {&gWaveNumber, 5401, 5400, RowBind::Edit},
    {&gWaveStcLength, 5403, 5402, RowBind::Edit},
    {&gWaveMinStcLength, 5405, 5404, RowBind::Edit},
    {&gWaveStcLengthProfile, kWaveProfile, 5406, RowBind::ListCombo},
};
}  // namespace

int PSWavePage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kWaveRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSWavePage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kWaveRows) loadRow(list, r);
}

int PSWavePage::setupWindow() {
    int r = PSWaveBase::setupWindow();
    for (const PageRow& row : kWaveRows) bindControl(row);
    commitProfileCombo();
    return r;
}

// Nothing is taken unless the setting is bound and the control map has a control for it, so an
// absent combo cannot overwrite the setting.
void PSWavePage::commitProfileCombo() {
    PSetting* s = setting(gWaveStcLengthProfile);
    if (s && getControlMap().controlOf(s)) takeComboText(gWaveStcLengthProfile, kWaveProfile);
}

int PSWavePage::processNotificationEvent(PEvent& e) {
    int answer = PSWaveBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == CBN_SELCHANGE &&
        e.getCommandId() == kWaveProfile)
        commitProfileCombo();
    return answer;
}
