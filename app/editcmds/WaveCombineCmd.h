// Combining artwork lines into the wave lines of a wave-type segment (a
// complex wave fill, complex sequin or rhinestone wave fill, or fur stitch):
// the artwork segments leave the design, their paths become the wave
// segment's wave lines, and the wave segment alone is selected. Undo puts
// the artwork back where it was and the wave segment as it was.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include <memory>
#include <vector>

class PathSeg;
class PSelection;
class SegmentMemento;
class StitchClientMemento;

class WaveCombineCmd : public PBaseCmd {
public:
    // The selection is read at the first execute (the second argument is
    // kept for the callers).
    WaveCombineCmd(IDesignWin* window, PSelection* selection);
    ~WaveCombineCmd() override;
    WaveCombineCmd(const WaveCombineCmd&) = delete;
    WaveCombineCmd& operator=(const WaveCombineCmd&) = delete;

    // Hands the artwork's paths to the wave segment: 1; 0 when the
    // artwork has no path or a wave client refuses them, with the design,
    // box forms and selection as they were.
    int execute() override;
    // Puts the artwork back, lowest index first, restores the box forms and
    // the wave segment's clients and selects every segment again: 1.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the selected segments' stitches or connections were edited by
    // hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for stitch-to-outline segments of a design that carries them.
    int getStcEditWarningType() override;

    // The segments by falling design index, and the wave segment.
    const PList<PathSeg*>& getSegments() const { return segments_; }
    PathSeg* getTarget() const { return target_; }

private:
    // Puts back what an execute changed (also a failing one).
    void rollBack(int reinsert);

    IDesignWin* window_;
    PList<PathSeg*> segments_;
    PathSeg* target_ = nullptr;
    std::vector<std::unique_ptr<StitchClientMemento>> clientMementos_;  // per client of the target
    std::vector<std::unique_ptr<SegmentMemento>> boxformMementos_;      // per segment
    int removed_ = 0;  // the artwork is out of the design (and this command's)
};

// The command "&Combine" of the group menu logs; the caller owns it.
WaveCombineCmd* createWaveCombineCmd(IDesignWin* window, PSelection* selection);
