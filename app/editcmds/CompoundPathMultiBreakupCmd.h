// Breaking up every selected compound segment in one undoable step: one
// break-up per segment of the selection taken when the command was made,
// all with the same variant, run as the children of one composite that the
// first execution builds and later ones replay.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include <memory>

class GenericSegment;
class PDesign;
class PMetaCmd;

class CompoundPathMultiBreakupCmd : public PBaseCmd {
public:
    // variantData and variantValue go to every break-up (the laser
    // applique order and offset).
    CompoundPathMultiBreakupCmd(IDesignWin* window, PDesign* design, int variantData, double variantValue,
                                int breakupVariant);
    ~CompoundPathMultiBreakupCmd() override;
    CompoundPathMultiBreakupCmd(const CompoundPathMultiBreakupCmd&) = delete;
    CompoundPathMultiBreakupCmd& operator=(const CompoundPathMultiBreakupCmd&) = delete;

    // 1 when at least one segment was broken up; 0 without a window, a
    // design, a selection or a path console, or when none was.
    int execute() override;
    // 1 after undoing every break-up in reverse; 0 before the first
    // execution.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when a selected segment's stitches or connections were edited by
    // hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

private:
    IDesignWin* window_;  // not owned
    PDesign* design_;     // not owned
    std::unique_ptr<PMetaCmd> composite_;
    int breakupVariant_;
    int variantData_;
    double variantValue_;
    PList<GenericSegment*> segments_;  // the design's
};
