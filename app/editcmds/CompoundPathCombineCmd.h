// Combining selected path segments into one compound path segment: the
// target (the lowest in design order, or the one stitched segment among
// artwork) receives every other segment's sub-paths after its own, in
// design order; the others leave the design and belong to the command
// while it stays executed (freed once, with the command). Undo puts them
// back at their places and gives the target its own paths, box form and
// client state again.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>
#include <vector>

class PDesign;
class PSelection;

class CompoundPathCombineCmd : public PBaseCmd {
public:
    // kind: what the selection holds (1 artwork, 2 one stitched segment and
    // artwork, 3 satin paths, 4 runs, 5 steils, 6 complex fills, 7 to 10
    // laser cuts, laser fills, rhinestone runs and fills). The design is
    // not kept.
    CompoundPathCombineCmd(IDesignWin* window, PDesign* design, PSelection* selection, int kind);
    ~CompoundPathCombineCmd() override;
    CompoundPathCombineCmd(const CompoundPathCombineCmd&) = delete;
    CompoundPathCombineCmd& operator=(const CompoundPathCombineCmd&) = delete;

    // 1 combined; 0 when there is no target (nothing changed).
    int execute() override;
    // 1, or 0 when execute never found a target.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    int getStcEditWarningType() override;

    PathSeg* getTarget() const { return target_; }
    int getTargetIndex() const { return targetIndex_; }

private:
    void adjustStitchClient();
    IDesignWin* window_;  // not owned
    PList<GenericSegment*> selectedSegments_;
    std::vector<PathSeg*> mergedSegments_;  // ascending design order
    std::vector<int> mergedIndices_;
    PathSeg* target_ = nullptr;
    int targetIndex_ = 0;
    int targetOwnIndex_ = 0;
    PathSeg::SimplePathList targetPaths_;
    int combineKind_;
    std::vector<std::unique_ptr<StitchClientMemento>> clientMementos_;
    std::vector<std::unique_ptr<SegmentMemento>> boxformMementos_;
    std::unique_ptr<SegmentMemento> targetBoxformMemento_;
    // The merged segments while they are out of the design.
    std::vector<std::unique_ptr<GenericSegment>> taken_;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};
