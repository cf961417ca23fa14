// The figures a design's stitch list gives its properties sheet and reports:
// how many stitches the needle sews, jumps, trims, stops, colour blocks with
// their needle, stitch count and thread length, and the stitch-length
// classes. One walk over the stitches computes them all; every count comes
// from that walk, so the figures of one design always agree.
#pragma once
#include "besko/PList.h"
#include "yarrick/PStcDesign.h"
#include <vector>

// One colour block: the stitches sewn between two colour changes.
struct DesignColorBlock {
    int needle = 0;           // the palette index of the block's thread
    int stitches = 0;         // sewn stitches of the block
    double threadLength = 0;  // millimetres of top thread the block uses
};

struct DesignFigures {
    int stitchCount = 0;   // every stitch of the list, commands included
    int realStitches = 0;  // stitches the needle sews (not jumps or commands)
    int jumps = 0;
    int trims = 0;  // trim commands, plus runs of jumps the machine trims
    int stops = 0;
    int colorChanges = 0;  // the first thread counts as one change
    int sequins = 0;
    int borer = 0;     // the design uses the borer
    int chenille = 0;  // the design holds chenille stitches
    std::vector<DesignColorBlock> blocks;
};

// The figures of the stitch list. jumpsPerTrim > 0: that many jumps in a row
// count as one trim; fabricThickness (mm) adds twice itself of thread per
// sewn stitch; consumption multiplies the thread lengths (1 when not
// positive or not finite).
DesignFigures countDesignFigures(const PStcDesign& stitches, int jumpsPerTrim = 0, double fabricThickness = 0,
                                 double consumption = 1.0);

// Whether a stitch is one the needle sews.
int isRealStitch(const PStitch& s);

// Sorts every stitch's length (to the stitch before it, in millimetres; the
// first stitch counts as length 0) into five classes bounded by the four
// ascending bounds: class k (1-4) holds lengths from bound k-1 on, class 0
// the rest. A length equal to a bound goes to the class above it. The
// counts add up to the number of stitches.
void countStitchLengths(const PStcDesign& stitches, const float bounds[4], int counts[5]);
