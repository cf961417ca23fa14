// The tool that adds slice lines to a segment; it takes the angle-lines
// tool's arguments.
#pragma once
#include "pathtools/PathSegAddAngleLinesTool.h"

class PathSegAddSliceLinesTool : public PathSegAddAngleLinesTool {
public:
    using PathSegAddAngleLinesTool::PathSegAddAngleLinesTool;
};
