// The stitch player strip under a design window's control strip: the remote
// control of the window's player. Its buttons step by a stitch or a colour,
// its radios play backward or forward, pause and stop, a position slider
// marked with the design's colour runs seeks, a speed slider sets the pace and
// a settings button edits how the player plays. It watches the design: added
// segments stop the player, most changes recount the range.
#pragma once
#include "designwin/DesignWinRibbon.h"
#include "fosmere/fosmere.h"
#include <memory>
#include <vector>

class CSliderCtrl;
class CZipSliderCtl;
class DrawRibbon;
class GDevice;

// A player radio: value 0 play backward, 1 play forward, 2 pause, 3 stop.
class DrawRibbonRadio : public DesignRibbonRadio {
public:
    DrawRibbonRadio(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int value);
    int getValue() const { return value_; }
    void handleActivation() override;

private:
    DrawRibbon* strip_;
    int value_;
};

// A stepping button of the player: kind 0 previous stitch, 1 next stitch,
// 6 previous colour, 7 next colour (the player state it leaves).
class PlayerStepButton : public DesignRibbonButton {
public:
    PlayerStepButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height, int kind);
    int handleValidClick() override;

private:
    DrawRibbon* strip_;
    int kind_;
};
class PreviousStitchButton : public PlayerStepButton {
public:
    PreviousStitchButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
        : PlayerStepButton(strip, id, list, imageIndex, width, height, 0) {}
};
class NextStitchButton : public PlayerStepButton {
public:
    NextStitchButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
        : PlayerStepButton(strip, id, list, imageIndex, width, height, 1) {}
};
class PreviousColorButton : public PlayerStepButton {
public:
    PreviousColorButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
        : PlayerStepButton(strip, id, list, imageIndex, width, height, 6) {}
};
class NextColorButton : public PlayerStepButton {
public:
    NextColorButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
        : PlayerStepButton(strip, id, list, imageIndex, width, height, 7) {}
};
// Opens the player's settings.
class DrawSettingButton : public DesignRibbonButton {
public:
    DrawSettingButton(DrawRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height);
    int handleValidClick() override;

private:
    DrawRibbon* strip_;
};

class DrawRibbon : public DesignWinRibbon, public PObserver {
public:
    enum {
        kPlayBackwardId = 359,
        kPlayForwardId = 360,
        kPauseId = 361,
        kStopId = 362,
        kPositionSliderId = 1000,
        kSpeedSliderId = 2000,
        kThumbBitmap = 9150,
    };
    // The player's last action: 0 previous stitch, 1 next stitch, 2 playing
    // backward, 3 playing forward, 4 paused, 5 stopped, 6 previous colour,
    // 7 next colour.
    enum PlayerState {
        kPreviousStitch = 0,
        kNextStitch = 1,
        kPlayingBackward = 2,
        kPlayingForward = 3,
        kPaused = 4,
        kStopped = 5,
        kPreviousColor = 6,
        kNextColor = 7
    };
    // The layouts: small and large pictures.
    static constexpr int kSmallLayout = 9129, kLargeLayout = 9130;
    // The position slider's width, in pixels.
    static constexpr int kBarWidth = 500;
    // The speed slider's width, in pixels.
    static constexpr int kSpeedWidth = 100;

    // Made hidden: the window shows it when asked.
    explicit DrawRibbon(DesignWin* window);
    ~DrawRibbon() override;
    const char* getClassName() const override { return "DrawRibbon"; }
    // The ribbon's window, the controls from the layout of the workstation's
    // button size, then the two sliders over their places.
    int setupWindow() override;
    // The player's controls; no view toggles on this strip.
    PCButton* createControl(int commandId, PImageList* list, int imageIndex, int width, int height) override;
    // The sliders' places keep their own widths.
    int controlWidth(int commandId, int pictureWidth) const override;
    int paintEvent(PEvent& e) override;
    // The sliders' WM_HSCROLL: the position seeks, the speed sets the pace.
    int processEvent(PEvent& e) override;

    // 258, 259 stop and recount; 260-262, 264-268, 272, 273, 277, 278, 280
    // recount; anything else nothing.
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "DrawRibbon"; }

    // The position; -1 means the end (the stitch count).
    void setPosition(int position);
    // The position kept within 0 and the stitch count.
    int getPosition() const;
    int getStitchRange() const { return stitchRange_; }
    // The total (0 when negative) becomes the end of the position, and the
    // position slider shows one band per run: run i ends at the sum of the
    // first i + 1 counts over the total of the slider's width, in colour i.
    void setStitchRange(int total, const std::vector<int>& counts, const std::vector<COLORREF>& colours);
    // The bands in the rectangle (device pixels), the rest in the button
    // face colour: what the position shows under its thumb.
    void drawColourBar(GDevice& dc, const RECT& r) const;
    RECT getColourBarRect() const;
    // The speed slider's step within 0..10 (0 without the slider).
    int getSpeed() const;
    // The position slider's position within its range, 0 and the range.
    int getSliderPosition() const;
    CZipSliderCtl* getPositionSlider() const { return positionSlider_.get(); }
    CSliderCtrl* getSpeedSlider() const { return speedSlider_.get(); }

    // The window stops its player and the strip shows Stop; nothing while
    // the strip has no window.
    void stopPlayer();
    // The window resets its player (to show the end of the design).
    void resetParentPlayer();
    // The Stop radio as if pressed: the player stops.
    void activateStop();
    // The radios' looks only (no action runs).
    void showStopped();
    void showPaused();
    // The four settings of the player, edited in their dialog: on OK
    // written back to the window.
    void editSettings();
    int getPlayerState() const { return playerState_; }
    void setPlayerState(int state) { playerState_ = state; }
    // The player buttons show its state and the strip repaints them.
    void refreshControls();
    void updateButtons();
    PCRadio* getStopRadio() const { return stop_; }
    PCRadio* getPauseRadio() const { return pause_; }
    PCRadio* getPlayForwardRadio() const { return playForward_; }
    PCRadio* getPlayBackwardRadio() const { return playBackward_; }
    PCButton* getNextColorButton() const { return nextColor_; }
    PCButton* getPreviousColorButton() const { return previousColor_; }
    PCButton* getNextStitchButton() const { return nextStitch_; }
    PCButton* getPreviousStitchButton() const { return previousStitch_; }
    PCButton* getSettingsButton() const { return settings_; }

private:
    void makeSliders();
    int stitchRange_ = 100;
    int position_ = 0;
    int playerState_ = kStopped;
    std::vector<int> runEnds_;  // cumulative stitch counts
    std::vector<COLORREF> runColours_;
    PCButton* previousStitch_ = nullptr;
    PCButton* nextStitch_ = nullptr;
    PCRadio* playBackward_ = nullptr;
    PCRadio* playForward_ = nullptr;
    PCRadio* pause_ = nullptr;
    PCRadio* stop_ = nullptr;
    PCButton* previousColor_ = nullptr;
    PCButton* nextColor_ = nullptr;
    PCButton* settings_ = nullptr;
    PCButton* positionPlaceholder_ = nullptr;
    PCButton* speedPlaceholder_ = nullptr;
    PCButton* spare_ = nullptr;
    std::unique_ptr<CZipSliderCtl> positionSlider_;
    std::unique_ptr<CSliderCtrl> speedSlider_;
};
