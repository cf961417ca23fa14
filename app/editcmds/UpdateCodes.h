// The codes of the update messages the outline editing commands send to a
// design's observers, one name for each so that senders and listeners agree.
#pragma once

namespace editcmds {

enum UpdateCode : int {
    kSelectionChanged = 256,     // the selected segments; none when cleared
    kSegmentsAdded = 258,        // segments put into the design
    kSegmentInserted = 259,      // one segment put into the design
    kSegmentsDeleted = 260,      // segments taken out of the design
    kSegmentRemoved = 261,       // one segment taken out of the design
    kStitchTypesChanged = 264,   // one path segment's list of stitch types
    kAppearanceChanged = 265,    // every segment, after a palette replacement
    kChangedInPlace = 266,       // handle, side and setting changes
    kSelectionMoved = 269,       // the selection was moved
    kSequencingChanged = 277,    // settings that bear on sequencing
    kPaletteLengthChanged = 280  // threads added or removed
};

// Scale factors and lengths compare with 0 and 1 under this tolerance.
constexpr double kTolerance = 1e-9;

}  // namespace editcmds
