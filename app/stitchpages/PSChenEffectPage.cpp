/*
 * Joins the chenille effect rows to their controls and keeps the lattice and spiro controls in
 * step with a moss fill type that comes from outside the page. setMossFillType only stores that
 * type; updateMossTypeControls applies it later, at the end of the window's set-up or of a
 * notification. The type applied last is remembered, so the controls are touched only when the
 * type has changed.
 */
#include "stitchpages/PSChenEffectPage.h"

namespace {
// In the order the page joins them to their controls.
const PageRow kChenEffectRows[] = {
    {&gUsingSegmentsAbove, 3580, 3579, RowBind::CheckBox, 3581},
    {&gUsingSegmentsBelow, 3583, 3582, RowBind::CheckBox, 3584},
    {&gOffsetAdjustment, 3586, 3585, RowBind::Edit},
    {&gChenilleClipMyStitchesType, 3588, 3587, RowBind::ListCombo},
    {&gChainOverlap, 4502, 4501, RowBind::Edit},
    {&gChainMossSewDirection, 4572, 4571, RowBind::CheckBox, 4573},
    {&gChainMossSewOrderOptions, 4562, 4570, RowBind::ListCombo},
    {&gMinimizeCrossRunsForLattice, 4549, 4574, RowBind::CheckBox, 4575},
    {&gUseAutomaticSewOrder, 4564, 4565, RowBind::CheckBox, 4567},
    {&gIsOnePassSpiro, 3591, 3589, RowBind::CheckBox, 3592},
};
// The order in which the page copies its labels from the sheet's list.
const PLabel* const kChenEffectBindOrder[] = {
    &gUsingSegmentsAbove,       &gUsingSegmentsBelow,          &gChainOverlap,
    &gOffsetAdjustment,         &gChenilleClipMyStitchesType,  &gChainMossSewDirection,
    &gChainMossSewOrderOptions, &gMinimizeCrossRunsForLattice, &gUseAutomaticSewOrder,
    &gIsOnePassSpiro,
};
// The moss fill types the effects serve, and the one that sews no moss fill.
constexpr int kEffectsLatticeFill = 1, kEffectsNoMossFill = 2, kEffectsSpiroFill = 3;
enum : int { kLatticeBox = 4549, kLatticeInclude = 4575 };
// Bare comma lists, so that they can be joined inside one braced list, as the disable call below
// does with all six ids.
#define LATTICE_CONTROLS kLatticeBox, kLatticeInclude, 4574
#define SPIRO_CONTROLS 3591, 3592, 3589
}  // namespace

int PSChenEffectPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* label : kChenEffectBindOrder) found += bindLabel(list, *label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSChenEffectPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kChenEffectRows) loadRow(list, r);
}

int PSChenEffectPage::setupWindow() {
    int r = PSChenEffectBase::setupWindow();
    for (const PageRow& row : kChenEffectRows) bindControl(row);
    updateMossTypeControls();
    // These two controls go only when all three settings are unbound; a single bound one keeps
    // them.
    if (!setting(gChainMossSewDirection) && !setting(gChainMossSewOrderOptions) && !setting(gChainOverlap))
        hide({4500, 4561});
    if (!setting(gMinimizeCrossRunsForLattice) && !setting(gUseAutomaticSewOrder)) hide({4576});
    return r;
}

int PSChenEffectPage::getSewOrderChoice() const { return choiceOf(gChainMossSewOrderOptions); }

void PSChenEffectPage::updateMossTypeControls() {
    const int m = toldMossFillType_;
    // The window is checked before the type is recorded as applied, so a type told before the
    // window exists is still applied at set-up.
    if (m == appliedMossFillType_ || !this->getHWND()) return;
    appliedMossFillType_ = m;
    // Style mode enables both groups whatever the type. Otherwise type 1 enables the lattice
    // group, 3 the spiro group and 0 neither, while type 2 or a locked page disables both.
    if (styleMode() || (!lockedOut() && m != kEffectsNoMossFill)) {
        enable({LATTICE_CONTROLS}, m == kEffectsLatticeFill || styleMode());
        enable({SPIRO_CONTROLS}, m == kEffectsSpiroFill || styleMode());
    } else {
        disable({LATTICE_CONTROLS, SPIRO_CONTROLS});
    }
}

int PSChenEffectPage::processNotificationEvent(PEvent& e) {
    int answer = PSChenEffectBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED) {
        const int id = e.getCommandId();
        // Each pair is an include box and the check box that follows it. The lattice pair is left
        // out because it follows only while the told type is lattice.
        for (auto [include, box] : {std::pair{3581, 3580}, std::pair{3584, 3583}, std::pair{4573, 4572},
                                    std::pair{3592, 3591}, std::pair{4567, 4564}})
            if (id == include) followInclude(box, include);
        if (id == kLatticeInclude && toldMossFillType_ == kEffectsLatticeFill)
            followInclude(kLatticeBox, kLatticeInclude);
    }
    // Runs on every notification, whatever its kind, since that is when a newly told type gets
    // picked up.
    updateMossTypeControls();
    return answer;
}
