// What kind of segments a selection holds, for the group context menu.
#pragma once

class PSelection;

// 0 for fewer than two segments or a mix; otherwise, over the path segments
// up to the first segment that is not one: 1 all artwork, 2 one stitching
// segment with the rest artwork, 3 all tatami, 4 run, 5 steil, 6 complex
// fill, 7 laser cut, 8 laser fill, 9 rhinestone run, 10 rhinestone fill.
int classifySelection(const PSelection* selection);
