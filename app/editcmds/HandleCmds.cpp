/*
 * Runs edits on segments and then refreshes what depends on them, the window's selection handles
 * or the design's stitches. The composite runs its children first and then puts a copy of the
 * selection back in. The single move records the stitch state before it shifts the segment, and
 * undo hands that same record back. The box form reset keeps one memento per segment between
 * execute and undo.
 */
#include "editcmds/HandleCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/UpdateCodes.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"

using namespace editcmds;

// ---- the handle-refreshing composite ----

PMetaHandleCmd::PMetaHandleCmd(IDesignWin* window)
    : PDozStateCmd(window), innerCommand_(std::make_unique<PMetaCmd>(window)) {}

PMetaHandleCmd::~PMetaHandleCmd() = default;

int PMetaHandleCmd::addCommand(PCommand* command) {
    if (!innerCommand_) return 0;  // the caller keeps the command
    innerCommand_->addCommand(PHandle<PCommand>(command));
    return 1;
}

int PMetaHandleCmd::canPreserveStcEdits() { return innerCommand_ ? innerCommand_->canPreserveStcEdits() : 1; }

int PMetaHandleCmd::getStcEditWarningType() {
    UnifiedWindow* w = unifiedWindow(getWindow());
    PSelection* selection = w ? w->getSelection(0) : nullptr;
    if (!selection || !w->getUnifiedDesign()->getSTOFlag()) return 0;
    for (GenericSegment* s : selection->getSegments())
        if (s && s->isStitchSeg()) return 2;
    return 0;
}

// Shared by execute and undo, which differ only in the direction the children run; a 0 from them
// leaves the selection and the painting as they are.
int PMetaHandleCmd::run(int undoing) {
    IDesignWin* window = getWindow();
    IOutlineWin* outline = window ? window->getOutlineWin() : nullptr;
    PSelection* before = outline ? outline->getSelection(0) : nullptr;
    int result = undoing ? innerCommand_->undo() : innerCommand_->execute();
    if (!result) return 0;
    lastSelection_ = outline ? outline->getSelection(0) : nullptr;
    // The design is told only when the children kept the same selection object; the pointer taken
    // before the run is compared and not read, since a child may have replaced the selection.
    if (lastSelection_ && lastSelection_ == before)
        notifyDesign(window, kChangedInPlace, lastSelection_->getSegments());
    if (lastSelection_) {
        // The box and handles are made again from the changed segments.
        auto* copy = new PSelection(*lastSelection_);
        // The copy is made before this clears the window's selection, so it does not depend on
        // what becomes of the old one.
        outline->setSelection(nullptr, 1);
        outline->setSelection(copy, 1);
    }
    window->repaint(1);
    return result;
}

// ---- moving one segment ----

MoveSegCmd::MoveSegCmd(IDesignWin* window, GenericSegment* segment, const DVector& vector)
    : PBaseCmd(window), segment_(segment), window_(window), vector_(vector) {}

int MoveSegCmd::execute() {
    if (!segment_) return 0;
    UnifiedWindow* w = unifiedWindow(window_);
    if (w) {
        // Both calls come before the move, because undo passes the state and command data filled
        // here back to the design.
        preprocessUnifiedSegmentCommand(*w->getUnifiedDesign(), stitchGenState_, commandData_);
        processUnifiedSegmentCommand(*w->getUnifiedDesign(), commandData_, segment_);
    }
    segment_->moveSeg(vector_);
    if (w) {
        UnifiedDesign& design = *w->getUnifiedDesign();
        int index = design.getSegmentIndex(segment_);
        // A segment the design does not list has a negative index and gets no cascade.
        if (index >= 0) design.generateStitchesCascade(index);
        generateDesignStitches(design);
        postprocessUnifiedSegmentCommand(design, commandData_);
    }
    if (window_) window_->repaint(1);
    return 1;
}

int MoveSegCmd::undo() {
    if (!segment_) return 0;
    // The outline goes back first, so a move by (3, -2) is undone by (-3, 2), and the stitch
    // record follows.
    segment_->moveSeg(vector_ * -1.0);
    if (UnifiedWindow* w = unifiedWindow(window_))
        undoUnifiedSegmentCommand(*w->getUnifiedDesign(), stitchGenState_, commandData_);
    if (window_) window_->repaint(1);
    return 1;
}

int MoveSegCmd::canPreserveStcEdits() {
    UnifiedWindow* w = unifiedWindow(window_);
    if (!w || !segment_) return 1;
    return w->getUnifiedDesign()->isConnectionStitchesModified(PSelection(segment_)) ? 0 : 1;
}

// ---- resetting box forms ----

SegResetHandleCmd::SegResetHandleCmd(IDesignWin* window, GenericSegment* segment) : PBaseCmd(window), window_(window) {
    segments_.add(segment);
}

SegResetHandleCmd::SegResetHandleCmd(IDesignWin* window, const PList<GenericSegment*>& segments)
    : PBaseCmd(window), window_(window), segments_(segments) {}

SegResetHandleCmd::~SegResetHandleCmd() = default;

void SegResetHandleCmd::reinstallSelection() {
    IOutlineWin* outline = window_ ? window_->getOutlineWin() : nullptr;
    PSelection* selection = outline ? outline->getSelection(1) : nullptr;
    if (!selection) return;
    auto* copy = new PSelection(*selection);
    outline->setSelection(nullptr, 1);
    outline->setSelection(copy, 1);
}

int SegResetHandleCmd::execute() {
    reinstallSelection();
    boxformMementos_.clear();
    // A null segment still gets an entry, which keeps each memento at the index of its segment for
    // undo.
    for (GenericSegment* s : segments_) boxformMementos_.push_back(s ? s->resetBoxform() : nullptr);
    reinstallSelection();
    return 1;
}

int SegResetHandleCmd::undo() {
    if (segments_.isEmpty()) return 0;
    // Bounded by both lists, so an undo with no mementos restores nothing.
    for (int i = 0; i < segments_.length() && i < static_cast<int>(boxformMementos_.size()); ++i)
        if (boxformMementos_[static_cast<size_t>(i)] && segments_[i])
            segments_[i]->restore(*boxformMementos_[static_cast<size_t>(i)]);
    boxformMementos_.clear();
    reinstallSelection();
    return 1;
}
