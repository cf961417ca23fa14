// The break-up a cut asks for, decided when it runs. A single outline is no
// compound until it is cut, so whether the pieces can become separate
// segments is known only after the cut: this step reads the segment's
// break-up code then, and breaks it up when the cut made a compound of it.
#pragma once
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include <memory>

class CompoundPathBreakupCmd;
class PathSeg;

class CutPiecesBreakupCmd : public PBaseCmd {
public:
    // A plain split of the segment (not owned).
    CutPiecesBreakupCmd(IDesignWin* window, PathSeg* segment);
    // A plain split whose fill pieces take the fill angle (radians) and the
    // entry and exit points given, read from the segment before the cut.
    CutPiecesBreakupCmd(IDesignWin* window, PathSeg* segment, double fillAngle, const DPoint& entryPoint,
                        const DPoint& exitPoint);
    ~CutPiecesBreakupCmd() override;
    CutPiecesBreakupCmd(const CutPiecesBreakupCmd&) = delete;
    CutPiecesBreakupCmd& operator=(const CutPiecesBreakupCmd&) = delete;

    // Breaks the segment up when it is in the design and now a compound,
    // answering the break-up's answer; 1 with nothing done when it is no
    // compound, has left the design or the window has no path console.
    int execute() override;
    // Takes back the break-up, if one ran: 1.
    int undo() override;
    int canUndo() override { return 1; }
    // The break-up's answer once it is made; else 1.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    // 1 when the last execution broke the segment up.
    int brokeUp() const { return made_ ? 1 : 0; }

private:
    IDesignWin* window_;  // not owned
    PathSeg* segment_;    // not owned
    bool givenEnds_;
    double fillAngle_ = 0;
    DPoint entryPoint_, exitPoint_;
    std::unique_ptr<CompoundPathBreakupCmd> made_;
};
