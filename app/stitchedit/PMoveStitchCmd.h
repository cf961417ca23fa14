// The undoable command that moves one stitch of the stitch layer to a point
// and brings the soft stitches on either side of it (the unpreserved jump
// and needle-up stitches between it and the hard stitches before and after
// it) into line again; undo writes back every stitch it changed.
#pragma once
#include "besko/geometry.h"
#include "editcmds/StateCmds.h"
#include "stitchedit/StitchWrites.h"

class PMoveStitchCmd : public PSelStitchCmd {
public:
    // Remembers the node's index, not the node.
    PMoveStitchCmd(IDesignWin* window, PStcNode* node, const DPoint& target);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStitchIndex() const { return index_; }

protected:
    // 0, changing nothing, for a missing stitch, a segment's first stitch,
    // an end stitch, a connection stitch (made again from the segments), a
    // stitch without a hard stitch on either side, and a target outside the
    // 16-bit stitch range.
    int doExecute() override;
    int doUndo() override;

private:
    int index_ = -1;
    DPoint target_;
    stitchedit::StitchEdits edits_;
};

// The command moving the node's stitch to the point; null without a node.
PCommand* makeMoveStitchCmd(IDesignWin* window, PStcNode* node, const DPoint& target);
