#include "stitchpages/PSPushCompPage.h"
#include "stitchpages/PSSatinEffectPage.h"

namespace {
const PageRow kPushRows[] = {
    {&gPushCompType},
    {&gPushCompByNumOfLines, 6101, 6105, RowBind::Edit},
    {&gPushCompByMillimeters, 6103, 6106, RowBind::Edit},
};
enum : int { kNone = 6104, kLines = 6100, kDistance = 6102 };
constexpr int kPushButtons[] = {kNone, kLines, kDistance};
}  // namespace

int PSPushCompPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kPushRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSPushCompPage::setSatinEffectsPage(PSSatinEffectPage* page) {
    satinEffectsPage = page;
    contourSetting = page ? page->getContourSetting() : nullptr;
}

void PSPushCompPage::loadSettings(const PList<PSetting*>& list) {
    loadRadioGroup(list, setting(gPushCompType), &gPushCompType);
    loadRow(list, kPushRows[1]);
    loadRow(list, kPushRows[2]);
    if (contourSetting) loadCheckBox(list, contourSetting, &gIsContourStitch);
    updateContourState();
    if (setupDone) updatePushCompControls();
}

int PSPushCompPage::setupWindow() {
    int r = PSPushCompBase::setupWindow();
    bindControl(kPushRows[1]);
    bindControl(kPushRows[2]);
    bindRadios(gPushCompType, {kNone, kLines, kDistance});
    if (contourSetting && contourSetting->getSelectedInd() == 1) {
        updatePushCompControls();
        disablePushCompValues();
        contourApplied = 1;
    } else {
        contourApplied = 0;
        updatePushCompControls();
    }
    setupDone = 1;
    return r;
}

void PSPushCompPage::disablePushCompValues() { disable({6105, 6101, 6106, 6103}); }

void PSPushCompPage::showPushCompByLines() {
    if (lockedOut()) return;
    enable({6105, 6101});
    disable({6106, 6103});
}

void PSPushCompPage::showPushCompByDistance() {
    if (lockedOut()) return;
    enable({6106, 6103});
    disable({6105, 6101});
}

void PSPushCompPage::updatePushCompControls() {
    disablePushCompValues();
    if (lockedOut()) {
        disable({kNone, kLines, kDistance});
        return;
    }
    const int choice = getRadioGroupChoice(ctl(kNone));
    if (choice == 1 && setting(gPushCompByNumOfLines))
        showPushCompByLines();
    else if (choice == 2 && setting(gPushCompByMillimeters))
        showPushCompByDistance();
    else if (choice == 1 || choice == 2)
        setRadioGroupChoice(ctl(kNone), 0);
}

void PSPushCompPage::updateContourState() {
    if (!satinEffectsPage || !contourSetting) return;
    const bool on = contourSetting->getSelectedInd() == 1;
    if (on && !contourApplied) {
        disablePushCompValues();
        contourApplied = 1;
    } else if (!on && contourApplied) {
        if (!setting(gPushCompType)) {
            disablePushCompValues();
            return;
        }
        contourApplied = 0;
        switch (choiceOf(gPushCompType)) {
        case 0: disablePushCompValues(); break;
        case 1: showPushCompByLines(); break;
        case 2: showPushCompByDistance(); break;
        }
    }
}

int PSPushCompPage::getRadioGroupChoice(PControl* leader) {
    if (!leader || leader != ctl(kNone)) return -1;
    for (int i = 0; i < 3; ++i)
        if (isChecked(kPushButtons[i])) return i;
    return -1;
}

int PSPushCompPage::setRadioGroupChoice(PControl* leader, int index) {
    if (!leader || leader != ctl(kNone) || index < 0 || index > 2) return -1;
    for (int i = 0; i < 3; ++i) setChecked(kPushButtons[i], i == index);
    return index;
}

int PSPushCompPage::findRadioGroupLeader(PControl* control, int& count, PControl*& leader) {
    for (int i = 0; i < 3; ++i)
        if (control && control->getId() == kPushButtons[i] && control == ctl(kPushButtons[i])) {
            count = i;
            leader = ctl(kNone);
            return 1;
        }
    return 0;
}

int PSPushCompPage::processNotificationEvent(PEvent& e) {
    int answer = PSPushCompBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    updateContourState();
    const int id = e.getCommandId();
    if (e.getNotifyCode() != BN_CLICKED || !setting(gPushCompType) || !isChecked(id)) return answer;
    for (int other : kPushButtons)
        if ((id == kNone || id == kLines || id == kDistance) && other != id) setChecked(other, false);
    if (id == kLines) showPushCompByLines();
    if (id == kDistance) showPushCompByDistance();
    if (id == kNone) disablePushCompValues();
    return answer;
}

int PSPushCompPage::notifyEvent(PEvent& e) {
    int answer = PSPushCompBase::notifyEvent(e);
    if (isBeingShown(e)) updateContourState();
    return answer;
}
