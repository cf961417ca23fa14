/*
 * Casts a design window to its layers and builds shared steps for the editing commands on those
 * casts. The steps that need a layer, design or selection look it up first and return early when
 * it is null, so a caller may pass a window of another kind. Stitch regeneration marks segments,
 * generates, then repaints, in that order.
 */
#include "editcmds/EditWindow.h"
#include "corvane/IOutlineWin.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PSelection.h"
#include "kestrow/PCursor.h"
#include "outlinewin/UnifiedWindow.h"

namespace editcmds {

DozWin* outlineLayer(IDesignWin* window) { return dynamic_cast<DozWin*>(window); }
PchWin* stitchLayer(IDesignWin* window) { return dynamic_cast<PchWin*>(window); }
UnifiedWindow* unifiedWindow(IDesignWin* window) { return dynamic_cast<UnifiedWindow*>(window); }

void notifyDesign(IDesignWin* window, int code, const PList<GenericSegment*>& segments) {
    DozWin* w = outlineLayer(window);
    PDesign* design = w ? w->currentDesign() : nullptr;
    if (!design) return;
    // The message refers to its list: ours outlives an observer's changes.
    PList<GenericSegment*> copy = segments;
    design->notify(UnifiedUpdateMsg(code, copy));
}

void showWaitCursor(IDesignWin* window) { PCursor(IDC_WAIT).set(window); }
void showArrowCursor(IDesignWin* window) { PCursor(IDC_ARROW).set(window); }

}  // namespace editcmds

#include "rastock/generate.h"

namespace editcmds {

void regenerateSelection(IDesignWin* window, PSelection* selection) {
    UnifiedWindow* w = unifiedWindow(window);
    if (!w) return;
    PWaitCursor wait(w);
    UnifiedDesign& design = *w->getUnifiedDesign();
    if (selection)
        for (GenericSegment* s : selection->getSegments())
            if (s && (s->isPathSeg() || s->isTextSeg())) s->setOutOfDate(1);
    // Generation has to follow the marking above, or the selected segments would be passed over as
    // up to date; the design's stitch list is then rebuilt from the new stitches.
    design.generateStitches();
    generateDesignStitches(design);
    w->repaint(1);
}

// The rightmost translation acts first, bringing fixed to the origin, and the leftmost takes it
// back. With fixed (10, 0) and a half turn, (12, 0) goes to (2, 0), (-2, 0) and then (8, 0).
P2DTrans aboutPoint(const P2DTrans& t, const DPoint& fixed) {
    return P2DTrans::translation(fixed.x, fixed.y).compose(t).compose(P2DTrans::translation(-fixed.x, -fixed.y));
}

int selectionKeepsStitchEdits(IDesignWin* window) {
    IOutlineWin* outline = window ? window->getOutlineWin() : nullptr;
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
    if (!selection || !design) return 1;
    for (GenericSegment* s : selection->getSegments())
        if (s && design->isSegmentStitchesModified(design->getSegmentIndex(s))) return 0;
    return design->isConnectionStitchesModified(*selection) ? 0 : 1;
}

}  // namespace editcmds
