// The strips across the top of a design window: one row of small picture
// buttons, toggles and radios, built from a tool-bar resource (the command ids
// and the picture strip of one number) through the concrete strip's control
// factory, groups parted by etched lines, each control with its tip. The base
// makes the frame's four view toggles (commands, grid, 3-D stitches and the
// player strip) and keeps the navigator step the navigator buttons share.
#pragma once
#include "kestrow/PCButton.h"
#include "kestrow/PImageList.h"
#include "kestrow/PRibbon.h"
#include <map>
#include <memory>
#include <vector>

class DesignWin;
class DesignWinRibbon;
class PTooltip;

// A push button of a strip, drawn from one picture of the strip's list.
class DesignRibbonButton : public PCButton {
public:
    DesignRibbonButton(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y, int width,
                       int height);
    const char* getClassName() const override { return "DesignRibbonButton"; }
    DesignWinRibbon* getStrip() const { return strip_; }
    // The strip's design window, or null.
    DesignWin* getDesignWindow() const;
    // A completed left press: answers 1 when the button acted, else 0.
    virtual int handleValidClick() { return 0; }
    // A right click: answers 1 when the button acted, else 0.
    virtual int rClickEvent() { return 0; }
    void activation() override { handleValidClick(); }
    void rClick(const GPoint&) override { rClickEvent(); }
    void release() override { PCButton::release(); }

private:
    DesignWinRibbon* strip_;
};

// A toggle of a strip: a press flips it and runs the handler of the new
// state; the window sets it from its own state with toggled().
class DesignRibbonCheck : public PCCheck {
public:
    DesignRibbonCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y, int width,
                      int height, int flag);
    const char* getClassName() const override { return "DesignRibbonCheck"; }
    DesignWinRibbon* getStrip() const { return strip_; }
    DesignWin* getDesignWindow() const;
    // The toggle went on (off).
    virtual void handleActivation() {}
    virtual void handleDeactivation() {}
    // A right click: answers 1 when the toggle acted (showed its menu).
    virtual int rClickEvent() { return 0; }
    void activation() override;
    void rClick(const GPoint&) override { rClickEvent(); }
    // Shows the state and runs its handler, as a press to it would.
    void toggled(int on);

private:
    DesignWinRibbon* strip_;
};

// A radio of a strip: selecting it by a press unselects the strip's other
// radios and runs its handler; select() alone only changes its look.
class DesignRibbonRadio : public PCRadio {
public:
    DesignRibbonRadio(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y, int width,
                      int height, int flag);
    const char* getClassName() const override { return "DesignRibbonRadio"; }
    DesignWinRibbon* getStrip() const { return strip_; }
    DesignWin* getDesignWindow() const;
    virtual void handleActivation() {}
    void activation() override;

private:
    DesignWinRibbon* strip_;
};

// The frame's view toggles.
class ShowGridCheck : public DesignRibbonCheck {
public:
    ShowGridCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};
class ShowTrimsCheck : public DesignRibbonCheck {
public:
    ShowTrimsCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};
class Show3DStitchesCheck : public DesignRibbonCheck {
public:
    Show3DStitchesCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};
class ShowDrawRibbonCheck : public DesignRibbonCheck {
public:
    ShowDrawRibbonCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};

class DesignWinRibbon : public PRibbon {
public:
    // Command ids of the frame's toggles, as the View menu has them.
    enum {
        kShowTrimsId = 180,
        kShow3DStitchesId = 186,
        kShowDrawRibbonId = 197,
        kShowGridId = 199,
    };
    // The transparent colour of the strips' pictures.
    static constexpr COLORREF kLightGrey = 0x00C0C0C0;
    // The menu resource whose one pop-up the toggles' right-click menus fill.
    static constexpr const char* kButtonMenuName = "BUTTONMENU";

    // A strip 34 pixels high with large tool buttons, else 25; app is passed
    // on to the ribbon (null from both concrete strips).
    explicit DesignWinRibbon(DesignWin* window, PAppInterface* app = nullptr);
    ~DesignWinRibbon() override;
    const char* getClassName() const override { return "DesignWinRibbon"; }
    // The strip height the workstation's button size gives.
    static int stripHeight();

    // Builds the strip from the tool-bar resource: 1 when built; 0 for a
    // missing resource, one not of version 1 or an image list that cannot be
    // made, leaving the strip empty. Each non-zero id takes the next picture
    // whether or not the factory made a control for it; a separator adds a
    // hidden spacer only after a control that was made.
    int buildFromToolBar(int resourceNumber);
    // The control for one command id of the layout, not yet added; null for
    // an id the strip does not offer. The base makes the frame's toggles.
    virtual PCButton* createControl(int commandId, PImageList* list, int imageIndex, int width, int height);
    // The width the layout gives the control of a command id: the picture's
    // width plus 7 unless the strip's control is of another width.
    virtual int controlWidth(int commandId, int pictureWidth) const {
        (void)commandId;
        return pictureWidth;
    }
    // The step of the older navigator buttons.
    virtual void setNavigatorStep(int step) { navigatorStep_ = step; }
    int getNavigatorStep() const { return navigatorStep_; }

    // The outline strip's navigation controls; null on other strips.
    virtual DesignRibbonRadio* getSpeed1Radio() { return nullptr; }
    virtual DesignRibbonRadio* getSpeed10Radio() { return nullptr; }
    virtual DesignRibbonRadio* getSpeed100Radio() { return nullptr; }
    virtual DesignRibbonButton* getForwardButton() { return nullptr; }
    virtual DesignRibbonButton* getRewindButton() { return nullptr; }
    virtual DesignRibbonButton* getNextGroupButton() { return nullptr; }
    virtual DesignRibbonButton* getPreviousGroupButton() { return nullptr; }
    virtual DesignRibbonButton* getJumpToStartButton() { return nullptr; }
    virtual DesignRibbonButton* getJumpToEndButton() { return nullptr; }
    virtual DesignRibbonButton* getMoveBy1Button() { return nullptr; }
    virtual DesignRibbonButton* getMoveBy10Button() { return nullptr; }
    virtual DesignRibbonButton* getMoveBy100Button() { return nullptr; }
    virtual DesignRibbonButton* getMoveBy1000Button() { return nullptr; }
    virtual DesignRibbonButton* getMoveByCommandButton() { return nullptr; }
    virtual DesignRibbonButton* getMoveByColorButton() { return nullptr; }
    virtual DesignRibbonButton* getMoveToEndsButton() { return nullptr; }
    virtual DesignRibbonButton* getCurrentMoveButton() { return nullptr; }
    virtual void setCurrentMoveButton(DesignRibbonButton*) {}
    virtual DesignRibbonCheck* getRangeSelectCheck() { return nullptr; }

    DesignWin* getDesignWindow() const { return window_; }
    ShowTrimsCheck* getShowTrimsCheck() const { return showTrims_; }
    ShowGridCheck* getShowGridCheck() const { return showGrid_; }
    Show3DStitchesCheck* getShow3DStitchesCheck() const { return show3DStitches_; }
    ShowDrawRibbonCheck* getShowDrawRibbonCheck() const { return showDrawRibbon_; }
    PImageList* getImageList() { return &imageList_; }
    PTooltip* getTooltip() const { return tooltip_; }

    // Etched lines along the top and bottom edges and down each spacer.
    int paintEvent(PEvent& e) override;
    // The controls left to right from the margin, each with its own size,
    // centred in the strip's height.
    void organize() override;
    // A new tip window for the strip: every control with an id and a tip
    // text is attached to it.
    void attachToolTips();

    // One item of a toggle's right-click menu.
    struct MenuItem {
        int commandId;
        int stringId;
        int checked;
    };
    // The right-click menu of a control: the pop-up of "BUTTONMENU" emptied,
    // the items appended in order with their checks, shown at the control's
    // lower-left corner on the design window, whose command handler gets a
    // chosen item. Answers 1; 0 without a window or the menu resource.
    int showButtonMenu(PCButton* control, const std::vector<MenuItem>& items);

protected:
    // Adds the control (owned by the strip from then on) with its size.
    void addSized(PCButton* control, int width, int height);

private:
    DesignWin* window_;
    PImageList imageList_{0, 0};
    std::map<PWindow*, GPoint> sizes_;
    PTooltip* tooltip_ = nullptr;  // a child window of the strip
    ShowTrimsCheck* showTrims_ = nullptr;
    ShowGridCheck* showGrid_ = nullptr;
    Show3DStitchesCheck* show3DStitches_ = nullptr;
    ShowDrawRibbonCheck* showDrawRibbon_ = nullptr;
    int navigatorStep_ = 1;
};
