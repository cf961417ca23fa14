// The undoable commands that add stitches to the stitch layer: one stitch
// before or after a stitch, and a run of stitches (the stitch clipboard's)
// after a stitch, moved so that the run starts on it. The new stitches join
// the anchor's segment (after a connection stitch they lead the segment it
// runs into), which is marked edited until undo. The grouping test of
// outline segments lives here too.
#pragma once
#include "besko/PList.h"
#include "editcmds/StateCmds.h"
#include "stitchedit/StitchWrites.h"
#include <vector>

class GenericSegment;

namespace stitchedit {
// Where a run of new stitches went, for undo.
struct StitchInsertion {
    GenericSegment* segment = nullptr;  // the segment whose own stitches hold them; not owned
    int offset = 0;                     // their first place among them
    int listIndex = -1;                 // the first one's list index (a list without segments)
    int count = 0;
    StitchEdits marks;  // the segment's edited mark as it was
};
// Inserts the stitches after (or before) the anchor's stitch; 0 when the
// anchor has no stitch. The list is built again from the segments.
int insertStitches(PchWin& w, UnifiedDesign* d, int anchor, int after, const std::vector<PStitch>& stitches,
                   StitchInsertion& done);
// Takes them out again and gives the segment its mark back.
void removeInsertion(PchWin& w, UnifiedDesign* d, StitchInsertion& done);
}  // namespace stitchedit

class PStitchAddCmd : public PPchStateCmd {
public:
    // After != 0: after the anchor; 0: before it, at its place.
    PStitchAddCmd(IDesignWin* window, PStcNode* anchor, const PStitch& stitch, int after);
    // The stitches in this order, together next to the anchor.
    PStitchAddCmd(IDesignWin* window, PStcNode* anchor, const std::vector<PStitch>& stitches, int after);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    // The index the new stitch gets.
    int getIndex() const { return index_; }

protected:
    // 0 when the anchor was not in the design.
    int doExecute() override;
    int doUndo() override;

private:
    int anchor_ = -1;
    int index_ = -1;
    int after_;
    std::vector<PStitch> stitches_;
    stitchedit::StitchInsertion done_;
};

class PAddStitchesCmd : public PPchStateCmd {
public:
    // Copies of the stitches moved so that the first lies on the anchor;
    // none when a stitch would leave the 16-bit stitch range (the command
    // then never executes).
    PAddStitchesCmd(IDesignWin* window, PStcNode* anchor, const std::vector<PStitch>& stitches);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getIndex() const { return index_; }
    int getCount() const { return static_cast<int>(stitches_.size()); }

protected:
    // 0 without stitches or when the anchor was not in the design.
    int doExecute() override;
    int doUndo() override;

private:
    int anchor_ = -1;
    int index_ = -1;
    std::vector<PStitch> stitches_;
    stitchedit::StitchInsertion done_;
};

// 1 when the segments may be grouped: none of them is of a kind that never
// joins a group (types 10, 16, 17, 18 and 50); the empty list may.
int canGroupSegments(const PList<GenericSegment*>& segments);
