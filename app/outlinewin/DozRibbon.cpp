#include "outlinewin/DozRibbon.h"
#include "corvane/PSSimpleViews.h"
#include "outlinewin/DozWin.h"

DozRibbon::DozRibbon(DozWin* window) : DesignWinRibbon(window), outline_(window) {}

IDozRibbon* DozRibbon::setColorView(PSColorView* view) {
    colorView_ = view;
    return this;
}

int DozRibbon::selectNeedle(int needle) {
    if (outline_ && isValidWindow()) outline_->selectVirtualNeedle(needle);
    return needle;
}

void DozRibbon::setColorViewNeedle(int needle) {
    if (colorView_) colorView_->setNeedleNumber(static_cast<uint16_t>(needle));
}

void DozRibbon::setNavigationMode(int mode) {
    if (navigatorMode_ != 1) navigatorMode_ = mode;
}

namespace {
// The outline layer's display toggles and the switches they drive.
struct DisplayToggle {
    int id;
    RibbonCheck* DozRibbon::*slot;
    int (DozWin::*get)() const;
    void (DozWin::*set)(int, int);
};
}  // namespace

void DozRibbon::buildControls() {
    filter_ = addControl(new PCButton(kDozFilterId, 0, 0, kButtonWidth, kButtonWidth - 1));
    hideSelected_ = addControl(new PCButton(kHideSelectedId, 0, 0, kButtonWidth, kButtonWidth - 1));
    hideUnselected_ = addControl(new PCButton(kHideUnselectedId, 0, 0, kButtonWidth, kButtonWidth - 1));
    showAllHidden_ = addControl(new PCButton(kShowAllHiddenId, 0, 0, kButtonWidth, kButtonWidth - 1));
    DesignWinRibbon::buildControls();
    static const DisplayToggle toggles[] = {
        {kShowDotsId, &DozRibbon::showDots_, &DozWin::isDotsOn, &DozWin::setShowDots},
        {kShowBeadsId, &DozRibbon::showBeads_, &DozWin::isShowBeadsOn, &DozWin::setShowBeads},
        {kShowStitchId, &DozRibbon::showStitch_, &DozWin::isShowStitchesOn, &DozWin::setShowStitches},
        {kShowOutlinesId, &DozRibbon::showOutlines_, &DozWin::isShowOutlinesOn, &DozWin::setShowOutlines},
        {kShowRepeatsId, &DozRibbon::showRepeats_, &DozWin::isShowDesignRepeatsOn, &DozWin::setShowDesignRepeats},
        {kShowSEITLaserBoxesId, &DozRibbon::showSEITLaserBoxes_, &DozWin::isShowSEITLaserBoxesOn,
         &DozWin::setShowSEITLaserBoxes},
    };
    for (const DisplayToggle& t : toggles)
        this->*t.slot = addControl(new RibbonCheck(t.id, settingHandler(outline_, t.get, t.set)));
}
