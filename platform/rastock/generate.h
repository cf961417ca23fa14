// Stitch generation: a path segment's stitches from its first stitch client,
// by plain deterministic algorithms. Run (8) stitches at the run length along
// the outline; Steil (2) zig-zags across the outline at the row spacing and
// the steil width; Satin Path (0, the tatami fill) and Complex Fill (1) lay
// parallel rows at the fill angle and row spacing, clipped even-odd to the
// outline, alternating in direction, with jumps between regions; Manual (13)
// keeps the segment's stored stitches; Artwork (9) makes none. Every other
// type runs along its outline and marks its stitches PSM_Placeholder.
#pragma once
#include "fosmere/PDesign.h"

class PLabel;

// The settings generation reads from a client (numbers in design units);
// a client without one uses the default. The settings its pages show win
// where the client has them, in millimetres: the run's stitch length, the
// steil's and satin path's satin density and the steil's width, the complex
// fill's density and angle (degrees), the fills' stitch length while its
// override box is ticked, and the underlay boxes ticked (contour, parallel,
// perpendicular, lattice, zig-zag), sewn before the top stitches.
const PLabel& runLengthLabel();   // default 25
const PLabel& rowSpacingLabel();  // default 4
const PLabel& steilWidthLabel();  // default 30
// Whether a steil column's width follows a resize of its outline (choice
// 1 on); generation does not read it.
const PLabel& scaleWidthLabel();

// New stitches for the segment from its first client, in stitch units,
// coloured by the segment's virtual needle, the first marked PSM_Begin; the
// segment is up to date afterwards. 0 done; 1 when the segment has no client
// or no outline (its stitches are then left as they were).
int generateSegmentStitches(PathSeg& seg);
// Regenerates every out-of-date path segment and lettering, leaving the
// others (and their hand-edited stitches) as they are, then rebuilds the stitch list with its
// connection stitches. Answers how many segments were regenerated.
int generateDesignStitches(UnifiedDesign& design);
