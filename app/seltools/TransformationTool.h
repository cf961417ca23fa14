// A transform command of the active design window as a tool (duplicate,
// power copy, rotate, ...); nothing is posted without an active design
// window.
#pragma once
#include "seltools/CommandButtonTool.h"

class TransformationTool : public CommandButtonTool {
public:
    explicit TransformationTool(int kind);
    // The command of a kind; -1 outside 0 to 10.
    static int commandOfKind(int kind);

protected:
    // The active design window, or none.
    PWindowObject* getTarget() override;
};
