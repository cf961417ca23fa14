// The selection tool, in outline, stitch or combined mode.
#pragma once
#include "corvane/PTool.h"

class PSelTool : public PTool {
public:
    // Mode 1 selects outlines, 2 stitches, 3 both.
    explicit PSelTool(int mode) : mode_(mode) {}
    // Null until the selection work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int getMode() const { return mode_; }
    // By the mode.
    int isOutlineTool() override { return mode_ & 1 ? 1 : 0; }
    int isStitchTool() override { return mode_ & 2 ? 1 : 0; }

private:
    int mode_;
};
