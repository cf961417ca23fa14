/*
 * Binds the fill's corner distances and tolerances to their edits and closes these fields while
 * contour stitch is on. Setup hides the group box of a distance the list lacks, then applies the
 * contour state; later loads and control messages check that state again.
 */
#include "stitchpages/PSCornerPage.h"

namespace {
const PageRow kCornerRows[] = {
    {&gTatamiMiteredDistance, 5305, 5304, RowBind::Edit},    {&gTatamiShortenDistance, 5302, 5301, RowBind::Edit},
    {&gTatamiCappedDistance, 5308, 5307, RowBind::Edit},     {&gTatamiCornerAngleTolerance, 1000, 1002, RowBind::Edit},
    {&gTatamiCornerDisTolerance, 1001, 1003, RowBind::Edit},
};
// The group box of each distance.
struct CornerGroup {
    int box;
    const PLabel* label;
};
const CornerGroup kGroups[] = {
    {5303, &gTatamiMiteredDistance}, {5300, &gTatamiShortenDistance}, {5306, &gTatamiCappedDistance}};
// Holds the edit and caption ids of all the rows in kCornerRows, so a row added there needs its
// two ids here to follow the contour state.
#define CORNER_FIELDS 5305, 5304, 5302, 5301, 5308, 5307, 1000, 1002, 1001, 1003
}  // namespace

int PSCornerPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kCornerRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSCornerPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kCornerRows) loadRow(list, r);
    if (contourSetting) loadCheckBox(list, contourSetting, &gIsContourStitch);
    updateContourState();
}

int PSCornerPage::setupWindow() {
    int r = PSCornerBase::setupWindow();
    for (const PageRow& row : kCornerRows) bindControl(row);
    for (const CornerGroup& g : kGroups) {
        if (!setting(*g.label))
            hide({g.box});
        else
            enable({g.box}, !lockedOut());
    }
    if (contourSetting) {
        // A locked page is treated like contour stitch: the fields are closed and contourApplied
        // notes it.
        if (contourSetting->getSelectedInd() == 1 || lockedOut()) {
            restrictForContour();
            contourApplied = 1;
        } else {
            releaseAfterContour();
            contourApplied = 0;
        }
    }
    return r;
}

void PSCornerPage::restrictForContour() { disable({CORNER_FIELDS}); }

bool PSCornerPage::releaseAfterContour() {
    // On a locked page the fields stay closed, yet the answer is still true.
    if (!lockedOut()) enable({CORNER_FIELDS});
    return true;
}

int PSCornerPage::processNotificationEvent(PEvent& e) {
    int answer = PSCornerBase::processNotificationEvent(e);
    // Runs after the base's handling and only for messages from a control, which carry its window
    // in lParam.
    if (e.getMessage() == WM_COMMAND && e.getLParam()) updateContourState();
    return answer;
}
