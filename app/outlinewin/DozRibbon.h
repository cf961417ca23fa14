// The control strip across the top of an outline window: the frame's view
// toggles, the outline layer's display toggles, the segment filter and the
// hiding buttons. It is also the window's link for the settings ribbon's
// needle colour view, and keeps the navigation mode the navigators use.
#pragma once
#include "corvane/IOutlineWin.h"
#include "designwin/DesignWinRibbon.h"

class DozWin;

class DozRibbon : public DesignWinRibbon, public IDozRibbon {
public:
    // Command ids of the strip's own controls, as the View menu has them.
    enum {
        kShowDotsId = 181,
        kShowBeadsId = 182,
        kShowOutlinesId = 183,
        kShowStitchId = 185,
        kShowSEITLaserBoxesId = 188,
        kDozFilterId = 198,
        kHideSelectedId = 393,
        kHideUnselectedId = 394,
        kShowAllHiddenId = 395,
        kShowRepeatsId = 449,
    };

    explicit DozRibbon(DozWin* window);
    const char* getClassName() const override { return "DozRibbon"; }

    // ---- the link ----
    IDozRibbon* setColorView(PSColorView* view) override;
    // The window selects the needle (while the strip has its window);
    // answers the needle.
    int selectNeedle(int needle) override;
    // The registered colour view shows the needle; nothing without one.
    void setColorViewNeedle(int needle);
    PSColorView* getColorView() const { return colorView_; }

    // 0, 1 or 2; a strip in mode 1 keeps it.
    void setNavigationMode(int mode);
    int getMode() const { return navigatorMode_; }

    RibbonCheck* getShowBeadsCheck() const { return showBeads_; }
    RibbonCheck* getShowDotsCheck() const { return showDots_; }
    RibbonCheck* getShowStitchCheck() const { return showStitch_; }
    RibbonCheck* getShowOutlinesCheck() const { return showOutlines_; }
    RibbonCheck* getShowRepeatsCheck() const { return showRepeats_; }
    RibbonCheck* getShowSEITLaserBoxesCheck() const { return showSEITLaserBoxes_; }
    PCButton* getDozFilterButton() const { return filter_; }
    PCButton* getHideSelectedButton() const { return hideSelected_; }
    PCButton* getHideUnselectedButton() const { return hideUnselected_; }
    PCButton* getShowAllHiddenButton() const { return showAllHidden_; }

protected:
    // The frame's toggles, then the filter, hiding buttons and display
    // toggles.
    void buildControls() override;

private:
    DozWin* outline_;
    PSColorView* colorView_ = nullptr;
    int navigatorMode_ = 0;
    PCButton* filter_ = nullptr;
    PCButton* hideSelected_ = nullptr;
    PCButton* hideUnselected_ = nullptr;
    PCButton* showAllHidden_ = nullptr;
    RibbonCheck* showBeads_ = nullptr;
    RibbonCheck* showDots_ = nullptr;
    RibbonCheck* showStitch_ = nullptr;
    RibbonCheck* showOutlines_ = nullptr;
    RibbonCheck* showRepeats_ = nullptr;
    RibbonCheck* showSEITLaserBoxes_ = nullptr;
};
