// The design window's progressive stitch drawing: a task that draws a
// measured number of stitches per millisecond in slices from the
// application's idle processing, forwards, or backwards by erasing, and
// stops at chosen machine functions. The stitch player drives it.
#pragma once
#include "althrom/ThreadPalette.h"
#include "designwin/PTask.h"
#include "outlinewin/StitchBatch.h"
#include "yarrick/PStitch.h"
#include <memory>
#include <span>
#include <vector>

class GDevice;
class StitchDrawState;
class UnifiedDrawNormalCallback;
class UnifiedWindow;

class UnifiedDrawTask : public PTask {
public:
    // Flags: 1 forward (else backward), 2 start paused, 4 3-D, 8 move the
    // player strip to the start position. A design of one stitch or none
    // gives a task that is done at once. Play leaves the stitch select tool
    // for the default tool and clears the window's outline selection.
    UnifiedDrawTask(UnifiedWindow* window, int flags);
    // Tells the window the task is gone (only while attached and not
    // stopped) and clears the status fields 0 to 2.
    ~UnifiedDrawTask() override;

    // One slice of at most budget milliseconds; answers the done flag.
    int step(int budget) override;
    void stop() override;
    int isIncomplete() override { return done_ ? stopped_ : 1; }

    // Stitches per minute; pacing starts again from now.
    void setSpeed(double perMinute);
    // The window's close sets 0: the next slice stops the task without
    // calling back into the window.
    void setAttached(int on) { attached_ = on; }
    int isAttached() const { return attached_; }

    // Draws on the device (a paint of the window, mapped to its view) the
    // stitches drawn so far; the next slice maps its own context anew, and
    // the pacing starts again from now.
    void repaint(GDevice& device);
    // With grey mode on the callbacks draw the part not reached yet in the
    // window's grey.
    void setGrayMode(int on);
    int isGrayMode() const { return grayMode_; }
    // The batches follow the design's stitch list at the next drawing: the
    // window calls this when what is shown of the design changed.
    void stitchesChanged() { batchesStale_ = 1; }

    // ---- the player's operations ----
    void startForward();
    void startBackward();
    void pause();
    int isPaused() const { return paused_; }
    // Draws (forward) or erases (backward) to the position, kept within 0
    // and the total.
    void jumpTo(int position);
    void jumpToFraction(double fraction);
    // One stitch forward (+1) or back (-1); 3 when the direction turns.
    void stepStitch(int direction);
    // On to the next colour change or back to the previous one.
    void stepColour(int direction);
    // -1 without stitches; the stitch at the position (forward: the last
    // drawn).
    int getPlayerStitch() const;

    int getPosition() const { return position_; }
    // The stitches of all batches, hidden ones included.
    int getTotal() const { return static_cast<int>(stitches_.size()); }
    int getColourChanges() const { return colourChanges_; }
    const std::vector<StitchBatch>& getBatches() const { return batches_; }
    int getColourNumber() const { return colourNumber_; }
    int isForward() const { return forward_; }
    // Whether the task draws with the 3-D callback.
    int is3D() const { return threeD_; }
    int isStoppedAtMark() const { return stoppedAtMark_; }
    double getRate() const { return rate_; }
    // Stitches handed to the drawing since the task was made.
    long getDrawnCount() const { return drawnTotal_; }
    // The box of the stitches erased by the last backward chunk (device
    // units, widened by 5), empty before one.
    const RECT& getLastEraseBox() const { return eraseBox_; }

    // The step count of a slice: max(10, min(4096, budget x whole stitches
    // per millisecond / 2)); 4096 for a rate that does not fit an int (no
    // rate to keep: the slice's deadline bounds the work).
    static int stepCount(int budget, double rate);

private:
    // Builds the batches again when the design's stitch list changed: 0 while
    // the stitches are not ready (nothing may be drawn), else 1.
    int refreshBatches();
    // The batches of the design's stitch list, segment by segment with the
    // connection before each, shown as the filter map shows the segments; a
    // list that does not follow its segments (stitches edited by hand) is
    // one batch shown whole. -1 without segments, else the batch count.
    int buildStitchBatches();
    // Tells the callback how the stitch at the position shows, and at the
    // first stitch of a batch takes that stitch's colour.
    void applyState(int position);
    const PStitch& stitchAt(int position) const { return stitches_[static_cast<size_t>(position)]; }
    // To the start (forward) or the end, with the colour number there.
    void toOtherEnd(int forward);
    // Plays on in the direction (1 forward), from the other end when at one.
    void restart(int forward);
    // Draws up to n stitches forward in chunks of k; with countPassed, n
    // counts every stitch passed, else only those drawn.
    void drawForward(int n, int k, int stopMask, int countPassed);
    void drawBackward(int n, int k, int stopMask);
    // Whether the stitch at index stops play under the mask: it then pauses
    // and writes the stop text.
    bool stopsAt(int index, int stopMask);
    void reportColour(int index);
    void writePlayText(int id);
    void moveRibbon();
    int stopMask() const;
    GDevice* device();
    // The next line drawn starts at the stitch at index, which is not drawn.
    void startLineAt(int index);
    std::unique_ptr<UnifiedDrawNormalCallback> makeCallback(GDevice& device) const;

    UnifiedWindow* window_;  // not owned
    std::vector<StitchBatch> batches_;
    // Every stitch of the batches in order (into the design's stitch list,
    // not owned), with its batch and that batch's first position.
    std::span<const PStitch> stitches_;  // the design's list, in play order
    std::vector<int> batchStart_;        // where each batch starts in it
    unsigned long batchStamp_ = 0;
    int batchesStale_ = 1;
    int colourChanges_ = 0;
    int grayMode_ = 0;
    ThreadPalette palette_;
    int position_ = 0;
    int colourNumber_ = 1;
    int reportedColour_ = -1;
    int lastColourMark_ = -1, lastColourDirection_ = 0;
    int lastInView_ = 1;  // whether the stitch passed last was in view
    int stopIndex_ = -1;
    int state_ = 0;
    int stopped_ = 0;
    int attached_ = 1;
    int forward_ = 1;
    int threeD_ = 0;
    int paused_ = 0;
    int stoppedAtMark_ = 0;
    int lastStepDirection_ = 0;
    double rate_;
    uint64_t startTick_ = 0;
    long drawnSinceStart_ = 0;
    long drawnTotal_ = 0;
    RECT eraseBox_{};
    std::unique_ptr<GDevice> device_;
    std::unique_ptr<UnifiedDrawNormalCallback> callback_;
    std::unique_ptr<StitchDrawState> drawState_;
};
