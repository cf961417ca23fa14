// The text-on-circle tool.
#pragma once
#include "texttools/PGTextTool.h"

class PCircle : public PGTextTool {
public:
    PCircle() : PGTextTool(0) {}
};
