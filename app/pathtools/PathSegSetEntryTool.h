// The tool that sets a segment's entry point.
#pragma once
#include "pathtools/PathSegSetPointTool.h"

class PathSegSetEntryTool : public PathSegSetPointTool {
public:
    using PathSegSetPointTool::PathSegSetPointTool;
};
