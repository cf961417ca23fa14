// Node reduction: the selected path segments' outlines fitted again with
// fewer Bézier nodes. Each segment that yields a simpler outline is
// replaced, in its place, by a copy on the new outline with its stitch
// clients carried over; a segment that yields none stays as it is.
#pragma once
#include "corvane/PBaseCmd.h"
#include "orrimet/PBezier.h"
#include <memory>
#include <vector>

class GenericSegment;
class PMetaCmd;
class PSelection;

// The tolerance an outline curve is refitted with: 1 design unit for a curve
// whose control points span less than 128 units both ways, else 10.
double nodeReductionTolerance(const PBezierCurve& curve);
// The most points the refit samples on one piece of the old curve.
constexpr int kNodeReductionSamples = 128;

class PReduceNodesCmd : public PBaseCmd {
public:
    // Records the selection's path segments that have an outline, in design
    // order; the selection stays the window's.
    PReduceNodesCmd(IDesignWin* window, PSelection* selection);
    ~PReduceNodesCmd() override;
    PReduceNodesCmd(const PReduceNodesCmd&) = delete;
    PReduceNodesCmd& operator=(const PReduceNodesCmd&) = delete;

    // Replaces each recorded segment whose outline reduces by a new copy on
    // the reduced outline, as one step, and selects the copies: 1; 0
    // without a window. Redo makes new copies.
    int execute() override;
    // Puts the recorded segments back in place of the copies and selects
    // them: 1; 0 before an execution.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the selection's stitches or connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    // The recorded segments, lowest design index first.
    std::vector<GenericSegment*> getRecordedSegments() const;
    // The copies the last execution put in (empty before one).
    const std::vector<GenericSegment*>& getCopies() const { return copies_; }

private:
    struct Entry {
        GenericSegment* segment;  // not owned: the design's, or the composite's while replaced
        int index;
        std::vector<PBezierCurve> curves;
    };
    // The reduced curves of the entry; empty when nothing is left of them.
    std::vector<PBezierCurve> reduceCurves(const Entry& entry) const;
    // A copy of the entry's segment on the curves, its clients carried over;
    // null when it cannot be made (nothing is kept of it then).
    GenericSegment* makeCopy(const Entry& entry, const std::vector<PBezierCurve>& curves) const;
    void selectRecorded();

    IDesignWin* window_;     // not owned
    PSelection* selection_;  // not owned: the window's
    std::unique_ptr<PMetaCmd> composite_;
    std::vector<Entry> recorded_;
    std::vector<GenericSegment*> copies_;  // not owned: the design's, or the composite's after undo
};
