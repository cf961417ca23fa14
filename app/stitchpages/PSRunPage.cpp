/*
 * Fills a table of rows and enables them by a single rule that depends on three combos: run style,
 * drop stitch and length profile. Window setup joins the rows to their controls before it applies
 * the rule, and a new selection in any of those combos applies it again. The rule recomputes every
 * dependent row from the settings, so it does not matter which combo changed.
 */
#include "stitchpages/PSRunPage.h"

namespace {
// In the order the page binds them.
const PageRow kRunRows[] = {
    {&gRunMinStitchLength, 1057, 1056, RowBind::Edit},
    {&gRunMinChordGapDist, 1059, 1058, RowBind::Edit},
    {&gRunDropStitch, 1055, 1054, RowBind::ListCombo},
    {&gBeanRepeat, 15555, 15554, RowBind::ListCombo},
    {&gStitchLength, 1053, 1052, RowBind::Edit},
    {&gRunStyle, 1051, 1050, RowBind::ListCombo},
    {&gRunRepeat, 1064, 1063, RowBind::Edit},
    {&gRunRepeatOffset, 1066, 1065, RowBind::Edit},
    {&gRunRepeatSwing, 1068, 1067, RowBind::Edit},
    {&gGraduateRunLengthProfile, 15553, 15552, RowBind::ListCombo},
    {&gRunForceStitchLength, 1047, 1049, RowBind::CheckBox, 1048},
};
}  // namespace

int PSRunPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kRunRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSRunPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kRunRows) loadRow(list, r);
}

int PSRunPage::setupWindow() {
    int r = PSRunBase::setupWindow();
    for (const PageRow& row : kRunRows) bindControl(row);
    updateRunControls();
    return r;
}

void PSRunPage::enableRunPair(bool on, const PLabel& label, int first, int second) {
    enablePair(on, label, first, second);
}

void PSRunPage::updateRunControls() {
    // An unbound style counts as 0, which enables the repeat rows. An unbound drop stitch becomes
    // -1, which matches neither 0 nor 2 in the tests below, so rows that need a drop stitch value
    // stay disabled.
    const int s = setting(gRunStyle) ? choiceOf(gRunStyle) : 0;
    const bool p = setting(gGraduateRunLengthProfile) && choiceOf(gGraduateRunLengthProfile) != 0;
    const int d = setting(gRunDropStitch) ? choiceOf(gRunDropStitch) : -1;
    enableRunPair(s == 0, gRunRepeat, 1063, 1064);
    enableRunPair(s == 0, gRunRepeatOffset, 1065, 1066);
    enableRunPair(s == 0, gRunRepeatSwing, 1067, 1068);
    enableRunPair(s == 2, gBeanRepeat, 15554, 15555);
    // The minimum stitch length's edit, caption and picture share one state:
    // a run style above 2 with drop stitch 0 and no profile leaves all three
    // disabled, as for drop stitch 2.
    const bool minimum = p || (s <= 2 && (d == 0 || d == 2));
    enableRunPair(minimum, gRunMinStitchLength, 1057, 1056);
    enableRunPair(minimum, gRunMinStitchLength, 1057, 1062);
    // With style 1, drop stitch 2 and no profile, both the minimum length and the chord gap are
    // enabled. Choosing a profile keeps the minimum but disables the chord gap.
    const bool chordGap = s <= 2 && d == 2 && !p;
    enableRunPair(chordGap, gRunMinChordGapDist, 1059, 1058);
    enableRunPair(chordGap, gRunMinChordGapDist, 1059, 1061);
    // Forced length needs drop stitch 0 and no profile, whatever the run style; style mode enables
    // it in all cases.
    enable({1049, 1047, 1048}, (d == 0 && !p) || styleMode());
}

int PSRunPage::processNotificationEvent(PEvent& e) {
    int answer = PSRunBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == BN_CLICKED && id == 1048) followInclude(1047, 1048);
    if (e.getNotifyCode() == CBN_SELCHANGE && (id == 1051 || id == 1055 || id == 15553 || id == 1047))
        updateRunControls();
    return answer;
}
