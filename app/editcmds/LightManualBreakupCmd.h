// Breaking a manual stitch segment up along a cut line the user drew
// across it. The segment's path is the sequence of its needle points;
// every edge between two consecutive points that a drawn cut segment
// crosses is removed, and each run of points between removed edges becomes
// a segment of its own with a manual stitch client carrying the source's
// settings. The pieces take the source's place in the design order and the
// source leaves it, as one undoable command; redo brings the same pieces.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include <memory>
#include <vector>

class GenericSegment;
class PathSeg;
class PathSegDesign;
class PathUserConsole;
class PMetaCmd;

class LightManualBreakupCmd : public PBaseCmd {
public:
    // cutPoints: the cut line in design coordinates, in the order entered
    // (copied). The console is kept for the callers; the command never asks
    // it.
    LightManualBreakupCmd(IDesignWin* window, PathUserConsole* console, PathSegDesign* pathSegDesign, PathSeg* segment,
                          PList<DPoint> cutPoints);
    ~LightManualBreakupCmd() override;
    LightManualBreakupCmd(const LightManualBreakupCmd&) = delete;
    LightManualBreakupCmd& operator=(const LightManualBreakupCmd&) = delete;

    // Breaks the segment up and selects the first piece: 1; also 1 when
    // there is nothing to break (the design as it was). 0, the design
    // untouched, for a segment without exactly one stitch client or a cut
    // line or path with a point that is not finite or too far out.
    int execute() override;
    // Takes the pieces out, puts the source back and selects it alone: 1.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    // The pieces of the last execute, in design order; empty when nothing
    // was broken.
    const std::vector<GenericSegment*>& getPieces() const { return pieces_; }
    PMetaCmd* getComposite() const { return composite_.get(); }

    // The first vertex of every piece of an open path of the needle points
    // crossed by the cut line: 0 first, then the later end of each crossed
    // edge. Only the cut segments that meet the box of the points (widened
    // by one unit, so a path of no width still has cells) are taken. One
    // start (0) when nothing is crossed or the input is refused.
    static std::vector<int> pieceStarts(const std::vector<DPoint>& needlePoints, const std::vector<DPoint>& cutLine);

private:
    // Selects the segment alone, telling the design's observers.
    void selectOnly(GenericSegment* segment);

    IDesignWin* window_;            // not owned
    PathUserConsole* console_;      // not owned; kept for the callers
    PathSegDesign* pathSegDesign_;  // not owned
    PathSeg* segment_;              // the design's, then the delete command's
    std::unique_ptr<PMetaCmd> composite_;
    std::vector<DPoint> cutPoints_;
    std::vector<GenericSegment*> pieces_;  // held by the insert command
};
