/*
 * Runs a page where three radio buttons decide which of two value rows can be edited. Settings are
 * bound by label and loaded into the rows; setupWindow then joins the rows to their controls and
 * applies the stored type. Later changes of type enable one caption-and-edit pair and disable the
 * other. The contour state shared through ContourPage can shut both pairs, using the restrict and
 * release hooks.
 */
#include "stitchpages/PSPushCompPage.h"

namespace {
const PageRow kPushRows[] = {
    {&gPushCompType},
    {&gPushCompByNumOfLines, 6101, 6105, RowBind::Edit},
    {&gPushCompByMillimeters, 6103, 6106, RowBind::Edit},
};
enum : int { kPSPushCompPageNone = 6104, kLines = 6100, kDistance = 6102 };
}  // namespace

// The type buttons are a group of their own: None 0, By lines 1, By distance 2.
PSPushCompPage::PSPushCompPage(PWindowObject* parent, int unused) : ContourPage<PSPushCompBase>(parent, unused) {
    keepRadioGroup({kPSPushCompPageNone, kLines, kDistance});
}

int PSPushCompPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kPushRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSPushCompPage::loadSettings(const PList<PSetting*>& list) {
    loadRadioGroup(list, setting(gPushCompType), &gPushCompType);
    loadRow(list, kPushRows[1]);
    loadRow(list, kPushRows[2]);
    if (contourSetting) loadCheckBox(list, contourSetting, &gIsContourStitch);
    updateContourState();
    // Until setupWindow has joined the rows and radio buttons to their settings there is nothing
    // to update, so a load before that only fills in the values.
    if (setupDone) updatePushCompControls();
}

int PSPushCompPage::setupWindow() {
    int r = PSPushCompBase::setupWindow();
    bindControl(kPushRows[1]);
    bindControl(kPushRows[2]);
    bindRadios(gPushCompType, {kPSPushCompPageNone, kLines, kDistance});
    if (contourSetting && contourSetting->getSelectedInd() == 1) {
        updatePushCompControls();
        // The update enables the pair of the chosen type, so the disabling has to come second. In
        // the other order a contour page would open with one pair editable.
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
        disable({kPSPushCompPageNone, kLines, kDistance});
        return;
    }
    // A type whose value setting is not bound falls back to None: choice 2 without
    // gPushCompByMillimeters selects choice 0, and both pairs stay disabled from the first step.
    const int choice = getRadioGroupChoice(ctl(kPSPushCompPageNone));
    if (choice == 1 && setting(gPushCompByNumOfLines))
        showPushCompByLines();
    else if (choice == 2 && setting(gPushCompByMillimeters))
        showPushCompByDistance();
    else if (choice == 1 || choice == 2)
        setRadioGroupChoice(ctl(kPSPushCompPageNone), 0);
}

bool PSPushCompPage::releaseAfterContour() {
    if (!setting(gPushCompType)) {
        disablePushCompValues();
        return false;
    }
    switch (choiceOf(gPushCompType)) {
    case 0: disablePushCompValues(); break;
    case 1: showPushCompByLines(); break;
    case 2: showPushCompByDistance(); break;
    }
    return true;
}

int PSPushCompPage::processNotificationEvent(PEvent& e) {
    int answer = PSPushCompBase::processNotificationEvent(e);
    // A WM_COMMAND from a menu or accelerator has no control handle in lParam, so only
    // notifications sent by controls go on.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    updateContourState();
    const int id = e.getCommandId();
    if (e.getNotifyCode() != BN_CLICKED || !setting(gPushCompType) || !isChecked(id)) return answer;
    if (id == kPSPushCompPageNone || id == kLines || id == kDistance) uncheckOthers(id);
    if (id == kLines) showPushCompByLines();
    if (id == kDistance) showPushCompByDistance();
    if (id == kPSPushCompPageNone) disablePushCompValues();
    return answer;
}
