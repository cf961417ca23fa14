// The tool that sets a fill segment's fill angle.
#pragma once
#include "pathtools/PathSegEditTool.h"

class PathSegSetFillAngleTool : public PathSegEditTool {
public:
    PathSegSetFillAngleTool(int mode, int regenerate, int rightClick)
        : PathSegEditTool(regenerate, rightClick), mode_(mode) {}
    int getMode() const { return mode_; }

private:
    int mode_;
};
