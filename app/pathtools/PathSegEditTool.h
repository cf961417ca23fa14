// The common part of the tools that edit one point or line of an existing
// segment: whether they regenerate stitches when done, and the right-click
// mode they pass to the picks.
#pragma once
#include "corvane/PTool.h"

class PathSegEditTool : public PTool {
public:
    PathSegEditTool(int generate, int rightClick) : generate_(generate), rightClick_(rightClick) {}
    // Null until the tool's edit work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Whether the tool regenerates the segment's stitches after its edit.
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }
    // Whether a right click places a curve point.
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getRightClickMode() const { return rightClick_; }

private:
    int generate_;
    int rightClick_;
};
