// The delete-stitch tool.
#pragma once
#include "corvane/PTool.h"

class PDeleteStitchTool : public PTool {
public:
    PDeleteStitchTool() = default;
    // Null until the stitch-edit work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Always: it works on stitches.
    int isStitchTool() override { return 1; }
};
