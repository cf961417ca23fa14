// The stitch player strip under a design window's control strip: its radios
// show the player's state (Stop stops the player), its position runs from 0
// to the design's stitch count over a bar coloured by the design's runs of
// one colour. It watches the design it is attached to.
#pragma once
#include "designwin/DesignWinRibbon.h"
#include "fosmere/fosmere.h"
#include <vector>

class GDevice;

class DrawRibbon : public DesignWinRibbon, public PObserver {
public:
    enum {
        kPlayBackwardId = 359,
        kPlayForwardId = 360,
        kPauseId = 361,
        kStopId = 362,
    };
    // The player's state the radios show.
    enum PlayerState { kPlayingBackward = 2, kPlayingForward = 3, kPaused = 4, kStopped = 5 };
    // Room left of the position bar and the bar's width, in pixels.
    static constexpr int kBarLeft = 2 * DesignWinRibbon::kButtonWidth, kBarWidth = 500;

    // Made hidden: the window shows it when asked.
    explicit DrawRibbon(DesignWin* window);
    const char* getClassName() const override { return "DrawRibbon"; }
    // The radios' presses: Stop stops the player.
    int processCommandEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    // The radios lie right of the position bar.
    void organize() override;

    // Changes of the design come to the strip; it has nothing to do for
    // them until the window plays stitches.
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "DrawRibbon"; }

    // The position; -1 means the end (the stitch count).
    void setPosition(int position);
    // The position kept within 0 and the stitch count.
    int getPosition() const;
    int getStitchRange() const { return stitchRange_; }
    // The total (0 when negative) becomes the end of the position, and the
    // bar shows one band per run: run i ends at the sum of the first i + 1
    // counts over the total of the bar's width, in colour i.
    void setStitchRange(int total, const std::vector<int>& counts, const std::vector<COLORREF>& colours);
    // The bar in the rectangle (device pixels): the runs' bands, the rest
    // in the button face colour.
    void drawColourBar(GDevice& dc, const RECT& r) const;
    RECT getColourBarRect() const;

    // The window stops its player and the strip shows Stop; nothing while
    // the strip has no window.
    void stopPlayer();
    // The window resets its player (to show the end of the design).
    void resetParentPlayer();
    // The Stop radio as if pressed: the player stops.
    void activateStop();
    int getPlayerState() const { return playerState_; }
    // The player buttons show its state and the strip repaints them.
    void refreshControls();
    void updateButtons();
    PCRadio* getStopRadio() const { return stop_; }
    PCRadio* getPauseRadio() const { return pause_; }

protected:
    // The strip's player radios (no view toggles).
    void buildControls() override;

private:
    int stitchRange_ = 100;
    int position_ = 0;
    int playerState_ = kStopped;
    std::vector<int> runEnds_;  // cumulative stitch counts
    std::vector<COLORREF> runColours_;
    PCRadio* playBackward_ = nullptr;
    PCRadio* pause_ = nullptr;
    PCRadio* stop_ = nullptr;
    PCRadio* playForward_ = nullptr;
};
