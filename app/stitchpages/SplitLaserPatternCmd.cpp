/*
 * Writes one split laser pattern and takes it back, with done_ keeping execute and undo strictly
 * alternating: a repeated call, or a failed design call, returns 0.
 */
#include "stitchpages/SplitLaserPatternCmd.h"
#include "fosmere/PDesign.h"

SplitLaserPatternCmd::SplitLaserPatternCmd(PWindowObject* window, UnifiedDesign* design,
                                           const SplitLaserPattern& pattern)
    : PCommand(window), design_(design), pattern_(pattern) {}

int SplitLaserPatternCmd::execute() {
    if (!design_ || done_) return 0;
    // With three patterns, index 3 appends and index 1 replaces.
    appended_ = pattern_.getIndex() == design_->getNumSplitLaserPatterns();
    // Read before the write, since undo needs the replaced pattern.
    if (!appended_ && design_->getSplitLaserPattern(pattern_.getIndex(), earlier_) != 0) return 0;
    if (design_->setSplitLaserPattern(pattern_) != 0) return 0;
    done_ = true;
    return 1;
}

int SplitLaserPatternCmd::undo() {
    if (!design_ || !done_) return 0;
    const int r = appended_ ? design_->removeLastSplitLaserPattern() : design_->setSplitLaserPattern(earlier_);
    if (r != 0) return 0;
    done_ = false;
    return 1;
}
