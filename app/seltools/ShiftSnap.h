// The Shift constraint of the transform tools: a point dragged from an
// anchor keeps its distance and turns to the nearest multiple of 15
// degrees. Written here until the path library's snap kit can be used.
#pragma once
#include "besko/geometry.h"

namespace seltools {

// p turned about the anchor to the nearest 15-degree direction; p itself
// when it lies on the anchor.
DPoint snapTo15Degrees(const DPoint& anchor, const DPoint& p);

}  // namespace seltools
