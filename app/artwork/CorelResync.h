// Carrying a segment's places from its old outline to the one its shape now
// has: shape records as simple paths, a place as a fraction of a path's arc
// length and back, and which stitch types keep their start and stop.
#pragma once
#include "artwork/CCorelData.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

// The record's subpaths as new simple paths, each vertex with the mode its
// handles make. A closed subpath's last node, which repeats the first,
// becomes the closing piece.
std::vector<std::unique_ptr<SimplePath>> shapeToSimplePaths(const CorelShape& record);

// The share of the path's length before the place (0 to 1); 0 for a path
// shorter than 0.000001, 1 for a place past its last vertex.
double relativeLengthOfPosition(const SimplePath& path, const SimplePathPosition& position);
// The place at that share of the path's length; the path's end (a closed
// path's first vertex again) when no piece reaches it; vertex 0,
// parameter 0 for a path of one vertex or no length.
SimplePathPosition positionAtRelativeLength(const SimplePath& path, double fraction);
// The place at the vertex and parameter; vertex 0, parameter 0 on a path of
// one vertex.
SimplePathPosition makePathPosition(const SimplePath& path, int index, double parameter);

// Whether a segment of the type keeps its start, and its stop, when its
// outline changes.
int typeHasStart(int type);
int typeHasStop(int type);
