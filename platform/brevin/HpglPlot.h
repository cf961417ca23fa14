// HP-GL plots of polylines, as cutting plotters take them.
#pragma once
#include "besko/geometry.h"
#include "brevin/PTGDxf.h"
#include <string>
#include <vector>

// Writes the polylines (design units, toMm millimetres per design unit) as
// an HP-GL plot, 40 plotter units a millimetre counted from origin, with
// pen 1; a closed polyline ends where it began.
void writeHPGLPlot(std::string& out, const std::vector<DxfPolyline>& lines, const DPoint& origin, double toMm);
