/*
 * Runs the complex fill effects page from a table of rows and decides when the return stitch
 * controls may be used. Two flags written by the fill page, for connection end 5 and pattern type
 * 0, feed that decision. Writing them changes no control by itself; set-up and later notifications
 * read them.
 */
#include "stitchpages/PSFillEffectsPage.h"

namespace {
const PageRow kFillEffectsRows[] = {
    {&gFillAutoDensityStyle, 5655, 5654, RowBind::ListCombo},
    {&gFillTravellingRoute, 5667, 5668, RowBind::ImageCombo},
    {&gFillJaggedEdge, 5670, 5669, RowBind::ListCombo},
    {&gFillJaggedRange, 5672, 5671, RowBind::Edit},
    {&gFillJaggedMinRange, 5678, 5677, RowBind::Edit},
    {&gFillJagRandomness, 5680, 5679, RowBind::Edit},
    {&gFillDensityProfile, 5674, 5673, RowBind::ImageCombo},
    {&gFillDensityGraduation, 5676, 5675, RowBind::Edit},
    {&gFillReturnStitchStyle, 5684, 5683, RowBind::ListCombo},
    {&gFillReturnStitchRepeat, 5682, 5685, RowBind::ListCombo},
};
constexpr int kPSFillEffectsPageReturnStyle = 5684;
}  // namespace

int PSFillEffectsPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kFillEffectsRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSFillEffectsPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kFillEffectsRows) loadRow(list, r);
}

int PSFillEffectsPage::setupWindow() {
    int r = PSFillEffectsBase::setupWindow();
    for (const PageRow& row : kFillEffectsRows) bindControl(row);
    // Control 5681 goes with both return stitch rows, so it is hidden only when neither setting is
    // bound.
    if (!setting(gFillReturnStitchStyle) && !setting(gFillReturnStitchRepeat)) hide({5681});
    updateReturnStitchControls();
    return r;
}

void PSFillEffectsPage::updateReturnStitchControls() {
    // Connection end 5 with pattern type 1 gives 1 and 0, so the style stays disabled; style mode
    // enables it regardless.
    enable({kPSFillEffectsPageReturnStyle, 5683, 5681}, (connectionEndFive && patternTypeZero) || styleMode());
    updateReturnStitchRepeat();
}

void PSFillEffectsPage::updateReturnStitchRepeat() {
    if (!setting(gFillReturnStitchStyle)) return;
    // Outside style mode, repeat needs pattern type 0 and return style 1.
    enable({5685, 5682}, (patternTypeZero && choiceOf(gFillReturnStitchStyle) == 1) || styleMode());
}

int PSFillEffectsPage::processNotificationEvent(PEvent& e) {
    int answer = PSFillEffectsBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    if (e.getCommandId() == kPSFillEffectsPageReturnStyle) {
        if (e.getNotifyCode() == CBN_SELCHANGE) updateReturnStitchRepeat();
    } else {
        // A notification from another control is the chance to pick up flags the fill page has
        // changed since.
        updateReturnStitchControls();
    }
    return answer;
}
