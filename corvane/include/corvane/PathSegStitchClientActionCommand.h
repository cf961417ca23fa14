// The command that applies one stitch-client action to a path segment.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>

class PathSeg;
class StitchClientBase;
class StitchClientBaseAction;
class StitchClientMemento;

class CORVANE_API PathSegStitchClientActionCommand : public PBaseCmd {
public:
    // Takes ownership of the action (by raw pointer, as the sessions hand
    // it over). noInitialRepaint: the first execute does not repaint;
    // regenerate: stitches are regenerated around the change (always for an
    // enhanced star); regenerateOnRedo: after an undo every execute
    // regenerates; clearPointSelection: the window's stitch-client point
    // selection is emptied after each change.
    PathSegStitchClientActionCommand(IDesignWin& window, PathSeg& segment, StitchClientBase& client,
                                     StitchClientBaseAction* action, int noInitialRepaint, int regenerate,
                                     int regenerateOnRedo, int clearPointSelection);
    ~PathSegStitchClientActionCommand() override;
    PathSegStitchClientActionCommand(const PathSegStitchClientActionCommand&) = delete;
    PathSegStitchClientActionCommand& operator=(const PathSegStitchClientActionCommand&) = delete;

    // Applies the action: 1 done, 0 refused.
    int execute() override;
    // Reverts it: 1 done, 0 failed (also after a refused execute).
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    // Kept in the log for a dog-stitch segment or an action that can undo.
    int canLog() override;

    StitchClientBaseAction* getAction() const { return action_.get(); }
    int isRegenerating() const { return regenerate_; }
    int isClearingPointSelection() const { return clearPointSelection_; }

private:
    UnifiedDesign* design() const;

    IDesignWin& window_;
    PathSeg& segment_;
    StitchClientBase& client_;
    std::unique_ptr<StitchClientBaseAction> action_;
    std::unique_ptr<StitchClientMemento> memento_;
    int repaint_;
    int regenerate_;
    int regenerateOnRedo_;
    int clearPointSelection_;
    StitchGenState state_;
    UnifiedCommandMap data_;
};
