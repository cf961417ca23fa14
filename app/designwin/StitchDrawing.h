// Drawing a run of stitches as the machine sews it: lines from stitch to
// stitch in the threads' colours, or all in one grey for the part of the
// design not yet sewn.
#pragma once
#include "kestrow/GColor.h"
#include <functional>

class GDevice;
class PStcDesign;

// The lines from stitch a to the stitches a + 1 .. b (stitch units times
// scale, in the device's logical coordinates). Coloured (grey null): each
// line in its stitch's thread colour, a colour change reached with a dashed
// line in its new colour, jumps, trims and cuts with a dashed line. Grey:
// every line in the grey, the special ones dark grey dashed. A stitch that
// shown refuses is passed over without a line. The device's pen is put back.
void drawStitchRun(GDevice& dc, const PStcDesign& stitches, int a, int b, const std::function<bool(int)>& shown,
                   const GColor* grey, double scale = 1.0);

// The grey that shows up on the background: by the background's HSV value,
// light grey below 0.6, dark grey below 0.8, medium grey above.
GColor greyForBackground(const GColor& background);
