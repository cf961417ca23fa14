// Small commands on the placement and box handles of segments: a composite
// that rebuilds the selection's handles after its children ran, a move of
// one segment by a vector, and the reset of segments' box forms.
#pragma once
#include "corvane/PMetaCmd.h"
#include "editcmds/StateCmds.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>
#include <vector>

// Runs its children as one step, then puts the selection's box and handles
// back on the changed segments.
class PMetaHandleCmd : public PDozStateCmd {
public:
    explicit PMetaHandleCmd(IDesignWin* window);
    ~PMetaHandleCmd() override;
    // Appends the command (taken over); answers 1 (0 without a composite,
    // the command left to the caller).
    int addCommand(PCommand* command);
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // The children's answer.
    int canPreserveStcEdits() override;
    // 2 when the design came from stitches and the selection holds segments
    // made from stitches, else 0.
    int getStcEditWarningType() override;
    PMetaCmd* getInnerCommand() const { return innerCommand_.get(); }

protected:
    // 0 when no child did anything.
    int doExecute() override { return run(0); }
    int doUndo() override { return run(1); }

private:
    int run(int undoing);
    PSelection* lastSelection_ = nullptr;  // not owned; compared only
    std::unique_ptr<PMetaCmd> innerCommand_;
};

// Moves one segment of the design by a vector; its stitches and those after
// it are made again.
class MoveSegCmd : public PBaseCmd {
public:
    MoveSegCmd(IDesignWin* window, GenericSegment* segment, const DVector& vector);
    // 0 without a segment.
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 when the connection stitches next to the segment were edited by hand.
    int canPreserveStcEdits() override;

private:
    GenericSegment* segment_;  // the design's
    IDesignWin* window_;       // not owned
    DVector vector_;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};

// Puts the box forms of the segments back on their own extents; undo brings
// the old box forms back.
class SegResetHandleCmd : public PBaseCmd {
public:
    SegResetHandleCmd(IDesignWin* window, GenericSegment* segment);
    SegResetHandleCmd(IDesignWin* window, const PList<GenericSegment*>& segments);
    ~SegResetHandleCmd() override;
    // Answers 1.
    int execute() override;
    // 0 with no segments.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    // The window's selection (its copy) is put in again so that its handles
    // follow.
    void reinstallSelection();
    IDesignWin* window_;  // not owned
    PList<GenericSegment*> segments_;
    std::vector<std::unique_ptr<SegmentMemento>> boxformMementos_;
};
