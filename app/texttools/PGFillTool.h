// The fill-text tool: text filling a shape along vertical (1) or angled (0)
// lines.
#pragma once
#include "texttools/PGTextTool.h"

class PGFillTool : public PGTextTool {
public:
    explicit PGFillTool(int verticalLine) : PGTextTool(verticalLine) {}
};
