/*
 * Records a design's stitch list and, by segment index, shared stitches and flags for undo to hand
 * back; the preprocess step must run first, since it empties the map.
 */
#include "fosmere/UnifiedSegmentCommand.h"

void preprocessUnifiedSegmentCommand(UnifiedDesign& design, StitchGenState& state, UnifiedCommandMap& map) {
    state.stitches = design.getStcDesign();
    state.recorded = 1;
    map.clear();
}

void processUnifiedSegmentCommand(UnifiedDesign& design, UnifiedCommandMap& map, GenericSegment* segment) {
    (void)design;
    if (!segment) return;
    UnifiedCommandData& d = map[segment->getIndex()];
    d.segment = segment;
    d.stitches = segment->shareStitches();
    d.outOfDate = segment->isOutOfDate();
    d.stitchesModified = segment->isStitchesModified();
}

void postprocessUnifiedSegmentCommand(UnifiedDesign& design, UnifiedCommandMap& map) {
    (void)design;
    (void)map;
}

void undoUnifiedSegmentCommand(UnifiedDesign& design, StitchGenState& state, UnifiedCommandMap& map) {
    if (!state.recorded) return;
    for (auto& [index, d] : map) {
        (void)index;
        // The recorded pointer is used as it is, not looked up by index, so the segment must still
        // exist when the command is undone.
        d.segment->setSharedStitches(d.stitches);
        d.segment->setOutOfDate(d.outOfDate);
        d.segment->markStitchesModified(d.stitchesModified);
    }
    design.getStcDesign() = state.stitches;
}
