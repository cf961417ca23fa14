/*
 * Switches a path segment between two kept lists of stitch clients. execute installs the new list
 * between the preprocess and postprocess calls and regenerates stitches; undo installs the old
 * list and passes the state_ and map_ that execute filled to undoUnifiedSegmentCommand. Both mark
 * the segment's stitches out of date and then tell the views.
 */
#include "editcmds/PathSegStitchClientListCmd.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"

// The old list and the fresh-artwork mark are read here, so the command must be built before the
// segment's list is changed. A null segment gives an empty old list, and execute and undo then
// answer 0.
PathSegStitchClientListCmd::PathSegStitchClientListCmd(IDesignWin* window, PathSeg* segment, const ClientList& newList,
                                                       const ClientSet& added, const ClientSet& deleted)
    : PBaseCmd(window),
      window_(window),
      segment_(segment),
      oldList_(segment ? segment->getStitchClients() : ClientList()),
      newList_(newList),
      added_(added),
      deleted_(deleted),
      freshArtwork_(segment ? segment->isFreshArtwork() : 0) {}

// The clients themselves belong to the design that adopted them, which
// keeps them alive for mementos and copies; the command only forgets them.
PathSegStitchClientListCmd::~PathSegStitchClientListCmd() {
    added_.clear();
    deleted_.clear();
}

void PathSegStitchClientListCmd::tellViews() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    if (!unified) return;
    if (UnifiedDesign* design = unified->getUnifiedDesign()) {
        PList<GenericSegment*> one;
        one.add(segment_);
        design->notify(UnifiedUpdateMsg(editcmds::kStitchTypesChanged, one));
    }
    unified->refreshSettingsRibbon(0);
    unified->repaint(1);
}

int PathSegStitchClientListCmd::execute() {
    if (!segment_) return 0;
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    UnifiedDesign* design = unified ? unified->getUnifiedDesign() : nullptr;
    // A design is optional here: without one the list is still installed and the stitches marked
    // out of date, but none are generated. undo, in contrast, insists on a unified window.
    if (design) {
        preprocessUnifiedSegmentCommand(*design, state_, map_);
        processUnifiedSegmentCommand(*design, map_, segment_);
    }
    notApplied_ = 0;
    segment_->setStitchClientList(newList_, 1);
    segment_->markStitchesOutOfDate(1, 0);
    if (design) {
        const int index = design->getSegmentIndex(segment_);
        // A negative index means the design does not hold the segment; its stitches then just stay
        // marked.
        if (index >= 0) design->generateStitchesCascade(index);
        postprocessUnifiedSegmentCommand(*design, map_);
    }
    tellViews();
    return 1;
}

int PathSegStitchClientListCmd::undo() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    UnifiedDesign* design = unified ? unified->getUnifiedDesign() : nullptr;
    if (!unified || !segment_) return 0;
    notApplied_ = 1;
    segment_->setStitchClientList(oldList_, 1);
    // Set only if the segment had the mark at construction; otherwise the mark is left as it is.
    if (freshArtwork_) segment_->setFreshArtwork(1);
    segment_->markStitchesOutOfDate(1, 0);
    tellViews();
    unified->setSelection(nullptr, 1);
    unified->setSelection(new PSelection(segment_), 1);
    if (design) undoUnifiedSegmentCommand(*design, state_, map_);
    return 1;
}
