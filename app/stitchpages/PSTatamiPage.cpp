/*
 * Binds the satin settings to their controls, loads them, and opens or greys controls as the
 * pattern type, contour setting, connection end and swirl switch change. One row table drives
 * loading and window setup, while the rules work on lists of control ids. Pattern type is loaded
 * first, because its rule sets the baseline that the later rules adjust. Combo changes and clicks
 * arrive in processNotificationEvent, which offers them to the shared satin code before its own
 * cases.
 */
#include "stitchpages/PSTatamiPage.h"

namespace {
// Each row gives the setting's label, its control, the companion id that the rules grey along with
// it, the way it binds and, where there is one, the include box, as 5225 for control 5224.
const PageRow kSatinRows[] = {
    {&gTatamiPatternType, 5150, 5151, RowBind::ListCombo},
    {&gTatamiIsStitchLengthOverridden, 5167, 5168, RowBind::CheckBox, 5166},
    {&gTatamiPattern, 5153, 5152, RowBind::ListCombo},
    {&gTatamiDensity, 5155, 5154, RowBind::Edit},
    {&gTatamiConnectionEnd, 5161, 5160, RowBind::ImageCombo},
    {&gTatamiChiselDistance, 5163, 5162, RowBind::Edit},
    {&gTatamiShortStitchStyle, 5157, 5156, RowBind::ListCombo},
    {&gTatamiAutoDensityStyle, 5159, 5158, RowBind::ListCombo},
    {&gTatamiIndentLines, 5165, 5164, RowBind::Edit},
    {&gTatamiRandomRange, 5172, 5171, RowBind::Edit},
    {&gTatamiRepeatSatin, 5174, 5173, RowBind::ListCombo},
    {&gTatamiRepeatBothSides, 5220, 5222, RowBind::CheckBox, 5221},
    {&gTatamiOverriddenStitchLength, 5170, 5169, RowBind::Edit},
    {&gSatinAutoSwirlCompression, 5217, 5216, RowBind::CheckBox, 5218},
    {&gSatinSwirlCompression, 5213, 5212, RowBind::Edit},
    {&gSatinSwirlDensity, 5215, 5214, RowBind::Edit},
    {&gTatamiConnectionEndOtherSide, 5224, 5223, RowBind::CheckBox, 5225},
    {&gTatamiRepeatSatinNeedleAdjust, 5179, 5178, RowBind::Edit},
    {&gTatamiIsRelativeGrid, 5176, 5175, RowBind::CheckBox, 5177},
};
// Labels are matched by address, not by text. A label without a row gets the first one, pattern
// type, so a label passed here needs a row of its own in the table.
const PageRow& pSTatamiPageRowOf(const PLabel& label) {
    for (const PageRow& r : kSatinRows)
        if (r.label == &label) return r;
    return kSatinRows[0];
}
enum : int {
    kPSTatamiPagePatternType = 5150,
    kPSTatamiPageConnectionEnd = 5161,
    kAutoSwirl = 5217,
};
// These lists expand to bare ids separated by commas, so several can stand in one braced argument,
// as they do in onPatternTypeChanged.
#define PSTATAMIPAGE_REPEAT_SATIN 5173, 5174, 5222, 5221, 5220
#define PSTATAMIPAGE_NEEDLE_ADJUST 5178, 5179
#define PSTATAMIPAGE_RANDOM_RANGE 5171, 5172
#define SWIRL 5216, 5217, 5212, 5213, 5214, 5215
#define OTHER_SIDE 5223, 5225, 5224
#define PSTATAMIPAGE_RELATIVE_GRID 5175, 5176, 5177
#define PATTERN_DEPENDENT \
    5154, 5155, 5160, 5161, 5162, 5163, 5156, 5157, 5158, 5159, 5164, 5165, PSTATAMIPAGE_RANDOM_RANGE
}  // namespace

// Answers 0 if at least one setting was found and 1 if the list holds none; the further
// short-stitch labels are looked for only once the style setting is bound.
int PSTatamiPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gTatamiPatternType, &gTatamiDensity, &gTatamiPattern, &gSatinAutoSwirlCompression,
                   &gSatinSwirlCompression, &gSatinSwirlDensity, &gTatamiConnectionEnd, &gTatamiChiselDistance,
                   &gTatamiShortStitchStyle, &gTatamiAutoDensityStyle, &gTatamiIndentLines, &gTatamiRandomRange,
                   &gTatamiRepeatSatin, &gTatamiRepeatBothSides, &gTatamiConnectionEndOtherSide,
                   &gTatamiRepeatSatinNeedleAdjust, &gTatamiIsRelativeGrid, &gTatamiIsStitchLengthOverridden,
                   &gTatamiOverriddenStitchLength})
        found += bindLabel(list, *l) ? 1 : 0;
    if (setting(gTatamiShortStitchStyle)) found += bindShortStitchLabels(list);
    return found ? 0 : 1;
}

void PSTatamiPage::loadSettings(const PList<PSetting*>& list) {
    loadRow(list, pSTatamiPageRowOf(gTatamiPatternType));
    const int type = choiceOf(gTatamiPatternType);
    // Types 2 and 3 leave the pattern combo disabled, so the closing pattern rule is passed over
    // for them; the type has to be loaded before it can be read here.
    const bool skipPattern = setting(gTatamiPatternType) && (type == 2 || type == 3);
    onPatternTypeChanged();
    for (const PLabel* l :
         LabelList{&gTatamiDensity, &gTatamiPattern, &gTatamiIsStitchLengthOverridden, &gTatamiConnectionEnd,
                   &gTatamiChiselDistance, &gTatamiShortStitchStyle, &gTatamiAutoDensityStyle, &gTatamiIndentLines,
                   &gTatamiRandomRange, &gTatamiRepeatSatin, &gTatamiRepeatBothSides, &gTatamiRepeatSatinNeedleAdjust,
                   &gTatamiOverriddenStitchLength})
        loadRow(list, pSTatamiPageRowOf(*l));
    // The contour switch lives on the effects page; this page only reads it.
    if (contourSetting) loadCheckBox(list, contourSetting, &gIsContourStitch);
    updateContourState();
    for (const PLabel* l : LabelList{&gTatamiIsRelativeGrid, &gSatinAutoSwirlCompression, &gSatinSwirlCompression,
                                     &gSatinSwirlDensity, &gTatamiConnectionEndOtherSide})
        loadRow(list, pSTatamiPageRowOf(*l));
    if (!skipPattern) onPatternChanged();
}

int PSTatamiPage::setupWindow() {
    int r = PSTatamiBase::setupWindow();
    for (const PageRow& row : kSatinRows) bindControl(row);
    onPatternTypeChanged();
    onPatternChanged();
    updateShortStitchButton();
    if (satinEffectsPage) {
        if (setting(gTatamiConnectionEnd)) {
            satinEffectsPage->setConnectionEndFive(choiceOf(gTatamiConnectionEnd) == 5);
            onConnectionEndChanged();
        } else {
            satinEffectsPage->setConnectionEndFive(0);
        }
    }
    // Brings the window in line with the contour setting at once and notes the outcome in
    // contourApplied, which effectsRestricted and isContourApplied report.
    if (contourSetting) {
        if (contourSetting->getSelectedInd() == 1) {
            restrictForContour();
            contourApplied = 1;
        } else {
            releaseAfterContour();
            contourApplied = 0;
        }
    }
    setUpOverride();
    setUpDone = 1;
    return r;
}

// Types 0 and 1 open the pattern-dependent and repeat-satin controls and shut the swirl ones;
// types 2 and 3 do the reverse. The setting takes the combo's text first, because the branches go
// by its choice. With type 2 and auto swirl at 1, 5214 and 5215 open but 5212 and 5213 stay grey.
void PSTatamiPage::onPatternTypeChanged() {
    if (!setting(gTatamiPatternType)) return;
    takeComboText(gTatamiPatternType, kPSTatamiPagePatternType);
    const int t = choiceOf(gTatamiPatternType);
    if (satinEffectsPage) satinEffectsPage->setPatternTypeZero(t == 0);
    if (t == 0 || t == 1) {
        enable({5152});
        if (t == 0) enable({kPatternCombo});
        disable({SWIRL});
        enable({PATTERN_DEPENDENT, PSTATAMIPAGE_REPEAT_SATIN, PSTATAMIPAGE_NEEDLE_ADJUST});
    } else if (t == 2 || t == 3) {
        disable({5152, kPatternCombo, PATTERN_DEPENDENT, PSTATAMIPAGE_REPEAT_SATIN, PSTATAMIPAGE_NEEDLE_ADJUST});
        enable({kAutoSwirl, 5216});
        enable({5212, 5213}, !(setting(gSatinAutoSwirlCompression) && choiceOf(gSatinAutoSwirlCompression) == 1));
        enable({5214, 5215});
    }
    updateShortStitchButton();
}

void PSTatamiPage::restrictForContour() { disable({5154, 5155, 5158, 5159, 5164, 5165, PSTATAMIPAGE_RELATIVE_GRID}); }

// Density and auto density are not reopened for types 2 and 3, since the pattern type rule
// disables them there. When lockedOut holds, nothing is enabled.
bool PSTatamiPage::releaseAfterContour() {
    if (lockedOut()) return true;
    const int type = choiceOf(gTatamiPatternType);
    if (!(setting(gTatamiPatternType) && (type == 2 || type == 3))) enable({5154, 5155, 5158, 5159});
    enable({5164, 5165, PSTATAMIPAGE_RELATIVE_GRID});
    return true;
}

// Index 5 opens the other-side controls; style mode opens them whatever the index.
void PSTatamiPage::onConnectionEndChanged() {
    if (!setting(gTatamiConnectionEnd)) return;
    takeComboText(gTatamiConnectionEnd, kPSTatamiPageConnectionEnd);
    enable({OTHER_SIDE}, choiceOf(gTatamiConnectionEnd) == 5 || styleMode());
}

void PSTatamiPage::updateSwirlCompression() { enable({5212, 5213}, !isChecked(kAutoSwirl)); }

int PSTatamiPage::processNotificationEvent(PEvent& e) {
    int answer = PSTatamiBase::processNotificationEvent(e);
    // Windows sends a zero lParam with menu and accelerator commands, so what passes here comes
    // from a control.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    updateContourState();
    const int id = e.getCommandId();
    if (familyCommand(id, e.getNotifyCode())) return answer;
    if (e.getNotifyCode() == CBN_SELCHANGE) {
        switch (id) {
        case kPSTatamiPagePatternType: onPatternTypeChanged(); break;
        case kPSTatamiPageConnectionEnd:
            // The setting must hold the new text before its index is compared with 5 for the
            // effects page.
            takeComboText(gTatamiConnectionEnd, kPSTatamiPageConnectionEnd);
            if (satinEffectsPage) satinEffectsPage->setConnectionEndFive(choiceOf(gTatamiConnectionEnd) == 5);
            onConnectionEndChanged();
            break;
        }
        return answer;
    }
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    switch (id) {
    case 5225: enableByIncludeBox(5223, 5224, 5225); break;
    case 5218:
        enableByIncludeBox(5216, kAutoSwirl, 5218);
        updateSwirlCompression();
        break;
    case kAutoSwirl: updateSwirlCompression(); break;
    }
    return answer;
}

const SatinFamilyLabels& PSTatamiPage::familyLabels() const {
    // Built on the first call and kept, so the returned reference stays valid.
    static const SatinFamilyLabels labels{
        gTatamiPatternType,      kPSTatamiPagePatternType,        gTatamiPattern,
        gTatamiShortStitchStyle, gTatamiIsStitchLengthOverridden, gTatamiOverriddenStitchLength};
    return labels;
}
