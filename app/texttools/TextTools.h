// The lettering tools the Text tool bar makes: the text-entry tool and its
// fill, arc, circle and monogram variants.
#pragma once
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"

class PGTextTool : public PTool {
public:
    // With the vertical-line flag the tool works as the Line Vertical tool.
    explicit PGTextTool(int verticalLine);
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    void setToolType(toolType type) override { type_ = type; }
    int getToolType(toolType& type) override;
    void getAllSettingList(PList<PSetting*>& list) override;
    int isVerticalLine() const { return vertical_; }

private:
    int vertical_;
    toolType type_ = -1;
    PSetBag settings_;
};

// Text filling a shape along vertical (1) or angled (0) lines.
class PGFillTool : public PGTextTool {
public:
    explicit PGFillTool(int verticalLine) : PGTextTool(verticalLine) {}
};

class PArc : public PGTextTool {
public:
    PArc() : PGTextTool(0) {}
};

class PCircle : public PGTextTool {
public:
    PCircle() : PGTextTool(0) {}
};

class P3Letter : public PGTextTool {
public:
    P3Letter() : PGTextTool(0) {}
};
