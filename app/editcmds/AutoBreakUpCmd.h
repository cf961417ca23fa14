// Automatic break-up: each selected stitched outline is broken up into satin
// shapes, and its stitch type's angle lines and slice lines are replaced by
// the ones the shapes give: one undoable step.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/GenericSegment.h"
#include <memory>
#include <vector>

class IDesignWin;

// Whether automatic break-up applies to the segments: each a path segment
// stitched as a satin path or as fur, the outlines it makes satin shapes of.
bool canAutoBreakUp(const PList<GenericSegment*>& segments);

class AutoBreakUpCmd : public PBaseCmd {
public:
    struct SegmentData;

    // The window is not owned. option is kept for the callers (they pass
    // 0). With deferred 0 the selection is analysed now; otherwise at the
    // first execute, so that the command can follow others that change the
    // outlines it will see.
    AutoBreakUpCmd(IDesignWin* window, int option, int deferred);
    ~AutoBreakUpCmd() override;
    AutoBreakUpCmd(const AutoBreakUpCmd&) = delete;
    AutoBreakUpCmd& operator=(const AutoBreakUpCmd&) = delete;

    // Replaces the lines of every analysed segment: 1, also when nothing
    // was analysed; 0, with every segment as it was before, when a step
    // failed.
    int execute() override;
    // Puts every segment back as it was before the first execute, its
    // outline included: 1.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    // 0 never executed, 1 executed, 2 undone, 3 executed again.
    int getState() const { return state_; }
    // The number of segments the analysis could break up.
    int getRecordCount() const { return static_cast<int>(records_.size()); }
    // The scale the outlines are enlarged by for the break-up: 10 times
    // the window's unit scale, at least 1.
    double getBreakUpScale() const;

private:
    void analyseSelection();
    int breakUpSegment(PathSeg& segment, SegmentData& record);
    void makeDeleteCommands(SegmentData& record);
    void makeAddCommands(SegmentData& record);
    // Puts the record's outline before or after its rewrite.
    void restoreOutline(SegmentData& record, bool rewritten);

    int state_ = 0;
    IDesignWin* window_;
    std::vector<std::unique_ptr<SegmentData>> records_;
    int option_;
    double unitScale_;
    int deferred_;
    int analysed_ = 0;
};
