/*
 * Runs the complex fill page, where pattern, pattern type and connection end decide which other
 * controls are usable. Settings are bound from a list, loaded with the pattern first, and wired to
 * controls in setupWindow, which then applies the rules in turn. Pattern type and pattern both
 * govern the repeat satin controls, so the one applied last decides their state. The pattern also
 * supplies a stitch length while the override is unchecked. Pattern type and connection end are
 * passed on as flags to the fill effects page, and the stretch rows follow the connection end and
 * their own radio group.
 */
#include "stitchpages/PSFillPage.h"
#include "stitchpages/PSFillEffectsPage.h"
#include "stitchpages/PatternRules.h"

namespace {
// Where a row has a fifth value, it is the include box for that check box, such as 4662 for 4663.
// Loading and set-up name their rows by label, so a new row must be added to their lists as well.
const PageRow kFillRows[] = {
    {&gFillPattern, 4651, 4650, RowBind::ListCombo},
    {&gCarveTilePattern},
    {&gFillDensity, 4653, 4652, RowBind::Edit},
    {&gFillConnectionEnd, 4659, 4658, RowBind::ListCombo},
    {&gCustomConnectionEnd, 4711, 4712, RowBind::ConnEnd},
    {&gFillChiselDistance, 4657, 4656, RowBind::Edit},
    {&gFillPatternType, 4661, 4660, RowBind::ListCombo},
    {&gComplexRepeatSatin, 4800, 4804, RowBind::ListCombo},
    {&gComplexRepeatBothSides, 4802, 4806, RowBind::CheckBox, 4801},
    {&gComplexRepeatSatinNeedleAdjust, 4803, 4805, RowBind::Edit},
    {&gIsStitchLengthOverridden, 4663, 4664, RowBind::CheckBox, 4662},
    {&gOverriddenStitchLength, 4665, 4666, RowBind::Edit},
    {&gFillRandomRange, 4668, 4667, RowBind::Edit},
    {&gFillIsRelativeGrid, 4670, 4669, RowBind::CheckBox, 4671},
    {&gFillStitchAngle, 4678, 4677, RowBind::Edit},
    {&gCustomConnectionEndStretchType},
    {&gCustomConnectionEndXStretch, 4721, 4717, RowBind::Edit},
    {&gCustomConnectionEndYStretch, 4722, 4718, RowBind::Edit},
    {&gCustomConnectionEndXStretchPercent, 4723, 4719, RowBind::Edit},
    {&gCustomConnectionEndYStretchPercent, 4724, 4720, RowBind::Edit},
    {&gCustomConnectionEndChordGap, 4725, 4726, RowBind::Edit},
};
// An unknown label falls back to the pattern row, so callers must pass labels that are in the
// table.
const PageRow& pSFillPageRowOf(const PLabel& label) {
    for (const PageRow& r : kFillRows)
        if (r.label == &label) return r;
    return kFillRows[0];
}
enum : int {
    kFillPatternCombo = 4651,
    kPSFillPageConnectionEnd = 4659,
    kPSFillPagePatternType = 4661,
    kFillOverrideInclude = 4662,
    kFillOverride = 4663,
    kPSFillPageNone = 4714,
    kPSFillPageAbsolute = 4715,
    kPSFillPagePercentage = 4716,
};
#define PSFILLPAGE_REPEAT_SATIN 4804, 4800, 4805, 4803, 4806, 4801, 4802
#define PSFILLPAGE_RELATIVE_GRID 4669, 4670, 4671
#define OVERRIDE 4664, 4662, 4663
#define ABSOLUTE_ROW 4717, 4721, 4718, 4722
#define PERCENT_ROW 4719, 4723, 4720, 4724
}  // namespace

// The stretch buttons are a group of their own: None 0, Percentage 1, Absolute 2.
PSFillPage::PSFillPage(PWindowObject* parent, int unused) : TablePage<PSFillBase>(parent, unused) {
    keepRadioGroup({kPSFillPageNone, kPSFillPagePercentage, kPSFillPageAbsolute});
}

int PSFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    // The carve tile pattern is bound like the others but not counted: a list holding only that
    // label still gives 1.
    for (const PageRow& r : kFillRows)
        if (bindLabel(list, *r.label) && r.label != &gCarveTilePattern) ++found;
    return found ? 0 : 1;
}

void PSFillPage::loadSettings(const PList<PSetting*>& list) {
    loadRow(list, pSFillPageRowOf(gFillPattern));
    onPatternChanged();
    for (const PLabel* l :
         LabelList{&gFillDensity, &gFillConnectionEnd, &gCustomConnectionEnd, &gFillChiselDistance, &gFillPatternType,
                   &gComplexRepeatSatin, &gComplexRepeatBothSides, &gComplexRepeatSatinNeedleAdjust})
        loadRow(list, pSFillPageRowOf(*l));
    onPatternTypeChanged();
    for (const PLabel* l : LabelList{&gIsStitchLengthOverridden, &gOverriddenStitchLength, &gFillRandomRange,
                                     &gFillIsRelativeGrid, &gFillStitchAngle})
        loadRow(list, pSFillPageRowOf(*l));
    loadRadioGroup(list, setting(gCustomConnectionEndStretchType), &gCustomConnectionEndStretchType);
    for (const PLabel* l :
         LabelList{&gCustomConnectionEndXStretch, &gCustomConnectionEndYStretch, &gCustomConnectionEndXStretchPercent,
                   &gCustomConnectionEndYStretchPercent, &gCustomConnectionEndChordGap})
        loadRow(list, pSFillPageRowOf(*l));
    // The stretch rule reads the radio buttons, so before set-up it is left to setupWindow.
    if (setUpDone) updateStretchControls();
}

int PSFillPage::setupWindow() {
    int r = PSFillBase::setupWindow();
    for (const PLabel* l :
         LabelList{&gFillPattern, &gFillDensity, &gFillConnectionEnd, &gCustomConnectionEnd, &gFillChiselDistance,
                   &gFillPatternType, &gComplexRepeatSatin, &gComplexRepeatBothSides, &gComplexRepeatSatinNeedleAdjust})
        bindControl(pSFillPageRowOf(*l));
    if (!setting(gCustomConnectionEnd)) hide({4713});
    for (const PLabel* l : LabelList{&gIsStitchLengthOverridden, &gOverriddenStitchLength, &gFillRandomRange,
                                     &gFillIsRelativeGrid, &gFillStitchAngle})
        bindControl(pSFillPageRowOf(*l));
    // In style mode a check box follows its include box, so both pairs are brought in line once
    // their rows are bound.
    if (styleMode()) {
        followInclude(4670, 4671);
        followInclude(kFillOverride, kFillOverrideInclude);
    }
    // The pattern rule runs second and so has the last word on repeat satin. Pattern type 0 with
    // special pattern 2 first enables those controls, then disables them outside style mode.
    onPatternTypeChanged();
    onPatternChanged();
    // A selected pattern sets the length only while the override is off; otherwise the user's own
    // length would be overwritten.
    if (comboIndex(kFillPatternCombo) >= 0 && !isChecked(kFillOverride)) applyPatternStitchLength();
    updateStitchLengthEdit();
    onConnectionEndChanged();
    for (const PLabel* l :
         LabelList{&gCustomConnectionEndXStretch, &gCustomConnectionEndYStretch, &gCustomConnectionEndXStretchPercent,
                   &gCustomConnectionEndYStretchPercent, &gCustomConnectionEndChordGap})
        bindControl(pSFillPageRowOf(*l));
    // The list order gives the choices 0, 1 and 2. It differs from the id order, since Absolute is
    // 4715 and Percentage 4716.
    bindRadios(gCustomConnectionEndStretchType, {kPSFillPageNone, kPSFillPagePercentage, kPSFillPageAbsolute});
    // The stretch rows belong to a custom connection end: another end leaves
    // them as the connection-end rule left them (disabled).
    if (!setting(gFillConnectionEnd) || choiceOf(gFillConnectionEnd) == 4) updateStretchControls();
    setUpDone = 1;
    return r;
}

void PSFillPage::enableRelativeGrid() {
    if (lockedOut()) return;
    enable({4669, 4671});
    // In style mode the include box 4671 decides about 4670, so the box is not simply enabled.
    if (styleMode())
        followInclude(4670, 4671);
    else
        enable({4670});
}

// Type 0 allows relative grid, angle and repeat satin; type 3 disables all three. Type 2 disables
// the grid and leaves repeat satin alone, while type 1 and types from 5 up keep the grid but lose
// repeat satin outside style mode.
void PSFillPage::onPatternTypeChanged() {
    if (!setting(gFillPatternType)) return;
    takeComboText(gFillPatternType, kPSFillPagePatternType);
    const int t = choiceOf(gFillPatternType);
    // Type 4 leaves the controls, and the flag held by the effects page, as they were.
    if (t == 4) return;
    if (fillEffectsPage) fillEffectsPage->setPatternTypeZero(t == 0);
    if (t == 0) {
        enableRelativeGrid();
        if (!lockedOut()) enable({4678});
        enable({PSFILLPAGE_REPEAT_SATIN});
    } else if (t == 2) {
        disable({PSFILLPAGE_RELATIVE_GRID});
        if (!lockedOut()) enable({4678});
    } else if (t == 3) {
        disable({PSFILLPAGE_RELATIVE_GRID, 4678, PSFILLPAGE_REPEAT_SATIN});
    } else if (t == 1 || t >= 5) {
        enableRelativeGrid();
        if (!lockedOut()) enable({4678});
        if (!styleMode()) disable({PSFILLPAGE_REPEAT_SATIN});
    }
}

void PSFillPage::overrideEnding() {
    enable({4664});
    if (styleMode()) {
        enable({kFillOverrideInclude});
        followInclude(kFillOverride, kFillOverrideInclude);
    } else {
        enable({kFillOverride});
    }
}

// Outside style mode the outcome is one of three: special pattern 2 opens the random range and the
// override but closes repeat satin; an ordinary pattern with type 0 does the opposite; the rest
// keep only the override. In style mode this method disables nothing.
void PSFillPage::onPatternChanged() {
    if (!setting(gFillPattern)) return;
    // The choice below depends on the pattern type too, so its combo is read again first.
    takeComboText(gFillPatternType, kPSFillPagePatternType);
    const int special = specialPatternOf(comboText(kFillPatternCombo));
    const int type = choiceOf(gFillPatternType);
    const bool segment = !styleMode();
    if (special == 2 && !lockedOut()) {
        if (segment) {
            enable({4667, 4668});
            disable({PSFILLPAGE_REPEAT_SATIN});
        }
        overrideEnding();
        return;
    }
    if (type == 0 && special == 0) {
        if (segment) disable({4667});
        enable({PSFILLPAGE_REPEAT_SATIN});
        if (segment) disable({4668, 4665, 4666, OVERRIDE});
        return;
    }
    // Special name 1 with pattern type 0 takes the common ending too.
    if (segment) disable({4667, 4668, PSFILLPAGE_REPEAT_SATIN});
    overrideEnding();
}

// Does nothing when there is no length setting or the pattern yields no length text, so the
// previous length stays.
void PSFillPage::applyPatternStitchLength() {
    PSetting* length = setting(gOverriddenStitchLength);
    PString text;
    if (!length || !patternStitchLengthText(comboText(kFillPatternCombo), text)) return;
    length->setString(text);
    // The edit shows the text as the setting returns it, keeping the two in step.
    if (PControl* edit = ctl(4665)) edit->setText(length->getString());
}

void PSFillPage::updateStitchLengthEdit() { enable({4665, 4666}, isChecked(kFillOverride) && !lockedOut()); }

void PSFillPage::onConnectionEndChanged() {
    if (!setting(gFillConnectionEnd)) return;
    const int index = choiceOf(gFillConnectionEnd);
    // The effects page needs this flag for its return stitches; it is passed on for any index, so
    // leaving end 5 clears it.
    if (fillEffectsPage) fillEffectsPage->setConnectionEndFive(index == 5);
    if (index == 4) {
        enable(
            {4711, 4712, 4713, ABSOLUTE_ROW, 4726, 4725, kPSFillPageNone, kPSFillPageAbsolute, kPSFillPagePercentage});
        // The absolute row was enabled just above whatever the radio choice; this call leaves on
        // only the row that matches it.
        updateStretchControls();
    } else {
        disable({4711, 4712, 4713, ABSOLUTE_ROW, 4726, 4725, kPSFillPageNone, kPSFillPageAbsolute,
                 kPSFillPagePercentage, PERCENT_ROW});
    }
}

void PSFillPage::disableStretchEdits() { disable({ABSOLUTE_ROW, PERCENT_ROW}); }

// Both rows are switched off first, so that None, a locked-out page or an unusable choice ends
// with neither enabled.
void PSFillPage::updateStretchControls() {
    disableStretchEdits();
    if (lockedOut()) {
        disable({kPSFillPageNone, kPSFillPageAbsolute, kPSFillPagePercentage});
        return;
    }
    // Percentage needs 4723 and 4724, Absolute 4721 and 4722. With choice 1 and 4724 absent, the
    // group is set back to None and both rows stay off.
    const int choice = getRadioGroupChoice(ctl(kPSFillPageNone));
    if (choice == 1 && has(4723) && has(4724))
        enablePercentStretch();
    else if (choice == 2 && has(4721) && has(4722))
        enableAbsoluteStretch();
    else if (choice == 1 || choice == 2)
        setRadioGroupChoice(ctl(kPSFillPageNone), 0);
}

void PSFillPage::enablePercentStretch() {
    if (lockedOut()) return;
    enable({PERCENT_ROW});
    disable({ABSOLUTE_ROW});
}

void PSFillPage::enableAbsoluteStretch() {
    if (lockedOut()) return;
    enable({ABSOLUTE_ROW});
    disable({PERCENT_ROW});
}

int PSFillPage::processNotificationEvent(PEvent& e) {
    int answer = PSFillBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    const int code = e.getNotifyCode();
    if (code == CBN_SELCHANGE) {
        if (id == kPSFillPagePatternType) onPatternTypeChanged();
        if (id == kPSFillPageConnectionEnd) onConnectionEndChanged();
        if (id == kFillPatternCombo) {
            // A new pattern brings its own stitch length and ends any override.
            onPatternChanged();
            if (comboIndex(kFillPatternCombo) >= 0) applyPatternStitchLength();
            // Must come before updateStitchLengthEdit, which reads this box to decide whether the
            // length can be edited.
            setChecked(kFillOverride, false);
            // A mixed override setting is left untouched; only the box is cleared.
            if (PSetting* o = setting(gIsStitchLengthOverridden); o && !isMixed(o)) o->setSelectedInd(0);
            updateStitchLengthEdit();
        }
        return answer;
    }
    if (code != BN_CLICKED) return answer;
    switch (id) {
    case 4671: followInclude(4670, 4671); break;
    case 4801: followInclude(4802, 4801); break;
    case kFillOverrideInclude:
        followInclude(kFillOverride, kFillOverrideInclude);
        updateStitchLengthEdit();
        break;
    case kFillOverride:
        // Unchecking the override brings back the selected pattern's length before the edit is
        // disabled.
        if (comboIndex(kFillPatternCombo) >= 0 && !isChecked(kFillOverride)) applyPatternStitchLength();
        updateStitchLengthEdit();
        break;
    case kPSFillPageNone:
    case kPSFillPageAbsolute:
    case kPSFillPagePercentage:
        // Only the button that is now checked may clear the others and switch the stretch rows.
        if (!setting(gCustomConnectionEndStretchType) || !isChecked(id)) break;
        uncheckOthers(id);
        if (id == kPSFillPagePercentage) enablePercentStretch();
        if (id == kPSFillPageAbsolute) enableAbsoluteStretch();
        if (id == kPSFillPageNone) disableStretchEdits();
        break;
    }
    return answer;
}
