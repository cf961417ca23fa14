#include "stitchpages/PSCornerPage.h"
#include "stitchpages/PSSatinEffectPage.h"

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
#define CORNER_FIELDS 5305, 5304, 5302, 5301, 5308, 5307, 1000, 1002, 1001, 1003
}  // namespace

int PSCornerPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kCornerRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSCornerPage::setSatinEffectsPage(PSSatinEffectPage* page) {
    satinEffectsPage = page;
    contourSetting = page ? page->getContourSetting() : nullptr;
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
        if (contourSetting->getSelectedInd() == 1 || lockedOut()) {
            disableForContour();
            contourApplied = 1;
        } else {
            enableAfterContour();
            contourApplied = 0;
        }
    }
    return r;
}

void PSCornerPage::disableForContour() { disable({CORNER_FIELDS}); }
// A read-only sheet keeps its fields disabled when the contour switch goes off.
void PSCornerPage::enableAfterContour() {
    if (!lockedOut()) enable({CORNER_FIELDS});
}

void PSCornerPage::updateContourState() {
    if (!satinEffectsPage || !contourSetting) return;
    const bool on = contourSetting->getSelectedInd() == 1;
    if (on && !contourApplied) {
        disableForContour();
        contourApplied = 1;
    } else if (!on && contourApplied) {
        enableAfterContour();
        contourApplied = 0;
    }
}

int PSCornerPage::processNotificationEvent(PEvent& e) {
    int answer = PSCornerBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam()) updateContourState();
    return answer;
}

int PSCornerPage::notifyEvent(PEvent& e) {
    int answer = PSCornerBase::notifyEvent(e);
    if (isBeingShown(e)) updateContourState();
    return answer;
}
