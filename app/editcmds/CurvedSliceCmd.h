// Cutting one path segment along a drawn curve: the segment's member paths
// are replaced by the pieces the curve cuts them into, and a compound
// segment is then broken up into separate segments unless told to stay one.
#pragma once
#include "besko/PHashTable.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/StepRunner.h"
#include "wendle/wendle.h"
#include <list>
#include <memory>

class IDesignWin;
class PathSeg;

// The fill angle in degrees that an angle line from p1 to p2 stands for, as
// the break-up of a cut fill reads it: 0 for a line of no length.
double fillAngleOfLine(const DPoint& p1, const DPoint& p2);

class CurvedSliceCmd : public PBaseCmd {
public:
    // The curve is given in design coordinates and kept in the segment's
    // own; neither the window nor the segment is owned. keepCompound nonzero
    // leaves every piece in the one segment; 0 makes separate segments of
    // the pieces when the segment is a compound after the cut.
    CurvedSliceCmd(IDesignWin* window, PathSeg* segment, PHashablePointer<SimplePath> slicingCurve, int keepCompound);
    ~CurvedSliceCmd() override;
    CurvedSliceCmd(const CurvedSliceCmd&) = delete;
    CurvedSliceCmd& operator=(const CurvedSliceCmd&) = delete;

    // Cuts the member paths as they were when the command was made (each
    // execute cuts afresh): 1 when the cut was made; 0, with the design as
    // it was, without a segment, for a curve that cuts nothing usable, or
    // when a step of the cut failed.
    int execute() override;
    // Reverts the last cut: 1, or 0 when none was made.
    int undo() override;
    int canUndo() override { return 1; }
    // 1 without an outline selection; else 0 when the stitches of the
    // selection or its connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    // The curve in the segment's coordinates.
    const SimplePath& getSlicingCurve() const { return curve_; }

private:
    IDesignWin* window_;
    PathSeg* segment_;
    SimplePath curve_;
    std::list<PHashablePointer<SimplePath>> memberPaths_;
    // The steps of the last cut.
    editcmds::EditSteps composite;
    int keepCompound;
};
