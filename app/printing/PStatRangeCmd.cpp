/*
 * Swaps the design's four bounds between the new set and the one recorded at construction. Execute
 * and undo look the design up afresh and answer 0 without one.
 */
#include "printing/PStatRangeCmd.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"

PStatRangeCmd::PStatRangeCmd(IDesignWin* window, const double bounds[4]) : PBaseCmd(window), window_(window) {
    UnifiedDesign* d = window ? window->getUnifiedDesign() : nullptr;
    for (int i = 0; i < 4; ++i) {
        new_[i] = bounds[i];
        // Read now, not in execute: a change made in between is lost on undo.
        old_[i] = d ? d->getStatRange(i) : -1.0;
    }
}

int PStatRangeCmd::execute() {
    UnifiedDesign* d = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!d) return 0;
    for (int i = 0; i < 4; ++i) d->setStatRange(new_[i], i);
    return 1;
}

int PStatRangeCmd::undo() {
    UnifiedDesign* d = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!d) return 0;
    for (int i = 0; i < 4; ++i) d->setStatRange(old_[i], i);
    return 1;
}
