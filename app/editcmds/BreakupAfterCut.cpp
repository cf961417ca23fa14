/*
 * Puts off building a break-up until execution, then hands later executes, undos and stitch-edit
 * questions to the command it built. While made_ is null, undo has nothing to take back, and each
 * execute looks at the segment's state afresh. The two constructors lead to the two ways of
 * building the break-up, with the caller's fill angle and end points or without them.
 */
#include "editcmds/BreakupAfterCut.h"
#include "corvane/PToolWin.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "fosmere/PDesign.h"

CutPiecesBreakupCmd::CutPiecesBreakupCmd(IDesignWin* window, PathSeg* segment)
    : PBaseCmd(window), window_(window), segment_(segment), givenEnds_(false) {}

CutPiecesBreakupCmd::CutPiecesBreakupCmd(IDesignWin* window, PathSeg* segment, double fillAngle,
                                         const DPoint& entryPoint, const DPoint& exitPoint)
    : PBaseCmd(window),
      window_(window),
      segment_(segment),
      givenEnds_(true),
      fillAngle_(fillAngle),
      entryPoint_(entryPoint),
      exitPoint_(exitPoint) {}

CutPiecesBreakupCmd::~CutPiecesBreakupCmd() = default;

int CutPiecesBreakupCmd::execute() {
    // made_ survives undo, so a redo replays it here and skips the checks below.
    if (made_) return made_->execute();
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    PathUserConsole* console = window_ ? window_->getPathUserConsole() : nullptr;
    // The order matters: the break-up code is asked only of a segment that the design still lists.
    if (!segment_ || !design || !console || design->getSegmentIndex(segment_) < 0 || segment_->getBreakupCode(1) == 0)
        return 1;
    auto breakUp = givenEnds_ ? std::make_unique<CompoundPathBreakupCmd>(window_, console, design, segment_, fillAngle_,
                                                                         entryPoint_, exitPoint_)
                              : std::make_unique<CompoundPathBreakupCmd>(window_, console, design, segment_, 0, 0.0,
                                                                         CompoundPathBreakupCmd::kPlainSplit);
    // A break-up that makes no pieces leaves the segment whole; a later
    // execution asks afresh.
    if (!breakUp->execute()) return 0;
    made_ = std::move(breakUp);
    return 1;
}

int CutPiecesBreakupCmd::undo() { return made_ ? made_->undo() : 1; }

int CutPiecesBreakupCmd::canPreserveStcEdits() { return made_ ? made_->canPreserveStcEdits() : 1; }
