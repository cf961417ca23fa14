// The undoable write of one split laser pattern into a design: in place of
// the pattern at its index, or as a new pattern after the last. Undo puts
// the earlier pattern back, or takes the new one away.
#pragma once
#include "corvane/PCommand.h"
#include "fosmere/SplitLaserPattern.h"

class UnifiedDesign;

class SplitLaserPatternCmd : public PCommand {
public:
    // The design is the window's and outlives the command.
    SplitLaserPatternCmd(PWindowObject* window, UnifiedDesign* design, const SplitLaserPattern& pattern);
    // Stores the pattern: nonzero when the design took it.
    int execute() override;
    // Restores the design's patterns as they were before execute.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    UnifiedDesign* design_;
    SplitLaserPattern pattern_;
    SplitLaserPattern earlier_;
    bool appended_ = false;
    bool done_ = false;
};
