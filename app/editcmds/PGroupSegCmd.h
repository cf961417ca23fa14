// Grouping and ungrouping as undoable commands. PGroupSegCmd turns a list of
// segments into one group segment in place of the lowest-placed member;
// PUnGroupSegCmd dissolves a group segment into its members again. Both
// keep the stitches' state so that undo puts the stitches back as they were.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>
#include <vector>

class GenericSegment;
class PGroupSeg;

class PGroupSegCmd : public PBaseCmd {
public:
    // The segments are the design's.
    PGroupSegCmd(IDesignWin* window, const PList<GenericSegment*>& segments);
    ~PGroupSegCmd() override;
    PGroupSegCmd(const PGroupSegCmd&) = delete;
    PGroupSegCmd& operator=(const PGroupSegCmd&) = delete;

    // The members leave the design (260) and the group takes the lowest
    // member's place (259), selected. 0 for no unified window or no members.
    // Every redo reuses the group of the first execution.
    int execute() override;
    // Each member goes back to the index it had, the first of the list
    // selected; 0 before a group was made.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 when the members' stitches or their connections were edited by hand.
    int canPreserveStcEdits() override;
    // 2 for members of a design made from stitches, else 0.
    int getStcEditWarningType() override;

    PGroupSeg* getGroup() const { return group_; }
    int getGroupIndex() const { return groupIndex_; }

private:
    IDesignWin* window_;  // not owned
    PList<GenericSegment*> members_;
    std::vector<int> memberIndices_;
    PGroupSeg* group_ = nullptr;
    // The group while it is out of the design (before the first execution's
    // end and after an undo).
    std::unique_ptr<PGroupSeg> ownedGroup_;
    int groupIndex_ = 0;
    int groupMade_ = 0;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};

class PUnGroupSegCmd : public PBaseCmd {
public:
    // The group is the design's.
    PUnGroupSegCmd(IDesignWin* window, PGroupSeg* group);
    ~PUnGroupSegCmd() override;
    PUnGroupSegCmd(const PUnGroupSegCmd&) = delete;
    PUnGroupSegCmd& operator=(const PUnGroupSegCmd&) = delete;

    // The members take the group's place, selected: each at the index it
    // had before it was grouped (members without one follow each other
    // from the group's index; of two that ask for one place the later goes
    // right after) when the workstation keeps the original order, else in
    // group order at the group's index. 0 for no unified window.
    int execute() override;
    // Every member goes back into the same group, which returns to its
    // index, selected; 1.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;
    int getStcEditWarningType() override;

private:
    IDesignWin* window_;  // not owned
    PGroupSeg* group_;    // the design's while the group is in it
    std::unique_ptr<PGroupSeg> ownedGroup_;
    PList<GenericSegment*> members_;
    int groupIndex_ = 0;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};
