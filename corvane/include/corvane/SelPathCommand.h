// The command that applies one simple-path operation to one path segment of
// a design window, keeping the design's observers, the outline window and
// the segment's stitches in step. An edit that leaves the segment invalid
// takes it out of the design; undo puts it back, selected.
#pragma once
#include "corvane/PBaseCmd.h"
#include "corvane/PathSegPathDesign.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>

class PathSeg;
class SimplePathOperationCmd;

class CORVANE_API SelPathCommand : public PBaseCmd {
public:
    // Takes ownership of the operation (by raw pointer); the window, design
    // and segment are not owned.
    SelPathCommand(IDesignWin& window, PathSegDesign& design, PathSeg* segment, SimplePathOperation* operation,
                   int regenerate);
    // Frees the segment when the command holds it out of the design.
    ~SelPathCommand() override;
    SelPathCommand(const SelPathCommand&) = delete;
    SelPathCommand& operator=(const SelPathCommand&) = delete;

    // Applies the operation: 1 done, 0 failed (or no outline window).
    int execute() override;
    // Reverts it: 1 done, 0 failed.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the segment's stitches or its connection stitches were edited
    // by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for a design converted from stitches, else 0.
    int getStcEditWarningType() override;

    int isSegmentRemoved() const { return removed_; }

private:
    void notifyChanged();
    UnifiedDesign* design() const;

    IDesignWin& window_;
    PathSegPathDesign pathDesign_;
    std::unique_ptr<SimplePathOperationCmd> inner_;
    PathSeg* segment_;  // owned only while removed_ is set
    int removed_ = 0;
    int regenerate_;
    StitchGenState state_;
    UnifiedCommandMap data_;
};
