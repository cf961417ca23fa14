// The lasso stitch-selection tool: stitches inside a drawn outline become the
// stitch selection.
#pragma once
#include "corvane/PTool.h"

class PLassoStcSelTool : public PTool {
public:
    explicit PLassoStcSelTool(int rightClickCurvePoint) : rightClick_(rightClickCurvePoint) {}
    // Null until the stitch-edit work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Always: it works on stitches.
    int isStitchTool() override { return 1; }
    // Whether a right click places a curve point.
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getRightClickMode() const { return rightClick_; }

private:
    int rightClick_;
};
