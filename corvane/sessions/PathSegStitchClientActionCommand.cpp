/*
 * Applies a stitch client action to a path segment as an undoable command, regenerating the
 * design's stitches around it if asked. execute keeps the memento that the action returns and undo
 * hands it back, so undo must follow an execute. The segment's calls report success as 0, while
 * execute and undo return 1 for it.
 */
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/PToolWin.h"
#include "rastock/generate.h"

PathSegStitchClientActionCommand::PathSegStitchClientActionCommand(IDesignWin& window, PathSeg& segment,
                                                                   StitchClientBase& client,
                                                                   StitchClientBaseAction* action, int noInitialRepaint,
                                                                   int regenerate, int regenerateOnRedo,
                                                                   int clearPointSelection)
    : PBaseCmd(&window),
      window_(window),
      segment_(segment),
      client_(client),
      action_(action),
      repaint_(noInitialRepaint ? 0 : 1),
      regenerate_(regenerate || segment.isEnhancedStarSeg() ? 1 : 0),
      regenerateOnRedo_(regenerateOnRedo),
      clearPointSelection_(clearPointSelection) {}

PathSegStitchClientActionCommand::~PathSegStitchClientActionCommand() = default;

UnifiedDesign* PathSegStitchClientActionCommand::design() const { return window_.getUnifiedDesign(); }

int PathSegStitchClientActionCommand::execute() {
    UnifiedDesign* d = design();
    // This must run before the action, because undo restores the design from the state_ and data_
    // filled here.
    if (regenerate_ && d) {
        preprocessUnifiedSegmentCommand(*d, state_, data_);
        processUnifiedSegmentCommand(*d, data_, &segment_);
    }
    memento_.reset();
    int result = 1;
    if (action_) {
        StitchClientMemento* m = nullptr;
        result = segment_.applyStitchClientAction(&client_, *action_, m);
        memento_.reset(m);
    }
    segment_.markStitchesOutOfDate(1, 0);
    if (regenerate_ && d) {
        generateDesignStitches(*d);
        postprocessUnifiedSegmentCommand(*d, data_);
    }
    if (clearPointSelection_) window_.clearStitchClientPointSelection();
    if (repaint_) window_.repaint(0);
    // The caller can suppress just the first repaint; a redo repaints.
    repaint_ = 1;
    return result == 0 ? 1 : 0;
}

int PathSegStitchClientActionCommand::undo() {
    int result = action_ ? segment_.undoStitchClientAction(&client_, *action_, memento_.get()) : 1;
    UnifiedDesign* d = design();
    if (regenerate_ && d) undoUnifiedSegmentCommand(*d, state_, data_);
    if (clearPointSelection_) window_.clearStitchClientPointSelection();
    window_.repaint(0);
    repaint_ = 1;
    // This must come after the test above: setting it earlier would make undo use a state that
    // execute never filled. The next execute then regenerates even if the first did not.
    if (regenerateOnRedo_) regenerate_ = 1;
    return result == 0 ? 1 : 0;
}

int PathSegStitchClientActionCommand::canLog() {
    if (!action_ || segment_.isDogstitchSeg()) return 1;
    return action_->isUndo();
}
