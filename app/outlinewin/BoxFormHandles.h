// Drawing a box form with its handles: the four side lines, the corner
// handles and the middle handles. The functions draw in whatever mode the
// device is in: a caller that wants rubber-band feedback switches XOR on and
// draws twice. Handles outside the visible area are skipped and side lines
// are clipped to it, so a huge box costs no more than a small one.
#pragma once
#include "besko/geometry.h"

class GColor;
class GDevice;
class PBoxForm;

// The whole box: the four side lines, the four corner handles and the four
// middle handles. Answers 0.
int drawBoxFormHandles(const PBoxForm& form, GDevice& device, const GColor& colour);
// One square handle of half width halfWidth logical units around the point
// (below 0: 3 pixels), drawn only when the point lies strictly inside the
// visible area. Answers 0.
int drawBoxHandle(const DPoint& point, GDevice& device, const GColor& colour, double halfWidth = -1);
// The line from start to end: 81 samples of the side from t 0 to 1 (here a
// straight side) and a closing chord to its end, each chord clipped to the
// visible area. Answers 0.
int drawSideLine(const DPoint& start, const DPoint& end, GDevice& device, const GColor& colour);
