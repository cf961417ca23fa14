// Points of a segment's untransformed geometry carried into the design as
// the segment now stands: used where positions stored before a transform
// must be found again on the segment's current paths.
#pragma once
#include "besko/geometry.h"

class GenericSegment;

// Both points replaced by their images under the segment's transform; left
// as they are without a segment.
void mapPointsThroughXForm(const GenericSegment* segment, DPoint& first, DPoint& second);
