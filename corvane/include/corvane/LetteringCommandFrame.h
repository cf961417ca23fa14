// What every lettering command does around its own change: the unified
// segment-command processing, the lettering's stitches regenerated from its
// place in the design, and the refresh of the selection's area (or of the
// whole window without a selection).
#pragma once
#include "corvane/IOutlineWin.h"
#include "corvane/PToolWin.h"
#include "fosmere/PSelection.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "rastock/generate.h"

namespace lettering {

// The window's design while it has an outline layer; null otherwise.
inline UnifiedDesign* editableDesign(IDesignWin* window) {
    if (!window || !window->getOutlineWin()) return nullptr;
    return window->getUnifiedDesign();
}

inline void before(UnifiedDesign& design, StitchGenState& state, UnifiedCommandMap& data, GenericSegment* lettering) {
    preprocessUnifiedSegmentCommand(design, state, data);
    processUnifiedSegmentCommand(design, data, lettering);
}

// A lettering outside the design (index below 0) is not regenerated.
inline void regenerate(UnifiedDesign& design, UnifiedCommandMap& data, GenericSegment* lettering) {
    int index = design.getSegmentIndex(lettering);
    if (index >= 0) {
        design.generateStitchesCascade(index);
        generateDesignStitches(design);
    }
    postprocessUnifiedSegmentCommand(design, data);
}

inline void refresh(IDesignWin& window) {
    IOutlineWin* outline = window.getOutlineWin();
    if (outline && outline->getSelection(0))
        outline->redrawSelectionBox(1);
    else
        window.repaint(0);
}

// The end of every undo once the command's own change is reverted: the
// unified state put back and the window refreshed. 0 without a design.
inline int afterUndo(IDesignWin* window, StitchGenState& state, UnifiedCommandMap& data) {
    UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
    if (!design) return 0;
    undoUnifiedSegmentCommand(*design, state, data);
    if (window->getOutlineWin()) refresh(*window);
    return 1;
}

// canPreserveStcEdits of the lettering commands.
inline int preservesEdits(IDesignWin* window, GenericSegment* lettering) {
    UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
    if (!lettering || !design) return 0;
    if (design->isSegmentStitchesModified(lettering->getIndex())) return 0;
    return design->isConnectionStitchesModified(PSelection(lettering)) ? 0 : 1;
}

// getStcEditWarningType of the lettering commands.
inline int warningType(IDesignWin* window) {
    UnifiedDesign* design = editableDesign(window);
    return design && design->getSTOFlag() ? 2 : 0;
}

}  // namespace lettering
