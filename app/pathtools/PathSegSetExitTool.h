// The tool that sets a segment's exit point.
#pragma once
#include "pathtools/PathSegSetPointTool.h"

class PathSegSetExitTool : public PathSegSetPointTool {
public:
    using PathSegSetPointTool::PathSegSetPointTool;
};
