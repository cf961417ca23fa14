// The status line's view of the current segment.
#pragma once

class PSelection;

// Shows the selection's first segment: "Segment No. " and its number in the
// design counted from 1 in field 1, its name in field 2. Nothing for a null
// or empty selection.
void showSegmentStatus(PSelection* selection);
