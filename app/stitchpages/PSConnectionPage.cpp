/*
 * Ties the connection settings to the dialog's controls and keeps each field usable only while the
 * choice it depends on is made. One table of rows drives binding, loading and setup, with the lock
 * stitch radio group treated apart. After setup, a load or a click, the trim, run and lock rules
 * read the state of the controls and switch the dependent fields; the lock rule ends in the two
 * length rules. The mixed flags noted at binding keep a length usable until the user picks a type.
 */
#include "stitchpages/PSConnectionPage.h"
#include <iterator>

namespace {
enum : int {
    kTrimAt = 4571,
    kTrimAtInclude = 4572,
    kTrimDistance = 4573,
    kByRun = 4574,
    kByRunInclude = 4575,
    kMaxRunCaption = 4576,
    kMaxRun = 4577,
    kLockFrame = 4578,
    kNever = 4579,
    kSometimes = 4580,
    kAlways = 4595,
    // The header's length rules name the two type combos by plain number (4588 and 4592), so a
    // changed id has to be changed there too.
    kStartType = 4588,
    kStartCaption = 4587,
    kEndType = 4592,
    kEndCaption = 4591,
};
// In the order the page binds them (the lock choice is a radio group).
const PageRow kConnectionRows[] = {
    {&gConnectionIsTrimAt, kTrimAt, 0, RowBind::CheckBox, kTrimAtInclude},
    {&gConnectionTrimAtDistance, kTrimDistance, 0, RowBind::Edit},
    {&gConnectionIsConnectByRun, kByRun, 0, RowBind::CheckBox, kByRunInclude},
    {&gConnectionMaxRunLength, kMaxRun, kMaxRunCaption, RowBind::Edit},
    {&gConnectionLockStitch, 0, 0, RowBind::None},
    {&gConnectionIsLockAroundTrims, 4581, 0, RowBind::CheckBox, 4582},
    {&gConnectionIsLockAroundColourChanges, 4583, 0, RowBind::CheckBox, 4584},
    {&gConnectionIsLockAroundStops, 4585, 0, RowBind::CheckBox, 4586},
    {&gLockStitchStart, kStartType, kStartCaption, RowBind::ListCombo},
    {&gStartLockLength, 4589, 4590, RowBind::Edit},
    {&gLockStitchEnd, kEndType, kEndCaption, RowBind::ListCombo},
    {&gStopLockLength, 4593, 4594, RowBind::Edit},
};
// The "around" boxes and their include boxes, pairwise.
const int kAround[] = {4581, 4583, 4585};
const int kAroundInclude[] = {4582, 4584, 4586};
const int kAroundAll[] = {4581, 4582, 4583, 4584, 4585, 4586};
// The length edits are left out on purpose: lengthRule switches them, after these combos have
// their state.
const int kTypes[] = {kStartType, kStartCaption, kEndType, kEndCaption};
}  // namespace

int PSConnectionPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kConnectionRows) found += bindLabel(list, *r.label) ? 1 : 0;
    // The setting is tested first, so a list without it gives false and no null is looked up among
    // the mixed settings.
    startMixed_ = setting(gLockStitchStart) && getMixedSettings().contains(setting(gLockStitchStart));
    endMixed_ = setting(gLockStitchEnd) && getMixedSettings().contains(setting(gLockStitchEnd));
    return found ? 0 : 1;
}

void PSConnectionPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kConnectionRows) {
        // The lock choice has no single control (its row has id 0 and RowBind::None), so it is
        // loaded as a radio group instead of through loadRow.
        if (r.label == &gConnectionLockStitch)
            loadRadioGroup(list, setting(gConnectionLockStitch), &gConnectionLockStitch);
        else
            loadRow(list, r);
    }
    // The rules read the controls, so they can run only once the new values are in.
    connectionRules();
}

int PSConnectionPage::setupWindow() {
    int r = PSConnectionBase::setupWindow();
    for (const PageRow& row : kConnectionRows) {
        if (row.label == &gConnectionLockStitch)
            bindRadios(gConnectionLockStitch, {kNever, kSometimes, kAlways});
        else
            bindControl(row);
    }
    connectionRules();
    return r;
}

void PSConnectionPage::connectionRules() {
    trimRule();
    runRule();
    lockRule();
}

void PSConnectionPage::trimRule() {
    if (!has(kTrimAt) || !has(kTrimDistance)) return;
    // This comes before the enable below, which reads the state of the trim box.
    if (styleMode()) followInclude(kTrimAt, kTrimAtInclude);
    enable({kTrimDistance}, isEnabled(kTrimAt) && isChecked(kTrimAt));
}

void PSConnectionPage::runRule() {
    if (!has(kByRun) || !has(kMaxRun) || !has(kMaxRunCaption)) return;
    if (styleMode()) followInclude(kByRun, kByRunInclude);
    enable({kMaxRun, kMaxRunCaption}, isEnabled(kByRun) && isChecked(kByRun));
}

void PSConnectionPage::lockRule() {
    bool anyLock = false;
    for (const PLabel* l : LabelList{&gConnectionLockStitch, &gConnectionIsLockAroundTrims,
                                     &gConnectionIsLockAroundColourChanges, &gConnectionIsLockAroundStops,
                                     &gLockStitchStart, &gStartLockLength, &gLockStitchEnd, &gStopLockLength})
        anyLock = anyLock || setting(*l);
    if (!anyLock) {
        hide({kLockFrame});
        return;
    }
    // Each branch sets the around boxes and the type combos; "on" keeps them off when the page is
    // locked out, whatever is chosen.
    const bool on = !lockedOut();
    if (has(kNever) && isChecked(kNever)) {
        disable(kAroundAll);
        disable(kTypes);
    } else if (isChecked(kSometimes)) {
        // In style mode only the include boxes are switched directly; each around box then follows
        // its own include box, paired by index.
        if (styleMode()) {
            enable(kAroundInclude, on);
            for (size_t i = 0; i < std::size(kAround); ++i) followInclude(kAround[i], kAroundInclude[i]);
        } else {
            enable(kAround, on);
        }
        enable(kTypes, on);
    } else if (isChecked(kAlways)) {
        disable(kAroundAll);
        enable(kTypes, on);
    } else {
        // With none of the three choices made, the controls keep the state they have.
        return;
    }
    // Runs after the type combos are switched, because lengthRule reads whether its combo is
    // enabled. Under "never" the combos are off, so both lengths go off as well.
    startLengthRule();
    endLengthRule();
}

void PSConnectionPage::lengthRule(int combo, int edit, int caption, bool mixed) {
    if (!has(combo) || !has(edit) || !has(caption)) return;
    const int type = comboIndex(combo);
    // Only list entries 1 to 4 take a length. Index 2 enables the edit, while 0 or no selection
    // (-1) leaves it off unless the segments' types are mixed.
    const bool typed = type >= 1 && type <= 4 && (styleMode() || !lockedOut());
    enable({edit, caption}, isEnabled(combo) && (typed || mixed));
}

int PSConnectionPage::processNotificationEvent(PEvent& e) {
    int answer = PSConnectionBase::processNotificationEvent(e);
    // A WM_COMMAND without a window in lParam comes from a menu or an accelerator, not from a
    // control of the page.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == BN_CLICKED) {
        switch (id) {
        case kTrimAt:
        case kTrimAtInclude: trimRule(); break;
        case kByRun:
        case kByRunInclude: runRule(); break;
        case kNever:
        case kSometimes:
        case kAlways: lockRule(); break;
        default:
            for (size_t i = 0; i < std::size(kAround); ++i)
                if (id == kAroundInclude[i]) followInclude(kAround[i], kAroundInclude[i]);
            break;
        }
    } else if (e.getNotifyCode() == CBN_SELCHANGE) {
        if (id == kStartType) {
            // The pick replaces the differing types, so the flag must go before the rule runs;
            // otherwise entry 0 would still leave the length enabled.
            startMixed_ = false;
            startLengthRule();
        } else if (id == kEndType) {
            endMixed_ = false;
            endLengthRule();
        }
    }
    return answer;
}
