// A run of stitches handed to the stitch drawing as one piece (a segment's
// stitches, the connection before it, the design's first or last stitch),
// with the ranges that say how each of them shows: drawn at all, grey (not
// reached yet), in the override colour (selected), as a repeat copy.
#pragma once
#include "yarrick/PStitch.h"
#include <span>
#include <vector>

class StitchDrawState;
class UnifiedDrawNormalCallback;

struct StitchBatch {
    std::span<const PStitch> stitches;  // into the design, not owned
    int shownFirst = 0, shownLast = -1;
    int greyFirst = 0, greyLast = -1;
    int overrideFirst = 0, overrideLast = -1;
    int repeat = 0;

    int count() const { return static_cast<int>(stitches.size()); }
};

// Shows the batch from the first index on. limit <= 0 greys it all, a limit
// within the batch greys from there on, a larger one greys nothing; with
// override the whole batch takes the override colour. Answers the count.
int prepareStitchBatch(StitchBatch& batch, int limit, int override, int first);
// Tells the callback how stitch i of the batch shows.
void applyStitchBatchState(const StitchBatch& batch, int i, UnifiedDrawNormalCallback& callback);
// Hands every stitch of the batches, in order, to the draw state, each
// batch starting in the colour of its first stitch.
void drawStitchBatches(const std::vector<StitchBatch>& batches, UnifiedDrawNormalCallback& callback,
                       StitchDrawState& state);
