// Cutting one path segment straight across between two places on its simple
// paths, or opening the paths at both.
#pragma once
#include "besko/PHandle.h"
#include "besko/PHashTable.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/StepRunner.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

class IDesignWin;
class PathSeg;

// The position moved back onto the path when its parameter left 0 to 1: one
// step onto the next piece (t - 1) or the previous one (t + 1) when there is
// one, else the parameter held at 1 or 0.
SimplePathPosition clampPathPosition(const SimplePathPosition& pos, const SimplePath& path);

// Whether the straight chord from one point to the other lies inside the
// region the closed paths enclose (taken even-odd): no stretch of it outside
// the region, through a hole or beyond the outline, and some stretch within
// it; a chord touching the outline between its ends is inside, one running
// only along the outline is not. Curved pieces are taken within their
// flattening tolerance. False when a closed path holds a point that is not
// finite or lies beyond 2^30 units.
bool sliceChordLiesInside(const std::vector<const SimplePath*>& paths, const DPoint& from, const DPoint& to);

class SliceCmd : public PBaseCmd {
public:
    // Neither the window nor the segment is owned. splitMode 1 opens the
    // paths at both places instead of cutting across; breakUpAfter 1 breaks
    // the segment up into separate segments when it is a compound after the
    // cut (a single outline cut in two is one then).
    SliceCmd(IDesignWin* window, PathSeg* segment, PHashablePointer<SimplePath> firstPath,
             const SimplePathPosition& firstPos, PHashablePointer<SimplePath> secondPath,
             const SimplePathPosition& secondPos, int splitMode, int breakUpAfter);
    ~SliceCmd() override;
    SliceCmd(const SliceCmd&) = delete;
    SliceCmd& operator=(const SliceCmd&) = delete;

    // Makes the cut from the stored places (each execute builds its steps
    // afresh): 1 when it was made; 0, with the design as it was, for a cut
    // of no length, no segment, a cut across closed paths whose chord does
    // not lie inside the segment's outline (the path console says the path
    // cannot be sliced), or a step that failed.
    int execute() override;
    // Reverts the last cut: 1, or 0 when none was made.
    int undo() override;
    int canUndo() override { return 1; }
    // 1 without a window or an outline selection; else 0 when the stitches
    // of the selection or its connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

private:
    IDesignWin* window_;
    PathSeg* segment_;
    PHashablePointer<SimplePath> firstPath_;
    SimplePathPosition firstPos_;
    PHashablePointer<SimplePath> secondPath_;
    SimplePathPosition secondPos_;
    int splitMode;
    int breakUpAfter;
    // The steps of the last cut.
    editcmds::EditSteps composite;
};
