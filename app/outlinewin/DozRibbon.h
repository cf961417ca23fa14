// The control strip across the top of an outline window, built from its
// tool-bar layout: the segment filter, the hiding buttons, the outline layer's
// display toggles (with their right-click menus), the frame's toggles, the
// move buttons that walk segments and stitches, range select and the
// conversion menu. It is also the window's link for the settings ribbon's
// needle colour view, and keeps the navigator mode the selection drawing
// reads.
#pragma once
#include "corvane/IOutlineWin.h"
#include "designwin/DesignWinRibbon.h"

class DozWin;
class DozRibbon;

// A display toggle of the outline layer over one of its switches: on and off
// change the switch (stored) when it differs, and the window repaints. A
// toggle with a View-menu item (not 0) checks and unchecks it in the menu of
// the window's frame as it goes on and off.
class OutlineSwitchCheck : public DesignRibbonCheck {
public:
    OutlineSwitchCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int tipId,
                       int (DozWin::*get)() const, void (DozWin::*set)(int, int), int menuItem = 0);
    DozWin* getOutlineWindow() const;
    void handleActivation() override { change(1); }
    void handleDeactivation() override { change(0); }

private:
    void change(int on);
    int (DozWin::*get_)() const;
    void (DozWin::*set_)(int, int);
    int menuItem_;
};

// Dots; the right-click menu chooses outline and stitch dots.
class ShowDotsCheck : public OutlineSwitchCheck {
public:
    ShowDotsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int rClickEvent() override;
};
// Beads; the right-click menu chooses the bead kinds shown.
class ShowBeadsCheck : public OutlineSwitchCheck {
public:
    ShowBeadsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int rClickEvent() override;
};
// Stitches; the right-click menu chooses how sequins show.
class ShowStitchCheck : public OutlineSwitchCheck {
public:
    ShowStitchCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int rClickEvent() override;
};
class ShowOutlinesCheck : public OutlineSwitchCheck {
public:
    ShowOutlinesCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
};
// Design repeats; a right click on a unified window opens the repeat
// settings.
class ShowRepeatsCheck : public OutlineSwitchCheck {
public:
    ShowRepeatsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int rClickEvent() override;
};
class ShowSEITLaserBoxesCheck : public OutlineSwitchCheck {
public:
    ShowSEITLaserBoxesCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
};

// Opens the segment filter dialog: 0 on an empty or read-only design, or
// when the dialog does not end with OK.
class DozFilterButton : public DesignRibbonButton {
public:
    DozFilterButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int handleValidClick() override;
};
// Hides the selected (action 0) or unselected (1) segments or shows every
// hidden one (2), on a unified window only.
class SegmentHidingButton : public DesignRibbonButton {
public:
    SegmentHidingButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int action);
    int handleValidClick() override;
    int getAction() const { return action_; }

private:
    int action_;
};
// The conversions that apply to the selection, as a menu under the button.
class ConvertMenuButton : public DesignRibbonButton {
public:
    ConvertMenuButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int handleValidClick() override;
};
// Asks the main window for the selected segments' settings (command 1007).
class SegmentSettingsButton : public DesignRibbonButton {
public:
    SegmentSettingsButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int handleValidClick() override;
};
// Auto close: the current tool gets the H key, pressed and let go.
class EndCloseButton : public DesignRibbonButton {
public:
    EndCloseButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int handleValidClick() override;
};
// Autotrace: the current tool gets the Q key when it is one that traces; the
// toggle stays off for other tools and without a loaded backdrop picture.
class AutotraceCheck : public DesignRibbonCheck {
public:
    AutotraceCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};

// Gives the current tool a key of the design window, pressed and let go, as
// if typed on the canvas; nothing without a tool application. Nothing leaves
// the program.
void giveKeyToCurrentTool(DesignWin* window, int virtualKey);

class DozRibbon : public DesignWinRibbon, public IDozRibbon {
public:
    // Command ids of the strip's controls, as the View menu has them.
    enum {
        kShowDotsId = 181,
        kShowBeadsId = 182,
        kShowOutlinesId = 183,
        kShowStitchId = 185,
        kShowSEITLaserBoxesId = 188,
        kDozFilterId = 198,
        kConvertId = 386,
        kHideSelectedId = 393,
        kHideUnselectedId = 394,
        kShowAllHiddenId = 395,
        kSegmentSettingsId = 414,
        kEndCloseId = 415,
        kAutotraceId = 416,
        kShowRepeatsId = 449,
    };
    // The layouts: large and small pictures.
    static constexpr int kSmallLayout = 9127, kLargeLayout = 9128;

    explicit DozRibbon(DozWin* window);
    ~DozRibbon() override;
    const char* getClassName() const override { return "DozRibbon"; }
    // The ribbon's window, then the controls from the layout of the
    // workstation's button size.
    int setupWindow() override;
    PCButton* createControl(int commandId, PImageList* list, int imageIndex, int width, int height) override;
    DozWin* getOutlineWindow() const { return outline_; }

    // ---- the link ----
    IDozRibbon* setColorView(PSColorView* view) override;
    // The window selects the needle (while the strip has its window);
    // answers the needle.
    int selectNeedle(int needle) override;
    // The registered colour view shows the needle; nothing without one.
    void setColorViewNeedle(int needle);
    PSColorView* getColorView() const { return colorView_; }

    // ---- navigation ----
    // A non-zero step becomes the step (mode 0); 0 means single-point mode
    // with step 1.
    void setNavigatorStep(int step) override;
    // Changes the mode unless it is 1 (single point).
    void setNavigatorMode(int mode);
    int getNavigatorMode() const { return navigatorMode_; }
    DesignRibbonRadio* getSpeed1Radio() override { return speed1_; }
    DesignRibbonRadio* getSpeed10Radio() override { return speed10_; }
    DesignRibbonRadio* getSpeed100Radio() override { return speed100_; }
    DesignRibbonButton* getForwardButton() override { return forward_; }
    DesignRibbonButton* getRewindButton() override { return rewind_; }
    DesignRibbonButton* getNextGroupButton() override { return nextGroup_; }
    DesignRibbonButton* getPreviousGroupButton() override { return previousGroup_; }
    DesignRibbonButton* getJumpToStartButton() override { return jumpToStart_; }
    DesignRibbonButton* getJumpToEndButton() override { return jumpToEnd_; }
    DesignRibbonButton* getMoveBy1Button() override { return moveBy_[0]; }
    DesignRibbonButton* getMoveBy10Button() override { return moveBy_[1]; }
    DesignRibbonButton* getMoveBy100Button() override { return moveBy_[2]; }
    DesignRibbonButton* getMoveBy1000Button() override { return moveBy_[3]; }
    DesignRibbonButton* getMoveByCommandButton() override { return moveBy_[4]; }
    DesignRibbonButton* getMoveByColorButton() override { return moveBy_[5]; }
    DesignRibbonButton* getMoveToEndsButton() override { return moveBy_[6]; }
    DesignRibbonButton* getCurrentMoveButton() override { return currentMoveButton_; }
    void setCurrentMoveButton(DesignRibbonButton* button) override { currentMoveButton_ = button; }
    DesignRibbonCheck* getRangeSelectCheck() override { return rangeSelect_; }
    DesignRibbonButton* getHighlightBackwardButton() const { return highlightBackward_; }
    DesignRibbonButton* getHighlightForwardButton() const { return highlightForward_; }
    DesignRibbonButton* getSelectHighlightedButton() const { return selectHighlighted_; }

    ShowBeadsCheck* getShowBeadsCheck() const { return showBeads_; }
    ShowDotsCheck* getShowDotsCheck() const { return showDots_; }
    ShowStitchCheck* getShowStitchCheck() const { return showStitch_; }
    ShowOutlinesCheck* getShowOutlinesCheck() const { return showOutlines_; }
    ShowRepeatsCheck* getShowRepeatsCheck() const { return showRepeats_; }
    ShowSEITLaserBoxesCheck* getShowSEITLaserBoxesCheck() const { return showSEITLaserBoxes_; }
    DozFilterButton* getDozFilterButton() const { return filter_; }
    SegmentHidingButton* getHideSelectedButton() const { return hideSelected_; }
    SegmentHidingButton* getHideUnselectedButton() const { return hideUnselected_; }
    SegmentHidingButton* getShowAllHiddenButton() const { return showAllHidden_; }
    AutotraceCheck* getAutotraceCheck() const { return autotrace_; }
    EndCloseButton* getEndCloseButton() const { return endClose_; }
    ConvertMenuButton* getConvertMenuButton() const { return convert_; }
    SegmentSettingsButton* getSegmentSettingsButton() const { return segmentSettings_; }

private:
    DozWin* outline_;
    PSColorView* colorView_ = nullptr;
    DozFilterButton* filter_ = nullptr;
    ShowBeadsCheck* showBeads_ = nullptr;
    ShowDotsCheck* showDots_ = nullptr;
    ShowStitchCheck* showStitch_ = nullptr;
    ShowOutlinesCheck* showOutlines_ = nullptr;
    ShowRepeatsCheck* showRepeats_ = nullptr;
    ShowSEITLaserBoxesCheck* showSEITLaserBoxes_ = nullptr;
    DesignRibbonButton* previousGroup_ = nullptr;
    DesignRibbonButton* rewind_ = nullptr;
    DesignRibbonButton* forward_ = nullptr;
    DesignRibbonButton* nextGroup_ = nullptr;
    DesignRibbonButton* highlightBackward_ = nullptr;
    DesignRibbonButton* highlightForward_ = nullptr;
    DesignRibbonButton* selectHighlighted_ = nullptr;
    DesignRibbonButton* jumpToStart_ = nullptr;
    DesignRibbonButton* jumpToEnd_ = nullptr;
    DesignRibbonRadio* speed1_ = nullptr;
    DesignRibbonRadio* speed10_ = nullptr;
    DesignRibbonRadio* speed100_ = nullptr;
    EndCloseButton* endClose_ = nullptr;
    AutotraceCheck* autotrace_ = nullptr;
    SegmentSettingsButton* segmentSettings_ = nullptr;
    ConvertMenuButton* convert_ = nullptr;
    SegmentHidingButton* hideSelected_ = nullptr;
    SegmentHidingButton* hideUnselected_ = nullptr;
    SegmentHidingButton* showAllHidden_ = nullptr;
    int navigatorMode_ = 0;
    DesignRibbonButton* moveBy_[7] = {};
    DesignRibbonCheck* rangeSelect_ = nullptr;
    DesignRibbonButton* currentMoveButton_ = nullptr;
};
