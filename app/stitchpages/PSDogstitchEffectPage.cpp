/*
 * Runs the fur effects page from a table of rows and keeps two control groups exclusive: contour
 * stitching and density. The stitch type flag comes from the fur stitch page, so a change there
 * shows here only when set-up or a control notification evaluates the rule again. With type 1 the
 * contour group is on and the density group off; otherwise it is the reverse. A locked-out page
 * turns the contour group off and leaves the density group as it was.
 */
#include "stitchpages/PSDogstitchEffectPage.h"

namespace {
const PageRow kFurEffectRows[] = {
    {&gDogstitchJagged, 5351, 5350, RowBind::ListCombo},
    {&gDogstitchJaggingRange, 5353, 5352, RowBind::Edit},
    {&gDogstitchJaggingMinRange, 5366, 5365, RowBind::Edit},
    {&gDogstitchJagRandomness, 5380, 5379, RowBind::Edit},
    {&gDogstitchDensityProfile, 5354, 5355, RowBind::ImageCombo},
    {&gDogstitchDensityGraduation, 5357, 5356, RowBind::Edit},
    {&gDogstitchTravellingRoute, 5364, 5363, RowBind::ImageCombo},
    {&gDogstitchContourStitchDensity, 5362, 5361, RowBind::Edit},
    {&gDogstitchContourMinStitchLength, 5368, 5367, RowBind::Edit},
    {&gDogstitchContourStitchDensityType, 5372, 5371, RowBind::ListCombo},
    {&gDogstitchContourShortStitchPercentage, 5374, 5373, RowBind::Edit},
    {&gDogstitchStartRunThreshold, 5384, 5382, RowBind::Edit},
};
// These expand to bare id lists, so callers supply the braces.
#define CONTOUR_GROUP 5371, 5372, 5361, 5362, 5373, 5374, 5367, 5368
#define DENSITY_GROUP 5355, 5354, 5356, 5357, 5363, 5364
}  // namespace

int PSDogstitchEffectPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kFurEffectRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSDogstitchEffectPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kFurEffectRows) loadRow(list, r);
}

int PSDogstitchEffectPage::setupWindow() {
    int r = PSDogstitchEffectBase::setupWindow();
    for (const PageRow& row : kFurEffectRows) bindControl(row);
    // Without type 1 or the contour density setting, set-up leaves both groups as the binding left
    // them.
    if (stitchTypeOne && setting(gDogstitchContourStitchDensity)) {
        if (lockedOut()) {
            disable({CONTOUR_GROUP});
            enableFurDensityGroup();
        } else {
            enable({CONTOUR_GROUP});
            disableFurDensityGroup();
        }
    }
    return r;
}

void PSDogstitchEffectPage::updateFurContourRule() {
    if (!stitchTypeOne || lockedOut()) {
        disable({CONTOUR_GROUP});
        enableFurDensityGroup();
    } else {
        enable({CONTOUR_GROUP});
        disableFurDensityGroup();
    }
}

void PSDogstitchEffectPage::enableFurDensityGroup() {
    // Callers also come here when locked out, so this check keeps the density group from being
    // switched on.
    if (lockedOut()) return;
    enable({DENSITY_GROUP});
}

void PSDogstitchEffectPage::disableFurDensityGroup() { disable({DENSITY_GROUP}); }

int PSDogstitchEffectPage::processNotificationEvent(PEvent& e) {
    int answer = PSDogstitchEffectBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam()) updateFurContourRule();
    return answer;
}
