// The outline sub-tool of the select tool: the selection box with its
// handles over the outline selection. Until its gestures are built it takes
// no event and builds no command; it asks for visible handles.
#pragma once
#include "corvane/PTool.h"

class PSelOutline : public PTool {
public:
    PSelOutline() = default;
    // Null: no gesture builds a command yet.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // The selection box shows its handles while the tool is current.
    int needsVisibleHandles() override { return 1; }
};
