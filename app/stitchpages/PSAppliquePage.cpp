/*
 * Binds the applique settings to the page's controls and keeps the controls of three passes (run,
 * tack down, border) enabled to match the choices made. One table joins labels to control ids,
 * another gives the order of binding. The rules form a chain: a pass switch sets its whole group,
 * then calls the stop and type rules, which narrow it. setupWindow runs the rules once, and
 * processNotificationEvent runs the matching one when a control changes. In style mode the include
 * rules take the place of the pass rules.
 */
#include "stitchpages/PSAppliquePage.h"

namespace {
// In the order the page joins them to their controls: run, tack down, border.
const PageRow kAppliqueRows[] = {
    {&gAppliqueRun, 5256, 0, RowBind::CheckBox, 5263},
    {&gLengthOfRunStc, 5265, 5250, RowBind::Edit},
    {&gAppliqueRunStopType, 1000, 5251, RowBind::ListCombo},
    {&gAppliqueRunOffset, 5269, 5266, RowBind::Edit},
    {&gAppliqueFrameOutDistance, 5280, 5281, RowBind::Edit},
    {&gNoTackDown, 5255, 0, RowBind::CheckBox, 5262},
    {&gAppliqueTackDownType, 1004, 1008, RowBind::ListCombo},
    {&gAppliqueTackDownStcLen, 5270, 5268, RowBind::Edit},
    {&gAppliqueTackDownOffset, 5275, 5271, RowBind::Edit},
    {&gTackDownInset, 5293, 1019, RowBind::Edit},
    {&gAppliqueTackDownWidth, 5292, 1017, RowBind::Edit},
    {&gAppliqueTackDownDensity, 5291, 5296, RowBind::Edit},
    {&gAppliqueTackDownRepeats, 5277, 5276, RowBind::Edit},
    {&gAppliqueTackDownStopType, 1003, 5252, RowBind::ListCombo},
    {&gTackDownECenterLengthPercentage, 5307, 5306, RowBind::Edit},
    {&gAppliqueTackDownFrameOutDistance, 5278, 1009, RowBind::Edit},
    {&gApplique, 5257, 0, RowBind::CheckBox, 5286},
    {&gAppliqueType, 1007, 1011, RowBind::ListCombo},
    {&gAppliqueStcLen, 5289, 5288, RowBind::Edit},
    {&gAppliquePattern, 1015, 1016, RowBind::ListCombo},
    {&gInsetPercentage, 5298, 1021, RowBind::Edit},
    {&gAppliqueOffset, 5302, 5301, RowBind::Edit},
    {&gNewSteilDensity, 5273, 5272, RowBind::Edit},
    {&gNewSteilWidth, 5279, 5274, RowBind::Edit},
    {&gAppliqueCornerType, 1002, 5284, RowBind::ListCombo},
    {&gAppliqueRepeats, 5283, 5282, RowBind::Edit},
    {&gAppliqueECenterLengthPercentage, 5308, 5309, RowBind::Edit},
};
// The order in which the page copies its labels from the sheet's list.
const PLabel* const kAppliqueBindOrder[] = {
    &gAppliqueRun,
    &gAppliqueRunStopType,
    &gAppliqueRunOffset,
    &gAppliqueFrameOutDistance,
    &gLengthOfRunStc,
    &gNoTackDown,
    &gAppliqueTackDownType,
    &gAppliqueTackDownStcLen,
    &gAppliqueTackDownStopType,
    &gAppliqueTackDownOffset,
    &gAppliqueTackDownFrameOutDistance,
    &gAppliqueTackDownRepeats,
    &gTackDownInset,
    &gAppliqueTackDownWidth,
    &gAppliqueTackDownDensity,
    &gTackDownECenterLengthPercentage,
    &gApplique,
    &gAppliqueType,
    &gAppliqueRepeats,
    &gInsetPercentage,
    &gAppliqueStcLen,
    &gAppliquePattern,
    &gAppliqueOffset,
    &gAppliqueCornerType,
    &gAppliqueECenterLengthPercentage,
    &gNewSteilDensity,
    &gNewSteilWidth,
};
// These ids repeat entries of kAppliqueRows, because the rules address controls by number while
// the table joins them to settings. An id changed in one place has to change in the other, and so
// do the bare numbers in the rules below.
enum : int {
    kRunSwitch = 5256,
    kRunInclude = 5263,
    kTackDownSwitch = 5255,
    kTackDownInclude = 5262,
    kBorderSwitch = 5257,
    kBorderInclude = 5286,
    kRunStop = 1000,
    kRunFrameOut = 5280,
    kTackDownStop = 1003,
    kTackDownFrameOut = 5278,
    kTackDownType = 1004,
    kBorderType = 1007,
};
// The stop choice that sews no frame-out.
constexpr int kStopWithoutFrameOut = 2;
}  // namespace

int PSAppliquePage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* label : kAppliqueBindOrder) found += bindLabel(list, *label) ? 1 : 0;
    // One label found is enough for 0; the answer is 1 only when the list holds none of them.
    return found ? 0 : 1;
}

void PSAppliquePage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kAppliqueRows) loadRow(list, r);
}

int PSAppliquePage::setupWindow() {
    int r = PSAppliqueBase::setupWindow();
    for (const PageRow& row : kAppliqueRows) bindControl(row);
    // The rules read the state of the controls, so they come after the binding. In style mode
    // drives turns the pass rules away, which leaves the include rules to set the first state.
    if (styleMode()) {
        updateRunInclude();
        updateTackDownInclude();
        updateBorderInclude();
    } else {
        updateRunPass();
        updateTackDownPass();
        updateBorderPass();
    }
    return r;
}

void PSAppliquePage::setControlsEnabled(std::initializer_list<int> controls, bool on) {
    // The lock wins over the switch: on a read-only sheet the combos are disabled too, and drives
    // then stops the rules that hang on them.
    enable(controls, on && !lockedOut());
}

bool PSAppliquePage::drives(int control, bool includeRule) const {
    PControl* c = ctl(control);
    if (!c || !c->getHWND() || !IsWindow(c->getHWND()) || !IsWindowEnabled(c->getHWND())) return false;
    return includeRule || !styleMode();
}

void PSAppliquePage::updateRunPass() {
    if (!drives(kRunSwitch)) return;
    setControlsEnabled({5265, kRunStop, 5269, kRunFrameOut}, isChecked(kRunSwitch));
    // Comes after the group is set, because it narrows it: with the switch on and stop choice 2,
    // 5280 is enabled above and disabled again here. With the switch off the stop combo is already
    // disabled, so the call returns without touching the distance.
    onRunStopChanged();
}

void PSAppliquePage::updateTackDownPass() {
    if (!drives(kTackDownSwitch)) return;
    // Enables more than one type leaves usable; the two rules called next take away what does not
    // apply. Neither of them names 5270 or 5277, so these follow the switch alone.
    setControlsEnabled({kTackDownType, 5270, kTackDownStop, kTackDownFrameOut, 5275, 5293, 5291, 5292, 5277, 5307},
                       isChecked(kTackDownSwitch));
    onTackDownTypeChanged();
    onTackDownStopChanged();
}

void PSAppliquePage::updateBorderPass() {
    if (!drives(kBorderSwitch)) return;
    // The border offset goes off with the switch like every border control;
    // with the switch on, the type alone decides it.
    setControlsEnabled({kBorderType, 5289, 1015, 5298, 5302, 5273, 5279, 5283, 1002, 5308}, isChecked(kBorderSwitch));
    onBorderTypeChanged();
}

void PSAppliquePage::updateRunInclude() {
    // Passing true lets the rule run in style mode, where drives refuses the others. The include
    // box itself must still be present and enabled.
    if (drives(kRunInclude, true)) followInclude(kRunSwitch, kRunInclude);
}
void PSAppliquePage::updateTackDownInclude() {
    if (drives(kTackDownInclude, true)) followInclude(kTackDownSwitch, kTackDownInclude);
}
void PSAppliquePage::updateBorderInclude() {
    if (drives(kBorderInclude, true)) followInclude(kBorderSwitch, kBorderInclude);
}

void PSAppliquePage::onStopChanged(const PLabel& stop, int combo, const PLabel& frameOut, int frameOutEdit) {
    if (!drives(combo) || !setting(stop)) return;
    // The setting takes the combo's text first, because the choice tested below is read from the
    // setting and not from the combo.
    takeComboText(stop, combo);
    PSetting* distance = setting(frameOut);
    if (!distance) return;
    const bool noFrameOut = choiceOf(stop) == kStopWithoutFrameOut;
    // The earlier distance is not kept: going from choice 2 to another choice enables the edit
    // again with the distance still zero.
    if (noFrameOut) distance->setString("0.0");
    setControlsEnabled({frameOutEdit}, !noFrameOut);
    // The edit shows the distance as it now stands.
    PList<PSetting*> only;
    only.add(distance);
    loadSettings(only);
}

void PSAppliquePage::onRunStopChanged() {
    onStopChanged(gAppliqueRunStopType, kRunStop, gAppliqueFrameOutDistance, kRunFrameOut);
}

void PSAppliquePage::onTackDownStopChanged() {
    onStopChanged(gAppliqueTackDownStopType, kTackDownStop, gAppliqueTackDownFrameOutDistance, kTackDownFrameOut);
}

void PSAppliquePage::onTackDownTypeChanged() {
    if (!drives(kTackDownType) || !setting(gAppliqueTackDownType)) return;
    takeComboText(gAppliqueTackDownType, kTackDownType);
    // Type 0 leaves the offset 5275 usable and turns inset, density and width off. Type 1 does the
    // reverse, and type 2 is like type 1 with 5307 added.
    const int t = choiceOf(gAppliqueTackDownType);
    setControlsEnabled({5293, 5291, 5292}, t != 0);
    setControlsEnabled({5275}, t == 0);
    setControlsEnabled({5307}, t == 2);
}

void PSAppliquePage::onBorderTypeChanged() {
    if (!drives(kBorderType) || !setting(gAppliqueType)) return;
    takeComboText(gAppliqueType, kBorderType);
    // Type 0 allows density, width and corner type; type 1 allows density, width and 5308; type 2
    // allows pattern and offset instead. Each call sets these controls both ways, so the previous
    // type need not be known.
    const int t = choiceOf(gAppliqueType);
    setControlsEnabled({1015, 5302}, t == 2);
    setControlsEnabled({5273, 5279}, t != 2);
    setControlsEnabled({1002}, t == 0);
    setControlsEnabled({5298}, true);
    setControlsEnabled({5308}, t == 1);
}

int PSAppliquePage::processNotificationEvent(PEvent& e) {
    int answer = PSAppliqueBase::processNotificationEvent(e);
    // A control's notification carries its window handle in lParam. Menu and accelerator commands
    // carry zero there and get the base's handling alone.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == BN_CLICKED) {
        switch (id) {
        case kRunSwitch: updateRunPass(); break;
        case kTackDownSwitch: updateTackDownPass(); break;
        case kBorderSwitch: updateBorderPass(); break;
        case kRunInclude: updateRunInclude(); break;
        case kTackDownInclude: updateTackDownInclude(); break;
        case kBorderInclude: updateBorderInclude(); break;
        default: break;
        }
    } else if (e.getNotifyCode() == CBN_SELCHANGE) {
        switch (id) {
        case kRunStop: onRunStopChanged(); break;
        case kTackDownStop: onTackDownStopChanged(); break;
        case kTackDownType: onTackDownTypeChanged(); break;
        case kBorderType: onBorderTypeChanged(); break;
        default: break;
        }
    }
    return answer;
}
