// The navigation controls of the outline strip: move buttons that step back
// (left click) or forward (right click) through segments or stitches, held
// for repeated steps with the selection published once the press ends; range
// select, which makes every step extend the selection; and the older
// one-direction navigator buttons with their step radios.
#pragma once
#include "designwin/DesignWinRibbon.h"

class DozRibbon;
class PNavigator;

// kind 0..3 move by 1, 10, 100, 1000; 4 to the previous/next command; 5 to
// the previous/next colour group; 6 to the start/end.
class DozNewNavigatorButton : public DesignRibbonButton {
public:
    DozNewNavigatorButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int kind);
    int getKind() const { return kind_; }
    // One move back; answers 1 when something moved.
    int handleValidClick() override;
    // One move forward; answers 1 when something moved.
    int rClickEvent() override;
    // The end of a press: a highlighted range becomes the selection, and
    // the outline layer publishes its selection.
    void release() override;
    // The navigator the button steps: the stitch navigator for commands
    // while stitches show (and in stitch mode), else the segment navigator;
    // null when none applies.
    PNavigator* findNavigator();
    // One move in the direction (0 back, 1 forward): 1 when something moved.
    int move(int direction);

private:
    int click(int direction);
    DozRibbon* strip_;
    int kind_;
};

// kind 1 previous group, 2 back, 3 forward, 4 next group, 5 highlight
// forward, 6 highlight backward, 7 select the highlighted range, 8 start,
// 9 end; by the strip's navigator step.
class DozNavigatorButton : public DesignRibbonButton {
public:
    DozNavigatorButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int kind);
    int getKind() const { return kind_; }
    int handleValidClick() override;

private:
    DozRibbon* strip_;
    int kind_;
};

// Gives the strip its navigator step when chosen.
class DozNavigatorSpeedRadio : public DesignRibbonRadio {
public:
    DozNavigatorSpeedRadio(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int step);
    int getStep() const { return step_; }
    void handleActivation() override;

private:
    int step_;
};

// Range select of the outline window.
class RangeSelectCheck : public DesignRibbonCheck {
public:
    RangeSelectCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    void handleActivation() override;
    void handleDeactivation() override;
};
