// The tool that adds angle lines to a segment.
#pragma once
#include "pathtools/PathSegEditTool.h"

class PathSegAddAngleLinesTool : public PathSegEditTool {
public:
    PathSegAddAngleLinesTool(int autoEntryExit, int mode, int generate, int rightClick)
        : PathSegEditTool(generate, rightClick), autoEntryExit_(autoEntryExit), mode_(mode) {}
    int getAutoEntryExit() const { return autoEntryExit_; }
    int getMode() const { return mode_; }

private:
    int autoEntryExit_;
    int mode_;
};
