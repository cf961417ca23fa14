/*
 * Drives a page of settings rows whose availability depends on one another. The rows come from one
 * table, which binding, loading and window setup all use. On top of it sit separate rules for the
 * quality type, the critical zone, the branch trim and the branch locks, each reading a setting or
 * check box and enabling the rows that depend on it. The same rules run after a load, at setup and
 * on user input, while the contour state adds its own restriction over the overlap lines and the
 * critical zone.
 */
#include "stitchpages/PSQCPage.h"

namespace {
const PageRow kQCRows[] = {
    {&gFillQualityControlType, 5001, 5000, RowBind::ListCombo},
    {&gFillQCMin, 5003, 5002, RowBind::Edit},
    {&gFillQCMax, 5005, 5004, RowBind::Edit},
    {&gFillQCPercentageMoveIn, 5007, 5006, RowBind::Edit},
    {&gFillQCMaxMoveIn, 5009, 5008, RowBind::Edit},
    {&gFillQCAbsMoveIn, 5011, 5010, RowBind::Edit},
    {&gFillOverlapLines, 5013, 5012, RowBind::Edit},
    {&gFillQC2Way, 5015, 5016, RowBind::CheckBox, 5014},
    {&gQCIsCriticalZone, 5018, 5019, RowBind::CheckBox, 5017},
    {&gQCCriticalZoneDistance, 5020, 5021, RowBind::Edit},
    {&gRegionRunStitchLength, 5023, 5022, RowBind::Edit},
    {&gRegionRunMinChordGapDist, 5025, 5024, RowBind::Edit},
    {&gAutomaticOverlap, 5026, 5028, RowBind::CheckBox, 5027},
    {&gOverlapDistance, 5029, 5030, RowBind::Edit},
    {&gClipMyStitches, 5031, 5033, RowBind::CheckBox, 5032},
    {&gClipStitchesBelow, 5034, 5035, RowBind::CheckBox, 5036},
    {&gRemandOverlapDis, 5038, 5037, RowBind::Edit},
    {&gBranchTrimThreshold, 5050, 5054, RowBind::Edit},
    {&gBranchTrimType, 5056, 5055, RowBind::ListCombo},
    {&gBranchLocks, 5051, 5057, RowBind::ListCombo},
    {&gBranchLockStitchType, 5052, 5058, RowBind::ListCombo},
    {&gBranchLockStitchLength, 5053, 5059, RowBind::Edit},
};
// Finds a row by the address of its label, not by its text. A label missing from the table yields
// the first row, the quality type, so callers must pass only labels listed above.
const PageRow& pSQCPageRowOf(const PLabel& label) {
    for (const PageRow& r : kQCRows)
        if (r.label == &label) return r;
    return kQCRows[0];
}
enum : int { kPSQCPageType = 5001, kCritical = 5018, kCriticalInclude = 5017, kTrimType = 5056, kLocks = 5051 };
// Restricting and releasing share this one list, so whatever contour stitching disables is also
// what gets enabled again.
#define CONTOUR_RESTRICTED 5013, 5012, 5018, 5017, 5019, 5020, 5021
}  // namespace

int PSQCPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kQCRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSQCPage::loadSettings(const PList<PSetting*>& list) {
    loadRow(list, pSQCPageRowOf(gFillQualityControlType));
    // The combo has to be loaded first, because with true the rule takes the type from the combo's
    // text before it picks the rows to enable.
    typeRule(true);
    for (const PLabel* l :
         LabelList{&gFillQCMin, &gFillQCMax, &gFillQCPercentageMoveIn, &gFillQCMaxMoveIn, &gFillQCAbsMoveIn,
                   &gFillOverlapLines, &gFillQC2Way, &gQCIsCriticalZone, &gAutomaticOverlap, &gOverlapDistance})
        loadRow(list, pSQCPageRowOf(*l));
    // This reads the check box itself, so it must come after the loop that loads
    // gQCIsCriticalZone.
    criticalZoneRule();
    loadRow(list, pSQCPageRowOf(gQCCriticalZoneDistance));
    updateContourState();
    for (const PLabel* l : LabelList{&gRegionRunStitchLength, &gRegionRunMinChordGapDist, &gClipMyStitches,
                                     &gClipStitchesBelow, &gRemandOverlapDis, &gBranchTrimThreshold, &gBranchTrimType,
                                     &gBranchLocks, &gBranchLockStitchType, &gBranchLockStitchLength})
        loadRow(list, pSQCPageRowOf(*l));
    trimRule(false);
    locksRule(false);
}

int PSQCPage::setupWindow() {
    int r = PSQCBase::setupWindow();
    for (const PageRow& row : kQCRows) bindControl(row);
    // 5039 belongs to three rows together and is hidden only when none of them is bound; 5049
    // below does the same for the five branch rows.
    if (!setting(gClipMyStitches) && !setting(gClipStitchesBelow) && !setting(gRemandOverlapDis)) hide({5039});
    if (!setting(gBranchTrimThreshold) && !setting(gBranchTrimType) && !setting(gBranchLocks) &&
        !setting(gBranchLockStitchType) && !setting(gBranchLockStitchLength))
        hide({5049});
    typeRule(false);
    // The zone counts as present only with both its switch and its distance. With a contour
    // setting the contour choice decides the zone's state; without one, the zone's own stored
    // choice decides whether 5020 and 5021 are enabled. With a contour setting but no complete
    // zone, neither branch changes anything.
    const bool zone = setting(gQCIsCriticalZone) && setting(gQCCriticalZoneDistance);
    if (contourSetting && zone) {
        if (contourSetting->getSelectedInd() == 1) {
            restrictForContour();
            contourApplied = 1;
        } else {
            release();
            contourApplied = 0;
            followCriticalInclude();
        }
    } else if (!contourSetting) {
        if (!zone)
            hide({kCriticalInclude});
        else
            enable({5020, 5021}, choiceOf(gQCIsCriticalZone) == 1 && !lockedOut());
    }
    trimRule(false);
    locksRule(false);
    return r;
}

void PSQCPage::typeRule(bool selection) {
    // Everything the type governs is disabled first, so each early return below, for an unbound
    // type, a rejected text or a locked page, leaves these rows disabled.
    disable({5005, 5004, 5007, 5006, 5009, 5008, 5011, 5010, 5015, 5014});
    if (!setting(gFillQualityControlType)) return;
    if (selection && takeComboText(gFillQualityControlType, kPSQCPageType) != 0) return;
    if (lockedOut()) return;
    const int q = choiceOf(gFillQualityControlType);
    bool split = false;
    // Types 1 to 4 use the maximum, 5005. Type 3 adds 5007 and 5009, type 4 adds 5011, and both
    // add the two-way box 5015. Type 2 therefore enables the maximum alone, and type 0 enables
    // nothing.
    if (q >= 1 && q <= 4) enable({5005, 5004});
    if (q == 3) enable({5007, 5006, 5009, 5008});
    if (q == 4) enable({5011, 5010});
    split = q == 3 || q == 4;
    if (!split) return;
    // In style mode the include box 5014 decides whether 5015 is available; otherwise 5015 is
    // enabled directly.
    if (styleMode()) {
        enable({5014});
        followInclude(5015, 5014);
    } else {
        enable({5015});
    }
}

void PSQCPage::criticalZoneRule() {
    if (!has(kCritical) || !setting(gQCIsCriticalZone)) return;
    enable({5020, 5021}, isChecked(kCritical) && !lockedOut());
}

void PSQCPage::restrictForContour() { disable({CONTOUR_RESTRICTED}); }

void PSQCPage::release() {
    if (lockedOut()) return;
    enable({CONTOUR_RESTRICTED});
    // The list above enables the distance row whatever the critical zone box says, so this step
    // must follow to disable it again when the box is unchecked.
    criticalZoneRule();
}

bool PSQCPage::releaseAfterContour() {
    release();
    // Has to run after release, which enables the critical zone box; in style mode an unchecked
    // include box takes that back.
    followCriticalInclude();
    return true;
}

// In style mode the critical zone box follows its include box.
void PSQCPage::followCriticalInclude() {
    if (!styleMode() || !has(kCriticalInclude)) return;
    if (isChecked(kCriticalInclude)) {
        enable({kCritical});
        criticalZoneRule();
    } else {
        disable({kCritical});
    }
}

void PSQCPage::trimRule(bool selection) {
    if (!has(kTrimType) || !setting(gBranchTrimType)) return;
    const bool accepted = !selection || takeComboText(gBranchTrimType, kTrimType) == 0;
    // Trim type 1 does not use the threshold: outside style mode choice 1 disables 5050 and 5054,
    // and other choices enable them. A rejected combo text also disables them. Style mode keeps
    // them enabled regardless of the choice, but a locked page overrides even that.
    enable({5050, 5054}, !lockedOut() && ((accepted && choiceOf(gBranchTrimType) != 1) || styleMode()));
}

void PSQCPage::locksRule(bool selection) {
    if (!has(kLocks) || !setting(gBranchLocks)) return;
    const bool accepted = !selection || takeComboText(gBranchLocks, kLocks) == 0;
    // Works as the trim rule does, except that here choice 0 is the one that disables the lock
    // type and length.
    enable({5052, 5058, 5053, 5059}, !lockedOut() && ((accepted && choiceOf(gBranchLocks) != 0) || styleMode()));
}

int PSQCPage::processNotificationEvent(PEvent& e) {
    int answer = PSQCBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    updateContourState();
    const int id = e.getCommandId();
    if (e.getNotifyCode() == CBN_SELCHANGE) {
        if (id == kPSQCPageType) typeRule(true);
        if (id == kTrimType) trimRule(true);
        if (id == kLocks) locksRule(true);
        return answer;
    }
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    switch (id) {
    case 5014:
        if (styleMode()) followInclude(5015, 5014);
        break;
    case kCriticalInclude:
        if (isChecked(kCriticalInclude)) {
            enable({kCritical});
            enable({5020, 5021}, isChecked(kCritical));
        } else {
            disable({kCritical});
        }
        break;
    case kCritical: criticalZoneRule(); break;
    case 5032:
        if (styleMode()) followInclude(5031, 5032);
        break;
    case 5036:
        if (styleMode()) followInclude(5034, 5036);
        break;
    case 5027:
        if (styleMode()) followInclude(5026, 5027);
        break;
    }
    return answer;
}
