// The text-entry tool of the Text bar, and the base of its fill, arc, circle
// and monogram variants.
#pragma once
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"

class PGTextTool : public PTool {
public:
    // With the vertical-line flag the tool works as the Line Vertical tool.
    explicit PGTextTool(int verticalLine);
    // Null until the lettering work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // The stitch type of the lettering the tool creates.
    void setToolType(toolType type) override { type_ = type; }
    int getToolType(toolType& type) override;
    // The settings new lettering takes, the segment colour first.
    void getAllSettingList(PList<PSetting*>& list) override;
    int isVerticalLine() const { return vertical_; }

private:
    int vertical_;
    toolType type_ = -1;
    PSetBag settings_;
};
