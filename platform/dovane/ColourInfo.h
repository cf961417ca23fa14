// A shape's colours as a drawing gives them: the first and the second
// colour (for outlines the stroke and the fill), each present or not, and
// the kind of the shape: 1 marks one that is not to be used.
#pragma once
#include "win32/wintypes.h"

struct ColourInfo {
    static constexpr int kNotUsed = 1;
    COLORREF colour[2] = {0, 0};
    int present[2] = {0, 0};
    int kind = 0;
};
