/*
 * Takes the text edits off one segment, puts them back on undo, and builds a composite of such
 * commands for a selection. What removeTextEdits returns is kept in memento_ for undo, while
 * genState_ and commandData_ go through lettering::before and later lettering::afterUndo.
 */
#include "editcmds/RemoveTextEditsCmd.h"
#include "corvane/LetteringCommandFrame.h"
#include "corvane/PMetaCmd.h"

RemoveTextEditsCmd::RemoveTextEditsCmd(IDesignWin* window, GenericSegment* segment)
    : PBaseCmd(window), segment_(segment), window_(window) {}

RemoveTextEditsCmd::~RemoveTextEditsCmd() {
    segment_ = nullptr;
    window_ = nullptr;
}

int RemoveTextEditsCmd::execute() {
    UnifiedDesign* design = lettering::editableDesign(window_);
    if (!design) return 0;
    // Has to come ahead of removeTextEdits, while the segment still carries its edits.
    lettering::before(*design, genState_, commandData_, segment_);
    if (auto* text = dynamic_cast<PGTextBase*>(segment_)) memento_.reset(text->removeTextEdits());
    lettering::regenerate(*design, commandData_, segment_);
    lettering::refresh(*window_);
    return 1;
}

int RemoveTextEditsCmd::undo() {
    if (auto* text = dynamic_cast<PGTextBase*>(segment_); text && memento_) text->undoRemoveTextEdits(memento_.get());
    // Dropped after one use, so a second undo with no execute between does not apply it again.
    memento_.reset();
    if (!window_) return 0;
    lettering::afterUndo(window_, genState_, commandData_);
    return 1;
}

int RemoveTextEditsCmd::canPreserveStcEdits() { return lettering::preservesEdits(window_, segment_); }

int RemoveTextEditsCmd::getStcEditWarningType() { return lettering::warningType(window_); }

PCommand* makeRemoveTextEditsCmd(IDesignWin* window, const PList<GenericSegment*>& selected) {
    auto meta = std::make_unique<PMetaCmd>(window);
    int added = 0;
    for (GenericSegment* s : selected)
        if (s && s->isTextSeg()) {
            meta->addCommand(PHandle<PCommand>(new RemoveTextEditsCmd(window, s)));
            ++added;
        }
    // With nothing added, the unique_ptr deletes the empty composite on return.
    return added ? meta.release() : nullptr;
}
