// The selection tool and the delete-stitch tool as the tool bars make them.
#pragma once
#include "corvane/PTool.h"

class PSelTool : public PTool {
public:
    // Mode 1 selects outlines, 2 stitches, 3 both.
    explicit PSelTool(int mode) : mode_(mode) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int getMode() const { return mode_; }
    int isOutlineTool() override { return mode_ & 1 ? 1 : 0; }
    int isStitchTool() override { return mode_ & 2 ? 1 : 0; }

private:
    int mode_;
};

class PDeleteStitchTool : public PTool {
public:
    PDeleteStitchTool() = default;
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int isStitchTool() override { return 1; }
};
