// Undoable changes of the sewing order that leave the segments themselves
// alone: ResequenceSegCmd moves segments to new places (one segment to a
// target, or the selection by a placement mode); ResequenceByColorCmd
// regroups every segment by needle. Both work out the change once, when
// made, from the design as it is then; execute and undo replay it.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include <vector>

class GenericSegment;
class PDesign;
class PSelection;

class ResequenceSegCmd : public PBaseCmd {
public:
    // The placement modes for the selection.
    enum Mode : int {
        kToEnd = -1,         // "Bring to End of Design"
        kToStart = -2,       // "Bring to Start of Design"
        kLaterByOne = -3,    // "Move Later by 1"
        kEarlierByOne = -4,  // "Move Earlier by 1"
        kToPosition = -5     // "Resequence Consecutively" and film-strip drops
    };

    // One move: the segment from where it is to the target (clamped into
    // the design). The segment's place is looked up when the command runs,
    // so it may be one that an earlier command of a composite puts in.
    ResequenceSegCmd(IDesignWin* window, GenericSegment* segment, int target);
    // The selection's segments by the mode; the position is used by
    // kToPosition only (others pass -1). An empty selection, an empty design
    // or another mode gives no moves.
    ResequenceSegCmd(IDesignWin* window, PSelection* selection, int mode, int position);
    ~ResequenceSegCmd() override;
    ResequenceSegCmd(const ResequenceSegCmd&) = delete;
    ResequenceSegCmd& operator=(const ResequenceSegCmd&) = delete;

    // Applies the moves and refreshes the views: 1, or 0 (nothing changed)
    // when the window is no unified design window.
    int execute() override;
    // Applies the moves backwards, from the last: the order before exactly.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 when connection stitches of the design were edited by hand.
    int canPreserveStcEdits() override;

    // The moves (from, to) for the mode over a design of count segments,
    // the selected indices ascending and distinct, each move seeing what
    // the earlier ones left. The selected segments end as one block in
    // their old relative order.
    static PList<GPoint> buildSegmentMoves(const std::vector<int>& selected, int count, int mode, int position);
    const PList<GPoint>& getMoves() const { return moves_; }

private:
    int apply(const PList<GPoint>& moves);

    IDesignWin* window_;  // not owned
    PList<GPoint> moves_;
    // The one segment to move and where, until the first run finds it.
    GenericSegment* segment_ = nullptr;  // not owned
    int target_ = 0;
};

class ResequenceByColorCmd : public PBaseCmd {
public:
    // The new order of the design as it is now.
    explicit ResequenceByColorCmd(IDesignWin* window);
    ~ResequenceByColorCmd() override;
    ResequenceByColorCmd(const ResequenceByColorCmd&) = delete;
    ResequenceByColorCmd& operator=(const ResequenceByColorCmd&) = delete;

    // The segments in the new order: 1, or 0 (nothing changed) without a
    // design or when the design no longer has the segment count the order
    // was made for.
    int execute() override;
    // The order before: 1, or 0 as execute.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;

    // Entry p is the index of the segment that goes to p: the segments of
    // needle 1 first, then needle 2, and so on to the palette's length, each
    // needle's in their old order; segments whose needle lies outside the
    // palette follow last in their old order, so every segment is named.
    static std::vector<int> orderByColour(const PDesign& design);
    const std::vector<int>& getNewOrder() const { return newOrder_; }

private:
    // Gives the segment at each index i the place keys[i], then refreshes.
    int reorder(const std::vector<int>& keys);

    IDesignWin* window_;  // not owned
    std::vector<int> newOrder_;
};
