/*
 * Shows the pull compensation values and opens one family of them at a time: percentage, absolute
 * or advanced. The type buttons choose the family; a list without a type setting gets the
 * percentage controls alone. updatePullCompControls starts with the values disabled and opens what
 * the choice permits, through show methods that button clicks and the release after contour use as
 * well. At setup, a contour setting with choice 1 disables the whole set.
 */
#include "stitchpages/PSPullCompPage.h"

namespace {
const PageRow kPullRows[] = {
    {&gPullCompType},
    {&gPercentagePullComp, 6001, 6012, RowBind::Edit},
    {&gPercentagePullCompMax, 6018, 6017, RowBind::Edit},
    {&gAbsolutePullcomp, 6003, 6013, RowBind::Edit},
    {&gAdvancePullCompX, 6005, 6009, RowBind::Edit},
    {&gAdvancePullCompY, 6006, 6010, RowBind::Edit},
    {&gAdvancePullCompAngle, 6007, 6011, RowBind::Edit},
    {&gIsPullCompSideA, 6020, 6019, RowBind::CheckBox, 6021},
    {&gIsPullCompSideB, 6023, 6022, RowBind::CheckBox, 6024},
};
enum : int {
    kPSPullCompPageNone = 6016,
    kPSPullCompPagePercentage = 6000,
    kPSPullCompPageAbsolute = 6002,
    kAdvanced = 6004
};
// Id lists for use inside braces: each pairs edits or checks with their captions, and SIDES adds
// the include boxes. The angle ids 6007 and 6011 are in none of them.
#define PERCENT 6001, 6012, 6018, 6017
#define ABSOLUTE 6003, 6013
#define ADVANCED 6005, 6009, 6006, 6010
#define SIDES 6019, 6020, 6021, 6022, 6023, 6024
}  // namespace

// The type buttons are a group of their own: None 0, Percentage 1, Absolute 2, Advanced 3.
PSPullCompPage::PSPullCompPage(PWindowObject* parent, int unused) : ContourPage<PSPullCompBase>(parent, unused) {
    keepRadioGroup({kPSPullCompPageNone, kPSPullCompPagePercentage, kPSPullCompPageAbsolute, kAdvanced});
}

int PSPullCompPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kPullRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSPullCompPage::loadSettings(const PList<PSetting*>& list) {
    // Loaded first, because updatePullCompControls at the end reads the choice from these buttons.
    loadRadioGroup(list, setting(gPullCompType), &gPullCompType);
    for (const PageRow& r : kPullRows)
        if (r.bind == RowBind::Edit) loadRow(list, r);
    if (contourSetting) loadCheckBox(list, contourSetting, &gIsContourStitch);
    // Rows 7 and 8, counted from 0, are the side A and side B checks. Inserting a row before them
    // means changing both indices.
    loadRow(list, kPullRows[7]);
    loadRow(list, kPullRows[8]);
    updateContourState();
    if (setupDone) updatePullCompControls();
}

int PSPullCompPage::setupWindow() {
    int r = PSPullCompBase::setupWindow();
    // The angle has a row, so it is looked up and loaded, but no control is bound to it and its
    // controls are hidden below.
    for (const PageRow& row : kPullRows)
        if (row.label != &gAdvancePullCompAngle) bindControl(row);
    bindRadios(gPullCompType, {kPSPullCompPageNone, kPSPullCompPagePercentage, kPSPullCompPageAbsolute, kAdvanced});
    hide({6007, 6011});
    if (contourSetting) {
        // With contour on, the family rule runs first, because it may enable edits that
        // disableForContour must close again. With contour off, enableAfterContour opens every
        // family and updatePullCompControls then narrows them to the chosen one, so the order is
        // reversed.
        if (contourSetting->getSelectedInd() == 1) {
            updatePullCompControls();
            disableForContour();
            contourApplied = 1;
        } else {
            enableAfterContour();
            contourApplied = 0;
            updatePullCompControls();
        }
    } else {
        updatePullCompControls();
    }
    setupDone = 1;
    return r;
}

void PSPullCompPage::disablePullCompValues() { disable({PERCENT, ABSOLUTE, ADVANCED, 6011, 6007, SIDES}); }

void PSPullCompPage::sideStep() {
    // Without both side settings the side controls keep the state they had. In style mode each
    // check follows its include box; otherwise both are enabled.
    if (!setting(gIsPullCompSideA) || !setting(gIsPullCompSideB)) return;
    enable({6019, 6021, 6022, 6024});
    if (styleMode()) {
        followInclude(6020, 6021);
        followInclude(6023, 6024);
    } else {
        enable({6020, 6023});
    }
}

void PSPullCompPage::showPercentagePullComp() {
    if (lockedOut()) return;
    enable({PERCENT});
    sideStep();
    disable({ABSOLUTE, ADVANCED});
}

void PSPullCompPage::showAbsolutePullComp() {
    if (lockedOut()) return;
    enable({ABSOLUTE});
    sideStep();
    disable({PERCENT, ADVANCED});
}

void PSPullCompPage::showAdvancedPullComp() {
    if (lockedOut()) return;
    enable({ADVANCED});
    sideStep();
    disable({PERCENT, ABSOLUTE});
}

void PSPullCompPage::updatePullCompControls() {
    disablePullCompValues();
    const bool percent = setting(gPercentagePullComp) && setting(gPercentagePullCompMax);
    const bool absolute = setting(gAbsolutePullcomp) != nullptr;
    const bool advanced = setting(gAdvancePullCompX) && setting(gAdvancePullCompY);
    if (setting(gPullCompType)) {
        if (!percent) hide({kPSPullCompPagePercentage});
        if (!absolute) hide({kPSPullCompPageAbsolute});
        if (!advanced) hide({kAdvanced});
        if (lockedOut()) {
            disable({kPSPullCompPageNone, kPSPullCompPagePercentage, kPSPullCompPageAbsolute, kAdvanced});
            return;
        }
        // The buttons, not the setting, give the choice. Choice 2 without an absolute setting, for
        // example, falls back to None, whose values are already disabled by the first call above.
        const int choice = getRadioGroupChoice(ctl(kPSPullCompPageNone));
        if (choice == 1 && setting(gPercentagePullComp))
            showPercentagePullComp();
        else if (choice == 2 && absolute)
            showAbsolutePullComp();
        else if (choice == 3 && advanced)
            showAdvancedPullComp();
        else if (choice >= 1)
            setRadioGroupChoice(ctl(kPSPullCompPageNone), 0);
        return;
    }
    // Without a type setting there is nothing to choose, so the percentage button stays visible
    // but disabled beside its edits.
    hide({kPSPullCompPageNone, kPSPullCompPageAbsolute, kAdvanced});
    show({kPSPullCompPagePercentage});
    disable({kPSPullCompPagePercentage});
    if (percent && !lockedOut()) enable({PERCENT});
    if (!lockedOut()) sideStep();
    hide({ABSOLUTE, kAdvanced, ADVANCED});
}

void PSPullCompPage::disableForContour() {
    disable({PERCENT, ABSOLUTE, ADVANCED, SIDES, kPSPullCompPageNone, kPSPullCompPagePercentage,
             kPSPullCompPageAbsolute, kAdvanced, 6008});
}

void PSPullCompPage::enableAfterContour() {
    if (lockedOut()) return;
    enable({PERCENT, ABSOLUTE, ADVANCED, SIDES, kPSPullCompPageNone, kPSPullCompPagePercentage, kPSPullCompPageAbsolute,
            kAdvanced, 6008});
    if (styleMode()) {
        followInclude(6020, 6021);
        followInclude(6023, 6024);
    }
}

// Reopens the controls once contour no longer holds them. The result is false when there is no
// type setting and only the percentage family was opened, and true otherwise. The switch must come
// after enableAfterContour, which opens all families at once.
bool PSPullCompPage::releaseAfterContour() {
    if (!setting(gPullCompType)) {
        showPercentagePullComp();
        return false;
    }
    enableAfterContour();
    switch (choiceOf(gPullCompType)) {
    case 0: disablePullCompValues(); break;
    case 1: showPercentagePullComp(); break;
    case 2: showAbsolutePullComp(); break;
    case 3: showAdvancedPullComp(); break;
    }
    return true;
}

int PSPullCompPage::processNotificationEvent(PEvent& e) {
    int answer = PSPullCompBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    // Placed before the click test, so the contour state is also brought up to date on
    // notifications other than clicks.
    updateContourState();
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    const int id = e.getCommandId();
    if (setting(gPullCompType) && isChecked(id)) {
        if (id == kPSPullCompPagePercentage) showPercentagePullComp();
        if (id == kPSPullCompPageAbsolute) showAbsolutePullComp();
        if (id == kAdvanced) showAdvancedPullComp();
        if (id == kPSPullCompPageNone) disablePullCompValues();
    }
    if (id == 6021) followInclude(6020, 6021);
    if (id == 6024) followInclude(6023, 6024);
    return answer;
}
