/*
 * Runs a table of five underlays, where a row's switch decides whether its sequence, edits and
 * button can be used. PageRow entries serve binding and loading, Row entries serve the enabling
 * rules, so a control id has to agree in both. Binding looks up the switches first, because they
 * decide which connection-end label the parallel popup gets. After loading and window setup the
 * rules run rows first, then default sequence, then underlay only; a click reruns just those it
 * touches. The "Advanced" buttons pass the settings bound here to their popups.
 */
#include "stitchpages/PSUnderPage.h"
#include <array>

// One underlay's row: its switch with include box, sequence combo, edits and
// "Advanced" button.
struct PSUnderPage::Row {
    // A null setting for this label hides the row's button, and the row then does not count for
    // underlay only.
    const PLabel* switchLabel;
    int switchBox, includeBox, sequence;
    std::array<int, 3> edits;  // 0: none
    int advanced;
};

namespace {
enum : int { kDefaultSequence = 1192, kDefaultInclude = 1191, kUnderlayOnly = 1197, kUnderlayOnlyInclude = 1198 };

const PageRow kSwitchRows[] = {
    {&gUnderlayContour, 1116, 0, RowBind::CheckBox, 1186},       {&gUnderlayLattice, 1112, 0, RowBind::CheckBox, 1190},
    {&gUnderlayPerpendicular, 1114, 0, RowBind::CheckBox, 1188}, {&gUnderlayParallel, 1115, 0, RowBind::CheckBox, 1187},
    {&gUnderlayZigZag, 1113, 0, RowBind::CheckBox, 1189},
};
// The table's cells in the order the page binds them.
const PageRow kCellRows[] = {
    {&gContourStcLength, 1144, 0, RowBind::Edit},       {&gContourInsetA, 1140, 0, RowBind::Edit},
    {&gContourSewOrder, 1145, 0, RowBind::ListCombo},   {&gLatticeSewOrder, 1149, 0, RowBind::ListCombo},
    {&gLatticeStcLength, 1135, 0, RowBind::Edit},       {&gLatticeInsetA, 1136, 0, RowBind::Edit},
    {&gLatticeDensity, 1134, 0, RowBind::Edit},         {&gPerpendicularSewOrder, 1147, 0, RowBind::ListCombo},
    {&gPerpendicularStcLength, 1142, 0, RowBind::Edit}, {&gPerpendicularInsetA, 1138, 0, RowBind::Edit},
    {&gPerpendicularDensity, 1132, 0, RowBind::Edit},   {&gParallelSewOrder, 1146, 0, RowBind::ListCombo},
    {&gParallelStcLength, 1143, 0, RowBind::Edit},      {&gParallelInsetA, 1139, 0, RowBind::Edit},
    {&gParallelDensity, 1131, 0, RowBind::Edit},        {&gZigZagSewOrder, 1148, 0, RowBind::ListCombo},
    {&gZigZagStcLength, 1141, 0, RowBind::Edit},        {&gZigZagInsetA, 1137, 0, RowBind::Edit},
    {&gZigZagDensity, 1133, 0, RowBind::Edit},
};
const PageRow kBelowRows[] = {
    {&gUseDefaultSequence, kDefaultSequence, 0, RowBind::CheckBox, kDefaultInclude},
    {&gBranchingUnderlayLayout, 1165, 1164, RowBind::ListCombo},
    {&gIsGenerateUnderlayOnly, kUnderlayOnly, 0, RowBind::CheckBox, kUnderlayOnlyInclude},
};
}  // namespace

namespace {
// Edits run stitch length, inset, density. Contour has no density, so its third id is 0; the ids
// repeat those in kCellRows, for instance 1144 for gContourStcLength.
const PSUnderPage::Row kContourRow{&gUnderlayContour, 1116, 1186, 1145, {1144, 1140, 0}, 1117};
const PSUnderPage::Row kParallelRow{&gUnderlayParallel, 1115, 1187, 1146, {1143, 1139, 1131}, 1118};
const PSUnderPage::Row kZigZagRow{&gUnderlayZigZag, 1113, 1189, 1148, {1141, 1137, 1133}, 1119};
const PSUnderPage::Row kPerpendicularRow{&gUnderlayPerpendicular, 1114, 1188, 1147, {1142, 1138, 1132}, 1120};
const PSUnderPage::Row kLatticeRow{&gUnderlayLattice, 1112, 1190, 1149, {1135, 1136, 1134}, 1151};
// The rules and the click handler walk the rows through this list, so an underlay left out of it
// would get no switch handling.
const PSUnderPage::Row* const kRows[] = {&kContourRow, &kParallelRow, &kZigZagRow, &kPerpendicularRow, &kLatticeRow};
}  // namespace

int PSUnderPage::bindSettings(const PList<PSetting*>& list) {
    for (const PLabel* l :
         LabelList{&gUnderlayPerpendicular, &gUnderlayParallel, &gUnderlayLattice, &gUnderlayContour, &gUnderlayZigZag})
        bindLabel(list, *l);
    const bool lattice = setting(gUnderlayLattice) != nullptr;
    const bool zigZag = setting(gUnderlayZigZag) != nullptr;
    // Cleared first, so a second binding does not keep an earlier list's label.
    parallelConnEnd = nullptr;
    // Style mode is tested together with the first case, so it takes the fill label even when both
    // switches are bound. Outside it, both or neither leave the pointer null, and openPopup hands
    // over a null connection end.
    if ((lattice && !zigZag) || styleMode())
        parallelConnEnd = &gFillParallelConnEnd;
    else if (zigZag && !lattice)
        parallelConnEnd = &gTatamiParallelConnEnd;
    for (const PLabel* l :
         LabelList{&gContourSewOrder, &gContourStcLength, &gContourInsetA, &gContourInsetB, &gContourDropRunStcType,
                   &gUnderlayContourChordGap, &gContourMinStcLength, &gContourRepeats, &gParallelSewOrder,
                   &gParallelStcLength, &gParallelInsetA, &gParallelPatternType, &gParallelDensity, &gParallelAngle,
                   &gOverrideParallelPattern})
        bindLabel(list, *l);
    if (parallelConnEnd) bindLabel(list, *parallelConnEnd);
    for (const PLabel* l : LabelList{&gZigZagSewOrder,
                                     &gZigZagStcLength,
                                     &gZigZagInsetA,
                                     &gZigZagPatternType,
                                     &gZigZagDensity,
                                     &gZigZagAngle,
                                     &gOverrideZigZagPattern,
                                     &gPerpendicularSewOrder,
                                     &gPerpendicularStcLength,
                                     &gPerpendicularInsetA,
                                     &gPerpendicularDropRunStcType,
                                     &gPerpendicularChordGap,
                                     &gPerpendicularMinStcLength,
                                     &gPerpendicularDensity,
                                     &gPerpendicularNrLines,
                                     &gPerpendicularConnEnd,
                                     &gLatticeSewOrder,
                                     &gLatticeStcLength,
                                     &gLatticeDensity,
                                     &gLatticeInsetA,
                                     &gLatticeConnEnd,
                                     &gLatticeAngles,
                                     &gLatticeBothLattice,
                                     &gUseDefaultSequence,
                                     &gBranchingUnderlayLayout,
                                     &gIsGenerateUnderlayOnly})
        bindLabel(list, *l);
    // A list that holds only table cells, say gZigZagDensity, still answers 1, and so does one
    // with nothing but gUseDefaultSequence.
    for (const PLabel* l : LabelList{&gUnderlayContour, &gUnderlayParallel, &gUnderlayPerpendicular, &gUnderlayZigZag,
                                     &gUnderlayLattice, &gBranchingUnderlayLayout, &gIsGenerateUnderlayOnly})
        if (setting(*l)) return 0;
    return 1;
}

void PSUnderPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kSwitchRows) loadRow(list, r);
    for (const PageRow& r : kCellRows) loadRow(list, r);
    for (const PageRow& r : kBelowRows) loadRow(list, r);
    // The rules read the boxes, so they wait until the switches, cells and lower rows are all
    // loaded.
    updateUnderlayRows();
}

int PSUnderPage::setupWindow() {
    int r = PSUnderBase::setupWindow();
    for (const PageRow& row : kSwitchRows) bindControl(row);
    for (const PageRow& row : kCellRows) bindControl(row);
    for (const PageRow& row : kBelowRows) bindControl(row);
    // 1152 is hidden only when all four densities are missing; contour has none to test.
    if (!setting(gParallelDensity) && !setting(gPerpendicularDensity) && !setting(gZigZagDensity) &&
        !setting(gLatticeDensity))
        hide({1152});
    updateUnderlayRows();
    return r;
}

// In style mode the switch follows its include box, and the sequence, edits and button are enabled
// whether or not the switch is ticked. Otherwise a grey or unticked switch disables the whole row.
// With zig zag ticked and default sequence at 1, the combo 1148 is not enabled while 1141, 1137,
// 1133 and 1119 are.
void PSUnderPage::updateRow(const Row& row) {
    if (!setting(*row.switchLabel)) hide({row.advanced});
    // Without a switch control there is no state to go by, so the row's other controls are left
    // alone.
    if (!has(row.switchBox)) return;
    if (styleMode()) {
        followInclude(row.switchBox, row.includeBox);
        enable({row.sequence});
    } else {
        if (!isEnabled(row.switchBox) || !isChecked(row.switchBox)) {
            disable({row.sequence, row.edits[0], row.edits[1], row.edits[2], row.advanced});
            return;
        }
        enable({row.sequence}, !(setting(gUseDefaultSequence) && choiceOf(gUseDefaultSequence) == 1));
    }
    enable({row.edits[0], row.edits[1], row.edits[2], row.advanced});
}

void PSUnderPage::updateContourRow() { updateRow(kContourRow); }
void PSUnderPage::updateParallelRow() { updateRow(kParallelRow); }
void PSUnderPage::updatePerpendicularRow() { updateRow(kPerpendicularRow); }
void PSUnderPage::updateZigZagRow() { updateRow(kZigZagRow); }
void PSUnderPage::updateLatticeRow() { updateRow(kLatticeRow); }

// Ticked, it greys the sequence combos of all five rows; unticked, it gives them back only to rows
// whose switch is present, enabled and ticked. It looks at the box itself, where updateRow goes by
// the setting, so in updateUnderlayRows it runs after the rows and has the last word on sequences.
void PSUnderPage::updateDefaultSequence() {
    if (!has(kDefaultSequence)) return;
    if (styleMode()) {
        followInclude(kDefaultSequence, kDefaultInclude);
        return;
    }
    // A greyed box counts as unticked, even if its tick is still there.
    if (!isEnabled(kDefaultSequence) || !isChecked(kDefaultSequence)) {
        for (const Row* row : kRows)
            if (has(row->switchBox) && isEnabled(row->switchBox) && isChecked(row->switchBox)) enable({row->sequence});
    } else {
        for (const Row* row : kRows) disable({row->sequence});
    }
}

// One ticked row with a bound setting is enough to open the box. With none, it is greyed outside
// style mode; in style mode it keeps the state it had, which its include box governs.
void PSUnderPage::updateUnderlayOnly() {
    bool anyOn = false;
    for (const Row* row : kRows)
        anyOn = anyOn || (has(row->switchBox) && isChecked(row->switchBox) && setting(*row->switchLabel));
    if (anyOn)
        enable({kUnderlayOnly});
    else if (!styleMode())
        disable({kUnderlayOnly});
}

void PSUnderPage::updateUnderlayRows() {
    for (const Row* row : kRows) updateRow(*row);
    updateDefaultSequence();
    updateUnderlayOnly();
}

// The settings go over by position: each braced list must keep the order in which the matching run
// function unpacks it.
void PSUnderPage::openPopup(int button) {
    const PopupContext c = popupContext();
    const bool zigZag = setting(gUnderlayZigZag) != nullptr;
    const bool lattice = setting(gUnderlayLattice) != nullptr;
    switch (button) {
    case 1117:
        // With both switches bound, or neither, insetBAllowed is 0.
        runContourPopup(c, zigZag && !lattice,
                        {setting(gContourRepeats), setting(gContourDropRunStcType), setting(gContourInsetB),
                         setting(gContourMinStcLength), setting(gUnderlayContourChordGap)});
        break;
    case 1118:
        runParallelPopup(c, {setting(gParallelAngle), setting(gParallelPatternType),
                             parallelConnEnd ? setting(*parallelConnEnd) : nullptr, setting(gOverrideParallelPattern)});
        break;
    case 1119:
        runZigZagPopup(c, {setting(gZigZagAngle), setting(gZigZagPatternType), setting(gOverrideZigZagPattern)});
        break;
    case 1120:
        runPerpendicularPopup(
            c, zigZag, lattice,
            {setting(gPerpendicularNrLines), setting(gPerpendicularDropRunStcType), setting(gPerpendicularConnEnd),
             setting(gPerpendicularMinStcLength), setting(gPerpendicularChordGap)});
        break;
    case 1151:
        runLatticePopup(c, {setting(gLatticeAngles), setting(gLatticeBothLattice), setting(gLatticeConnEnd)});
        break;
    }
}

int PSUnderPage::processNotificationEvent(PEvent& e) {
    int answer = PSUnderBase::processNotificationEvent(e);
    // Combo and edit notifications stop here, since no rule on this page depends on their values.
    if (e.getMessage() != WM_COMMAND || !e.getLParam() || e.getNotifyCode() != BN_CLICKED) return answer;
    const int id = e.getCommandId();
    // A click on the switch or its include box redoes that row alone, then underlay only, because
    // the click may have changed whether any row is on.
    for (const Row* row : kRows)
        if (id == row->switchBox || id == row->includeBox) {
            updateRow(*row);
            updateUnderlayOnly();
        }
    switch (id) {
    case kDefaultInclude:
    case kDefaultSequence:
        updateDefaultSequence();
        updateUnderlayOnly();
        break;
    case kUnderlayOnlyInclude: followInclude(kUnderlayOnly, kUnderlayOnlyInclude); break;
    case 1117:
    case 1118:
    case 1119:
    case 1120:
    case 1151: openPopup(id); break;
    }
    return answer;
}
