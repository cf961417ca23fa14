// Points of a segment's untransformed geometry carried into the design as
// the segment now stands: used where positions stored before a transform
// must be found again on the segment's current paths.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "besko/geometry.h"

class GenericSegment;
class PathSeg;
class StitchClientBase;
class StitchClientPath;
class UnifiedDesign;

// Both points replaced by their images under the segment's transform; left
// as they are without a segment.
void mapPointsThroughXForm(const GenericSegment* segment, DPoint& first, DPoint& second);

// A fresh client list for a segment whose simple paths were replaced: a copy
// of each of its stitch clients (in order; a client that cannot be copied is
// left out) with every stored place - start and stop, angle lines, tagged
// and slice lines - carried from the source path onto the segment's paths
// as they now stand (the point of the place on the source, through the
// segment's transform, to the nearest place now). The copies are kept alive
// by the keeper, or by the segment's design when no keeper is given; with
// neither no copy is made. Answers 0, adding nothing, without a segment, a
// source or clients; otherwise 1 (also when no copy could be made). The
// caller installs the list with PathSeg::setStitchClientList when it is not
// empty.
int carryStitchClients(PathSeg* segment, const StitchClientPath* source,
                       PList<PHashablePointer<StitchClientBase>>& clients, UnifiedDesign* keeper = nullptr);
