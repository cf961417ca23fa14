// Stitches turned into plain path segments, as outline files keep what was
// only stitches: one path segment per run of stitches sewn in one thread
// without a jump or trim between them.
#pragma once
#include "besko/geometry.h"
#include "yarrick/PStitch.h"
#include <memory>
#include <span>
#include <vector>

class GenericSegment;
class UnifiedDesign;

// Appends to out one path segment per run of at least one stitch (from the
// start index on): its path goes through the stitches (stitch units x the
// owner's stitch factor, moved by offset), it keeps the stitches and takes
// the run's thread as its needle. The paths belong to owner. unitFactor is
// the window's and is kept for the callers' shape.
void splitStitchesIntoPathSegments(std::span<const PStitch> stitches, const DPoint& offset, int start,
                                   double unitFactor, UnifiedDesign& owner,
                                   std::vector<std::unique_ptr<GenericSegment>>& out);
