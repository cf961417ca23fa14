// The text-on-arc tool.
#pragma once
#include "texttools/PGTextTool.h"

class PArc : public PGTextTool {
public:
    PArc() : PGTextTool(0) {}
};
