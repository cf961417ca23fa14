// One new value for a set of target settings (the settings of one label of
// the selected segments) as one undoable change: the ribbon, the outline
// window, the command tool, the lettering tools and the thread commands make
// it. The segments whose settings changed get new stitches (a new thread
// gives its segments that needle) and the design's observers hear what
// changed; undo gives the targets their old values back, the last target
// first, and the segments their needles.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/SegmentNeedles.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "tamsic/tamsic.h"
#include <functional>
#include <memory>

class GenericSegment;
class IDesignWin;
class PCommand;
class PSelection;

class PSetCmd : public PBaseCmd {
public:
    // The value is copied; the targets are kept up to the first null (not
    // owned: they belong to the segments); the segments are the outline
    // window's selection as it stands (none while an envelope holds it).
    PSetCmd(IDesignWin* window, const PSetting& newValue, PList<PSetting*> targets);
    ~PSetCmd() override;
    PSetCmd(const PSetCmd&) = delete;
    PSetCmd& operator=(const PSetCmd&) = delete;

    // 1 when it ran; 0 without a unified design window, or when merging a
    // merge file's threads failed (every target, the merge and the
    // selection are then put back first).
    int execute() override;
    // 1 when it ran; 0 without a unified design window or when the merge
    // could not be undone. After the merge's undo, the threads of the merged
    // stitch design that the design's palette lacks are appended to it, so
    // those stitches keep naming threads the palette has.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when a target is a segment's: its new stitches replace any made
    // by hand. Settings of no segment (a tool's) keep every edit.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 when the design was made from stitches and the selection still holds
    // such segments; else 0.
    int getStcEditWarningType() override;

    const PSetting& getNewValue() const { return *newValue_; }
    const PList<PSetting*>& getTargets() const { return targets_; }
    const PList<GenericSegment*>& getSegments() const { return segments_; }
    int getExecuteCount() const { return executeCount_; }

private:
    void restoreTargets(int& changed);

    PList<GenericSegment*> segments_;  // not owned
    std::unique_ptr<PCommand> mergeCommand_;
    std::unique_ptr<PSetting> newValue_;
    PList<PSettingMemento*> mementos_;  // owned, one per target changed
    PList<PSetting*> targets_;          // not owned
    int executeCount_ = 0;
    // The segments whose needle followed a new thread, to put back.
    editcmds::SegmentNeedleFollow needles_;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};

// Makes the command that merges the threads of a merge-file setting's
// stitch design into the window's design (the caller owns it); null when
// there is nothing to merge. Process state: empty until merge files carry
// stitch designs, and tests put their own in place.
using MergeFileCommandMaker = std::function<PCommand*(IDesignWin* window, const PSetting& mergeFile)>;
MergeFileCommandMaker& mergeFileCommandMaker();
