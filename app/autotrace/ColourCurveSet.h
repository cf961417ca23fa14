// The curves a trace answers and the colour of the region they came from.
#pragma once
#include "kestrow/GColor.h"
#include "orrimet/PBezier.h"
#include <vector>

struct ColourCurveSet {
    std::vector<PBezierCurve> curves;
    GColor colour;
};
