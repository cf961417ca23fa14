// The strips across the top of a design window: a ribbon of small toggles
// and buttons in one row. The base builds the frame's four view toggles
// (commands, grid, 3-D stitches and the Draw Ribbon); each concrete strip
// builds its own controls.
#pragma once
#include "kestrow/PCButton.h"
#include "kestrow/PRibbon.h"
#include <functional>

class DesignWin;

// A toggle of a strip whose handler hears the state it was switched to,
// whether by a press or by the window setting it.
class RibbonCheck : public PCCheck {
public:
    RibbonCheck(int id, std::function<void(int on)> handler);
    const char* getClassName() const override { return "RibbonCheck"; }
    // A press flips the toggle, then the handler hears the new state.
    void activation() override;
    // Runs the handler with the state given.
    void toggled(int on);

private:
    std::function<void(int on)> handler_;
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
    static constexpr int kButtonWidth = 23;
    static constexpr int kHeight = 27;

    explicit DesignWinRibbon(DesignWin* window);
    const char* getClassName() const override { return "DesignWinRibbon"; }
    // The ribbon's window is made: its controls are built and laid out.
    int setupWindow() override;
    // Lays the controls out left to right within the margin, one gap apart.
    void organize() override;

    DesignWin* getDesignWindow() const { return window_; }
    // The frame's four toggles; null until built and on strips without them.
    RibbonCheck* getShowTrimsCheck() const { return showTrims_; }
    RibbonCheck* getShowGridCheck() const { return showGrid_; }
    RibbonCheck* getShow3DStitchesCheck() const { return show3DStitches_; }
    RibbonCheck* getShowDrawRibbonCheck() const { return showDrawRibbon_; }

protected:
    // The handler of a toggle over one of the window's switches: the
    // switch changes (and is stored) only when the toggle's state differs
    // from it, and the window shows the change.
    template <class W>
    static std::function<void(int on)> settingHandler(W* w, int (W::*get)() const, void (W::*set)(int, int)) {
        return [w, get, set](int on) {
            if (!w || (w->*get)() == (on ? 1 : 0)) return;
            (w->*set)(on ? 1 : 0, 1);
            w->repaint();
        };
    }
    // Lays the controls out left to right from x.
    void layOutFrom(int x);
    // Builds the strip's controls; the base builds the frame's four toggles.
    virtual void buildControls();
    // Adds the control to the strip as its child (the strip owns it).
    template <class C>
    C* addControl(C* control) {
        control->setParent(this);
        internalAdd(control, kButtonWidth);
        return control;
    }

private:
    DesignWin* window_;
    RibbonCheck* showTrims_ = nullptr;
    RibbonCheck* showGrid_ = nullptr;
    RibbonCheck* show3DStitches_ = nullptr;
    RibbonCheck* showDrawRibbon_ = nullptr;
};
