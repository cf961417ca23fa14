/*
 * Drives the cascade fill page from one table whose rows are bound to settings, loaded from a list
 * and joined to their controls. Once the window's rows are joined, updateCascadeControls reads the
 * style, the drop stitch and the random style and enables the rows that go with them. The same
 * rule runs again whenever one of those three lists changes its selection, so the enabled rows
 * follow the choices on screen.
 */
#include "stitchpages/PSCascadeFillPage.h"

namespace {
// In the order the page binds them.
const PageRow kCascadeRows[] = {
    {&gCascadeFillMinStitchLength, 2057, 2056, RowBind::Edit},
    {&gCascadeFillMinChordGapDist, 2059, 2058, RowBind::Edit},
    {&gCascadeFillDropStitch, 2055, 2054, RowBind::ListCombo},
    {&gCascadeFillBeanRepeat, 25555, 25554, RowBind::ListCombo},
    {&gCascadeFillSpacing, 2069, 2060, RowBind::Edit},
    {&gCascadeFillStitchLength, 2053, 2052, RowBind::Edit},
    {&gCascadeFillStyle, 2051, 2050, RowBind::ListCombo},
    {&gCascadeFillRepeat, 2064, 2063, RowBind::Edit},
    {&gCascadeFillRepeatOffset, 2066, 2065, RowBind::Edit},
    {&gCascadeFillRepeatSwing, 2068, 2067, RowBind::Edit},
    {&gCascadeFillRandomStyle, 2071, 2070, RowBind::ListCombo},
    {&gCascadeFillStitchLengthRandomRange, 2073, 2072, RowBind::Edit},
    {&gCascadeFillSpacingRandomRange, 2075, 2074, RowBind::Edit},
};
enum : int { kPSCascadeFillPageStyle = 2051, kDropStitch = 2055, kRandomStyle = 2071 };
}  // namespace

// Answers 0 once at least one label of the table was bound and 1 when none was; a list that holds
// only the spacing still gives 0.
int PSCascadeFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kCascadeRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSCascadeFillPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kCascadeRows) loadRow(list, r);
}

int PSCascadeFillPage::setupWindow() {
    int r = PSCascadeFillBase::setupWindow();
    for (const PageRow& row : kCascadeRows) bindControl(row);
    updateCascadeControls();
    return r;
}

void PSCascadeFillPage::setCascadeRow(bool on, const PLabel& label, int first, int second) {
    enablePair(on, label, first, second);
}

void PSCascadeFillPage::updateCascadeControls() {
    // An unbound style counts as 0, so the rule then treats the repeat and random rows as it does
    // for style 0.
    const int s = setting(gCascadeFillStyle) ? choiceOf(gCascadeFillStyle) : 0;
    setCascadeRow(s == 0, gCascadeFillRepeat, 2063, 2064);
    setCascadeRow(s == 0, gCascadeFillRepeatOffset, 2065, 2066);
    setCascadeRow(s == 0, gCascadeFillRepeatSwing, 2067, 2068);
    setCascadeRow(s == 2, gCascadeFillBeanRepeat, 25554, 25555);
    // The minimum stitch length and the chord gap: each with its caption and
    // with its picture.
    const bool drop = choiceOf(gCascadeFillDropStitch) == 1;
    // Styles up to 2 keep both minimums while the drop stitch is on choice 1; style 3 disables
    // them even then.
    const bool kept = s <= 2 && drop;
    setCascadeRow(kept, gCascadeFillMinStitchLength, 2057, 2056);
    setCascadeRow(kept, gCascadeFillMinStitchLength, 2057, 2062);
    setCascadeRow(kept, gCascadeFillMinChordGapDist, 2059, 2058);
    setCascadeRow(kept, gCascadeFillMinChordGapDist, 2059, 2061);
    if (s == 0) {
        setCascadeRow(true, gCascadeFillRandomStyle, 2070, 2071);
        // Choice 1 enables the stitch length range, 2 the spacing range and 3 both; with 0 neither
        // is enabled.
        const int r = choiceOf(gCascadeFillRandomStyle);
        setCascadeRow(r == 1 || r == 3, gCascadeFillStitchLengthRandomRange, 2072, 2073);
        setCascadeRow(r == 2 || r == 3, gCascadeFillSpacingRandomRange, 2074, 2075);
    } else {
        setCascadeRow(false, gCascadeFillRandomStyle, 2070, 2071);
        setCascadeRow(false, gCascadeFillStitchLengthRandomRange, 2072, 2073);
        setCascadeRow(false, gCascadeFillSpacingRandomRange, 2074, 2075);
    }
}

int PSCascadeFillPage::processNotificationEvent(PEvent& e) {
    int answer = PSCascadeFillBase::processNotificationEvent(e);
    // A control's WM_COMMAND carries its window handle in lParam; menus and accelerators send zero
    // there and get the base's answer alone.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == CBN_SELCHANGE &&
        (id == kPSCascadeFillPageStyle || id == kDropStitch || id == kRandomStyle))
        updateCascadeControls();
    return answer;
}
