/*
 * Remembers the segments selected at construction and breaks up the path segments among them
 * through one composite command. The first successful pass through execute's checks builds a
 * CompoundPathBreakupCmd for each; later executions and undo go to that same composite, so each
 * child keeps its own state between runs.
 */
#include "editcmds/CompoundPathMultiBreakupCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"

CompoundPathMultiBreakupCmd::CompoundPathMultiBreakupCmd(IDesignWin* window, PDesign* design, int variantData,
                                                         double variantValue, int breakupVariant)
    : PBaseCmd(window),
      window_(window),
      design_(design),
      breakupVariant_(breakupVariant),
      variantData_(variantData),
      variantValue_(variantValue) {
    // Without an outline layer or a selection segments_ stays empty, and execute returns 0.
    if (DozWin* outline = editcmds::outlineLayer(window))
        if (PSelection* selection = outline->getSelection(0))
            for (GenericSegment* s : selection->getSegments()) segments_.add(s);
}

CompoundPathMultiBreakupCmd::~CompoundPathMultiBreakupCmd() = default;

int CompoundPathMultiBreakupCmd::execute() {
    DozWin* outline = editcmds::outlineLayer(window_);
    if (!window_ || !design_ || segments_.isEmpty() || !outline) return 0;
    PathUserConsole* console = outline->getPathUserConsole();
    // The children need the design as a PathSegDesign, so another kind of design ends the command
    // before anything is built.
    auto* pathSegDesign = dynamic_cast<PathSegDesign*>(design_);
    if (!console || !pathSegDesign) return 0;
    // Building again on redo would discard the children that undo has to reach. Selected segments
    // that are not paths get no child.
    if (!composite_) {
        composite_ = std::make_unique<PMetaCmd>(window_);
        for (GenericSegment* s : segments_)
            if (auto* path = dynamic_cast<PathSeg*>(s))
                composite_->addCommand(PHandle<PCommand>(new CompoundPathBreakupCmd(
                    window_, console, pathSegDesign, path, variantData_, variantValue_, breakupVariant_)));
    }
    return composite_->execute() ? 1 : 0;
}

int CompoundPathMultiBreakupCmd::undo() {
    if (!composite_) return 0;
    composite_->undo();
    return 1;
}

int CompoundPathMultiBreakupCmd::canPreserveStcEdits() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!design || segments_.isEmpty() || !editcmds::unifiedWindow(window_)) return 1;
    PSelection selection(segments_);
    if (design->isConnectionStitchesModified(selection)) return 0;
    // Segments that have left the design have a negative index and do not count as edited.
    for (GenericSegment* s : segments_)
        if (design->getSegmentIndex(s) >= 0 && design->isSegmentStitchesModified(design->getSegmentIndex(s))) return 0;
    return 1;
}
