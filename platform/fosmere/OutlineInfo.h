// The view state an outline file keeps with its design: background, ruler
// origin, grid, guides and display switches, in the file's order.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include <cstdint>

struct OutlineInfo {
    uint32_t background = 0;  // COLORREF
    GPoint rulerOrigin;
    double xDensity = 1, yDensity = 1;
    int gridStyle = 0, snap = 0, snapToCenter = 0;
    int xSubdivisions = 1, ySubdivisions = 1;
    uint32_t gridMainColor = 0, gridSubdividerColor = 0;  // COLORREF
    PList<double> vertGuides, horzGuides;
    int trim = 1;
    int dots = 0, beads = 0;
    int handles = 1;
    int stitches = 1;
    int gridOn = 0;
    int reserved = 0;
    int outlines = 1, designRepeats = 0;
};
