/*
 * Runs a path operation on one segment of a design and brings the segment's stitches, the outline
 * window and the selection into line with the result. The path edit itself is left to inner_, a
 * SimplePathOperationCmd; the code here wraps it in the regenerate steps. If the edit leaves the
 * segment invalid, the segment is taken out of the design and removed_ records that this command
 * now owns it. undo reverts the path first and then puts the segment back.
 */
#include "corvane/SelPathCommand.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PToolWin.h"
#include "corvane/SimplePathOperationCmd.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PSelection.h"
#include "rastock/generate.h"

// inner_ is given pathDesign_, so pathDesign_ has to be constructed earlier and live as long.
SelPathCommand::SelPathCommand(IDesignWin& window, PathSegDesign& design, PathSeg* segment,
                               SimplePathOperation* operation, int regenerate)
    : PBaseCmd(&window),
      window_(window),
      pathDesign_(*segment, design),
      inner_(std::make_unique<SimplePathOperationCmd>(&window, window.getPathUserConsole(), window.getPathViewSet(),
                                                      pathDesign_, operation)),
      segment_(segment),
      regenerate_(regenerate) {}

SelPathCommand::~SelPathCommand() {
    // Out of the design, the segment belongs to this command.
    if (removed_) delete segment_;
}

UnifiedDesign* SelPathCommand::design() const { return window_.getUnifiedDesign(); }

void SelPathCommand::notifyChanged() {
    UnifiedDesign* d = design();
    if (!d) return;
    PList<GenericSegment*> changed;
    changed.add(segment_);
    d->notify(UnifiedUpdateMsg(266, changed));
}

int SelPathCommand::execute() {
    IOutlineWin* outline = window_.getOutlineWin();
    if (!outline || !segment_) return 0;
    UnifiedDesign* d = design();
    // The preparation must see the segment as it was before the path edit.
    if (regenerate_ && d) {
        preprocessUnifiedSegmentCommand(*d, state_, data_);
        processUnifiedSegmentCommand(*d, data_, segment_);
    }
    int result = inner_->execute();
    if (segment_->isValid()) {
        segment_->setHandlesDirty(1);
        notifyChanged();
    } else if (!removed_ && outline->removeSegment(segment_) == 0) {
        // Set only after removeSegment reported 0, since the flag decides whether the destructor
        // deletes the segment.
        removed_ = 1;
        outline->setSelection(nullptr, 1);
    }
    segment_->markStitchesOutOfDate(1, 0);
    if (regenerate_ && d) {
        generateDesignStitches(*d);
        postprocessUnifiedSegmentCommand(*d, data_);
    }
    window_.repaint(0);
    return result;
}

int SelPathCommand::undo() {
    // The path is restored first, so the segment has its old shape again when it is reinserted.
    int result = inner_->undo();
    if (removed_) {
        IOutlineWin* outline = window_.getOutlineWin();
        if (!outline) return 0;
        // Ownership goes back to the design here; left set, the flag would make the destructor
        // delete a segment still in use.
        removed_ = 0;
        outline->insertSegment(segment_, segment_->getIndex(), 1);
        outline->setSelection(new PSelection(segment_), 1);
    } else {
        notifyChanged();
    }
    segment_->markStitchesOutOfDate(1, 0);
    UnifiedDesign* d = design();
    if (regenerate_ && d) undoUnifiedSegmentCommand(*d, state_, data_);
    window_.repaint(0);
    return result;
}

int SelPathCommand::canPreserveStcEdits() {
    if (!segment_) return 1;
    if (segment_->isStitchesModified()) return 0;
    UnifiedDesign* d = design();
    if (d && d->isConnectionStitchesModified(PSelection(segment_))) return 0;
    return 1;
}

int SelPathCommand::getStcEditWarningType() {
    UnifiedDesign* d = design();
    return d && d->getSTOFlag() ? 2 : 0;
}
