// The common part of the set-entry and set-exit tools.
#pragma once
#include "pathtools/PathSegEditTool.h"

class PathSegSetPointTool : public PathSegEditTool {
public:
    // (check that the segment's start and stop can be set before activating,
    // regenerate when the point is set, a value of their common base).
    PathSegSetPointTool(int checkStartStop, int regenerate, int baseValue)
        : PathSegEditTool(regenerate, baseValue), checkStartStop_(checkStartStop) {}
    int getCheckStartStop() const { return checkStartStop_; }
    int getRegenerate() { return getGenerateOnBeadEdit(); }

private:
    int checkStartStop_;
};
