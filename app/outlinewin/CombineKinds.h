// What kind of combine a selection allows: 0 none (fewer than two
// segments, a segment that is no path segment, or a mix not listed), 1 only
// artwork, 2 one stitched segment with artwork, 3 satin paths, 4 runs, 5
// steils, 6 complex fills, 7 laser cuts, 8 laser fills, 9 rhinestone runs,
// 10 rhinestone fills.
#pragma once

class PSelection;

// The group menu's combine and break-up rows.
constexpr int kCmdCombine = 1021, kCmdBreakup = 1022, kCmdBreakupApplique = 1086, kCmdAutoLaserApplique = 1088,
              kCmdBreakupLaserApplique = 1089;

int classifyCombineSelection(const PSelection* selection);
