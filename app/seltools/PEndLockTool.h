// The end-lock tool of the Commands bar.
#pragma once
#include "corvane/PTool.h"

class PEndLockTool : public PTool {
public:
    PEndLockTool() = default;
    // Null until the tool's command work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};
