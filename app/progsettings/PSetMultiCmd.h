// Several settings of the selected segments as one undoable change: a list of
// values (a style's, the format clipboard's, the ribbon's) is laid onto the
// target settings of the same labels, in list order, so a later value of a
// label wins. The segments whose settings changed get new stitches (a new
// thread gives its segments that needle) and the design's observers hear what
// changed; undo gives every target its old value back (newest change first),
// the segments their needles and the selection that stood before.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "editcmds/SegmentNeedles.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "tamsic/tamsic.h"
#include <memory>

class GenericSegment;
class IDesignWin;
class PSelection;

class PSetMultiCmd : public PBaseCmd {
public:
    // values are copied (up to the first that cannot be); targets are the
    // live settings to change, kept up to the first null (not owned: they
    // belong to the segments or tools and outlive the command); the
    // selection's segments are the ones whose settings these are (may be
    // null: the settings are still set, but no segment is told).
    PSetMultiCmd(IDesignWin* window, PList<PSetting*> values, PList<PSetting*> targets, PSelection* selection);
    ~PSetMultiCmd() override;
    PSetMultiCmd(const PSetMultiCmd&) = delete;
    PSetMultiCmd& operator=(const PSetMultiCmd&) = delete;

    // 1 when it ran; 0 without a unified design window.
    int execute() override;
    // 1 when it ran; 0 without a unified design window.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when a target is a segment's: its new stitches replace any made
    // by hand. Settings of no segment (a tool's) keep every edit.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 when the design was made from stitches and one of the command's
    // segments still is; else 0.
    int getStcEditWarningType() override;

    const PList<PSetting*>& getValues() const { return values_; }
    const PList<PSetting*>& getTargets() const { return targets_; }
    const PList<GenericSegment*>& getSegments() const { return segments_; }
    int getExecuteCount() const { return executeCount_; }

private:
    PList<GenericSegment*> segments_;  // not owned
    IDesignWin* window_;               // not owned
    std::unique_ptr<PSelection> savedSelection_;
    PList<PSetting*> values_;           // owned copies
    PList<PSettingMemento*> mementos_;  // owned, parallel to changedTargets_
    PList<PSetting*> changedTargets_;   // not owned
    PList<PSetting*> targets_;          // not owned
    int executeCount_ = 0;
    // The segments whose needle followed a new thread, to put back.
    editcmds::SegmentNeedleFollow needles_;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};
