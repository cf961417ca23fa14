// The processing a segment command runs around its change when it
// regenerates stitches at once: before the change the design's stitches and
// the changed segment's stitches are recorded, so that undoing the command
// puts back exactly the stitches the design had, hand edits included.
#pragma once
#include "fosmere/PDesign.h"
#include <map>
#include <vector>

// The design's stitch list before the command.
class StitchGenState {
public:
    PStcDesign stitches;
    int recorded = 0;
};

// One segment's stitches and flags before the command. The stitches are
// shared with the segment, not copied: a segment changes its stitches by
// replacing them while they are shared, so these stay as they were.
class UnifiedCommandData {
public:
    GenericSegment* segment = nullptr;  // not owned
    SharedStitches stitches;
    int outOfDate = 0;
    int stitchesModified = 0;
};

using UnifiedCommandMap = std::map<int, UnifiedCommandData>;

// Records the design's stitch list into the state and forgets what the map
// held from an earlier run.
void preprocessUnifiedSegmentCommand(UnifiedDesign& design, StitchGenState& state, UnifiedCommandMap& map);
// Records the segment's stitches and flags, keyed by its index.
void processUnifiedSegmentCommand(UnifiedDesign& design, UnifiedCommandMap& map, GenericSegment* segment);
// After the stitches were generated: nothing more to record.
void postprocessUnifiedSegmentCommand(UnifiedDesign& design, UnifiedCommandMap& map);
// Puts back the recorded segments' stitches and flags and the design's
// stitch list; nothing when nothing was recorded.
void undoUnifiedSegmentCommand(UnifiedDesign& design, StitchGenState& state, UnifiedCommandMap& map);
