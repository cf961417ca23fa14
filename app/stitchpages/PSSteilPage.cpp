/*
 * Ties the steil settings to their controls and hands ten corner settings on to a popup. Those ten
 * have no row on the page: bindSettings collects them and openCornerPopup passes them along as
 * pointers. The auto corner choice links the two, since it is shown in a combo, opens or closes
 * the Settings button outside style mode, and can be changed again in the popup.
 */
#include "stitchpages/PSSteilPage.h"

namespace {
const PageRow kSteilRows[] = {
    {&gTatamiCornerShapeType, 4763, 4762, RowBind::ListCombo},
    {&gTatamiAutoCornerType, 4761, 4760, RowBind::ListCombo},
    {&gSteilWidth, 4755, 4754, RowBind::Edit},
    {&gSteilInsetPercentage, 4757, 4756, RowBind::Edit},
    {&gSteilAngle, 4759, 4758, RowBind::Edit},
    {&gIsScaleWidth, 4764, 4766, RowBind::CheckBox, 4765},
};
// The corner popup's settings in the order the popup takes them: mitered,
// capped, shorten distance, angle tolerance, trigger 1, type 1, trigger 2,
// type 2, type 3, distance tolerance.
const PLabel* const kCornerLabels[] = {
    &gSteilMiteredDistance, &gSteilCappedDistance,     &gSteilShortenDistance, &gSteilCornerAngleTolerance,
    &gSteilCornerTrigger1,  &gSteilCornerType1,        &gSteilCornerTrigger2,  &gSteilCornerType2,
    &gSteilCornerType3,     &gSteilCornerDisTolerance,
};
enum : int { kAutoCorner = 4761, kPSSteilPageSettings = 4767 };
}  // namespace

int PSSteilPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kSteilRows) found += bindLabel(list, *r.label) ? 1 : 0;
    for (const PLabel* l : LabelList{&gSteilMiteredDistance, &gSteilCappedDistance, &gSteilShortenDistance,
                                     &gSteilCornerAngleTolerance, &gSteilCornerDisTolerance, &gSteilCornerTrigger1,
                                     &gSteilCornerTrigger2, &gSteilCornerType1, &gSteilCornerType2, &gSteilCornerType3})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

void PSSteilPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kSteilRows) loadRow(list, r);
}

int PSSteilPage::setupWindow() {
    int r = PSSteilBase::setupWindow();
    for (const PageRow& row : kSteilRows) bindControl(row);
    if (styleMode()) followInclude(4764, 4765);
    // The setting is tested before choiceOf reads it. Choice 0 starts the page with the button
    // closed; the notification handler reopens it on another choice.
    if (has(kPSSteilPageSettings) && !styleMode() && setting(gTatamiAutoCornerType) &&
        choiceOf(gTatamiAutoCornerType) == 0)
        disable({kPSSteilPageSettings});
    return r;
}

// The auto corner setting must be present, which the caller checks before the call.
void PSSteilPage::openCornerPopup() {
    PSetting* autoCorner = setting(gTatamiAutoCornerType);
    int index = autoCorner->getSelectedInd();
    std::array<PSetting*, 10> corner{};
    // The popup knows the settings by position, so kCornerLabels and the array must keep the same
    // order and length. An entry is null when the page holds no such setting.
    for (size_t i = 0; i < corner.size(); ++i) corner[i] = setting(*kCornerLabels[i]);
    // Any answer but 1 leaves the auto corner setting and its combo as they were.
    if (runCornerPopup(popupContext(), index, corner) != 1) return;
    autoCorner->setSelectedInd(index);
    // The setting was changed in code, so the combo is moved to the same index here.
    if (auto* combo = ctlOf<PComboBox>(kAutoCorner)) combo->setSelIndex(index);
}

int PSSteilPage::processNotificationEvent(PEvent& e) {
    int answer = PSSteilBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == BN_CLICKED && id == 4765) followInclude(4764, 4765);
    // Choice 0 closes the button and choice 1 opens it.
    if (e.getNotifyCode() == CBN_SELCHANGE && id == kAutoCorner && !styleMode() && setting(gTatamiAutoCornerType) &&
        has(kPSSteilPageSettings))
        enable({kPSSteilPageSettings}, choiceOf(gTatamiAutoCornerType) != 0);
    if (e.getNotifyCode() == BN_CLICKED && id == kPSSteilPageSettings && setting(gTatamiAutoCornerType))
        openCornerPopup();
    return answer;
}
