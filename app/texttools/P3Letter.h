// The three-letter monogram tool.
#pragma once
#include "texttools/PGTextTool.h"

class P3Letter : public PGTextTool {
public:
    P3Letter() : PGTextTool(0) {}
};
