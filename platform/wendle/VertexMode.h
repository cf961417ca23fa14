// The mode a vertex's handles show, for a path made from bare Bézier points.
#pragma once
#include "besko/geometry.h"

// 2 symmetric when the handles point away from the vertex in opposite
// directions at one length, 0 smooth when only their directions are
// opposite, 1 cusp otherwise (a handle on its vertex included). Handles count
// as opposite within a sine of 1e-6, as one length within a relative 1e-9.
int inferVertexMode(const DPoint& in, const DPoint& vertex, const DPoint& out);
