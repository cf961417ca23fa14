/*
 * Switches a page between two groups of controls that exclude each other: jagging, density profile
 * and travelling route on one side, contour stitching on the other. Setup picks the group from the
 * stored contour choice, and later clicks pick it from the check box. Separately, the return
 * stitch style is enabled by two flags or by style mode, and its chosen value in turn decides
 * whether the repeat is available.
 */
#include "stitchpages/PSSatinEffectPage.h"

namespace {
const PageRow kSatinEffectRows[] = {
    {&gJagged, 5351, 5350, RowBind::ListCombo},
    {&gJaggingRange, 5353, 5352, RowBind::Edit},
    {&gJaggingMinRange, 5366, 5365, RowBind::Edit},
    {&gJagRandomness, 5380, 5379, RowBind::Edit},
    {&gDensityProfile, 5354, 5355, RowBind::ImageCombo},
    {&gTatamiDensityGraduation, 5357, 5356, RowBind::Edit},
    {&gTatamiTravellingRoute, 5364, 5363, RowBind::ImageCombo},
    {&gIsContourStitch, 5359, 5358, RowBind::CheckBox, 5360},
    {&gContourStitchDensity, 5362, 5361, RowBind::Edit},
    {&gContourMinStitchLength, 5368, 5367, RowBind::Edit},
    {&gContourShortStitchEndType, 5372, 5371, RowBind::ListCombo},
    {&gContourStitchDensityType, 5376, 5375, RowBind::ListCombo},
    {&gContourShortStitchPercentage, 5374, 5373, RowBind::Edit},
    {&gStartRunThreshold, 5419, 5418, RowBind::Edit},
    {&gSatinReturnStitchStyle, 5424, 5423, RowBind::ListCombo},
    {&gSatinReturnStitchRepeat, 5422, 5425, RowBind::ListCombo},
};
enum : int { kContour = 5359, kContourInclude = 5360, kPSSatinEffectPageReturnStyle = 5424 };
// Enabling and disabling both use these lists, so a control added to one of the groups belongs
// here as well as in the table above.
#define JAG_CONTROLS 5350, 5351, 5352, 5353, 5365, 5366, 5379, 5380, 5355, 5354, 5356, 5357, 5363, 5364
#define CONTOUR_CONTROLS 5361, 5362, 5367, 5368, 5371, 5372, 5375, 5376, 5373, 5374
}  // namespace

int PSSatinEffectPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kSatinEffectRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSSatinEffectPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kSatinEffectRows) loadRow(list, r);
}

void PSSatinEffectPage::enableContourControls(bool on) { enable({CONTOUR_CONTROLS}, on); }

int PSSatinEffectPage::setupWindow() {
    int r = PSSatinEffectBase::setupWindow();
    for (const PageRow& row : kSatinEffectRows) bindControl(row);
    if (!setting(gSatinReturnStitchStyle) && !setting(gSatinReturnStitchRepeat)) hide({5420});
    // The switch needs both the contour box and its density. If either is unbound, the include box
    // is hidden and neither group is changed.
    if (!setting(gIsContourStitch) || !setting(gContourStitchDensity)) {
        hide({kContourInclude});
    } else if (choiceOf(gIsContourStitch) != 1 || lockedOut()) {
        enableContourControls(false);
        enableJagControls();
    } else {
        enableContourControls(true);
        disableJagControls();
    }
    updateReturnStitchControls();
    setUpDone = 1;
    return r;
}

void PSSatinEffectPage::onContourChanged() {
    // Reads the box as it stands now, where setup read the stored choice, so a click takes effect
    // at once.
    if (!has(kContour) || !setting(gIsContourStitch)) return;
    if (!isChecked(kContour) || lockedOut()) {
        enableContourControls(false);
        enableJagControls();
    } else {
        enableContourControls(true);
        disableJagControls();
    }
}

void PSSatinEffectPage::enableJagControls() {
    if (lockedOut()) return;
    enable({JAG_CONTROLS});
}

void PSSatinEffectPage::disableJagControls() { disable({JAG_CONTROLS}); }

void PSSatinEffectPage::updateReturnStitchControls() {
    // Both flags must be set, or the page be in style mode, for the style row to be enabled. The
    // repeat is worked out separately right after.
    enable({kPSSatinEffectPageReturnStyle, 5423, 5420}, (connectionEndFive && patternTypeZero) || styleMode());
    updateReturnStitchRepeat();
}

void PSSatinEffectPage::updateReturnStitchRepeat() {
    if (!setting(gSatinReturnStitchStyle)) return;
    // The setting takes the combo's text before its choice is read; otherwise the test below would
    // use the previous selection. Only choice 1 enables the repeat outside style mode.
    takeComboText(gSatinReturnStitchStyle, kPSSatinEffectPageReturnStyle);
    enable({5425, 5422}, choiceOf(gSatinReturnStitchStyle) == 1 || styleMode());
}

int PSSatinEffectPage::processNotificationEvent(PEvent& e) {
    int answer = PSSatinEffectBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    switch (e.getCommandId()) {
    case kContour: onContourChanged(); break;
    case kContourInclude:
        if (!isChecked(kContourInclude)) {
            disable({kContour});
            enableContourControls(false);
        } else {
            // The contour box is enabled first, then its check mark decides which group is
            // available. Checking the include box alone does not turn contour stitching on.
            enable({kContour});
            onContourChanged();
        }
        break;
    case kPSSatinEffectPageReturnStyle:
        if (e.getNotifyCode() == CBN_SELCHANGE) updateReturnStitchRepeat();
        break;
    // A command from any other control reads the two flags again and brings the return stitch rows
    // up to date.
    default: updateReturnStitchControls(); break;
    }
    return answer;
}
