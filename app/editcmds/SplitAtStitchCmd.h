// Split at stitch: the segment that holds the design window's current
// stitch becomes two segments there. A stitch segment is cut between its
// stitches; a path segment is cut through its outline, by the way its stitch
// type allows (the path split at the stitch, or the shape sliced through
// it); anything else is first turned into a stitch segment. A compound
// path is broken up first and the piece holding the stitch is cut. Every
// change is made by child commands, so undo takes it all back.
#pragma once
#include "besko/PHashTable.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/StepRunner.h"
#include "wendle/wendle.h"
#include <memory>

class GenericSegment;
class PMetaCmd;
struct PStitch;
using PStcNode = PStitch;
class StitchClientBase;

// How a segment is cut.
enum SplitKind {
    kSplitNone = 0,            // not cut: execute answers 0
    kSplitStitches = 1,        // a stitch segment, cut between its stitches
    kSplitSliceStitch = 2,     // the shape sliced along the stitch's direction
    kSplitSliceFillAngle = 3,  // the shape sliced along its fill angle
    kSplitPath = 4,            // the outline path split at the stitch
    kSplitConvert = 5,         // turned into a stitch segment, then cut as one
};

// The kind a path segment's stitch type (its registered type number) is
// cut by.
SplitKind splitKindOfClientType(int clientType);

// The direction, in degrees from 0 up to 360, of the line from q to p
// (counter-clockwise from the x axis); 0 when they are one point.
double splitFillAngle(const DPoint& p, const DPoint& q);
// The unit direction of a fill angle in degrees, measured with the same pi.
DVector splitFillDirection(double degrees);

class SplitAtStitchCmd : public PBaseCmd {
public:
    explicit SplitAtStitchCmd(IDesignWin* window);
    ~SplitAtStitchCmd() override;
    SplitAtStitchCmd(const SplitAtStitchCmd&) = delete;
    SplitAtStitchCmd& operator=(const SplitAtStitchCmd&) = delete;

    // Cuts the segment holding the window's current stitch (worked out anew
    // at every execution): 1 when the cut was made; 0 when nothing could be
    // cut, and then whatever ran before the failure (a break-up, a
    // conversion) has been undone again.
    int execute() override;
    // Undoes the cut, then the conversion, then the break-up, each only
    // while the one before succeeded: the last answer; 0 before a cut.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the selection's stitches or connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    SplitKind getSplitKind() const { return kind_; }

private:
    // Sets the kind (and the break-up flag and split client) for the split
    // segment and stitch.
    void chooseKind();
    // Finds the segment holding the window's current stitch again; false
    // when none holds it.
    bool findSplitSegment();
    bool breakUp();
    bool convertToStitches();
    int splitStitches();
    int splitPath();
    int sliceAlongStitch();
    int sliceAlongFillAngle();
    // The two ends of the cut line through p along v where it crosses the
    // outline farthest apart; false without two crossings.
    bool crossingEnds(const DPoint& p, const DVector& v, DPoint& a, DPoint& b) const;
    // The outline's path and place nearest the point (anchor set when it is
    // a vertex within 6 pixels); false when none is near.
    bool locateOnOutline(const DPoint& x, SimplePath*& path, SimplePathPosition& pos, int& anchor) const;
    // The stitch's point in design units; false without a stitch.
    bool stitchPoint(const PStcNode* node, DPoint& p) const;
    // Takes back what this execution ran before it failed (the conversion,
    // then the break-up) and lets go of it.
    void undoRunSoFar();

    IDesignWin* window_;  // not owned
    SplitKind kind_ = kSplitNone;
    int breakUpFlag_ = 0;
    // The steps of the cut itself.
    editcmds::EditSteps composite_;
    std::unique_ptr<PMetaCmd> conversion_;
    std::unique_ptr<PCommand> breakUp_;  // the compound path's break-up
    GenericSegment* segment_ = nullptr;  // not owned
    PHashablePointer<StitchClientBase> client_;
    PStcNode* stitch_ = nullptr;  // not owned
};
