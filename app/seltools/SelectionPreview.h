// What the group tools' previews draw of their selection: the stitch
// segments, drawn by their own stitches, and every outline flattened once
// when the tool starts, so that a drag redraws polylines only.
#pragma once
#include "besko/geometry.h"
#include <vector>

class GDevice;
class GenericSegment;
class PSelection;

namespace seltools {

// The flatness the previews' outlines are drawn at, in design units.
constexpr double kPreviewFlatness = 0.5;

// Appends the selection's stitch segments and its outlines' polylines (a
// segment of neither kind adds nothing); a null selection adds nothing.
void captureSelectionPreview(PSelection* selection, std::vector<GenericSegment*>& stitchSegments,
                             std::vector<std::vector<DPoint>>& curves);

// Draws what was captured as polylines through the map with the device's
// pen and mode as they are; a stitch segment's stitches are scaled into
// design units by the stitch factor first.
void drawSelectionPreview(GDevice& device, const P2DTrans& map, double stitchFactor,
                          const std::vector<GenericSegment*>& stitchSegments,
                          const std::vector<std::vector<DPoint>>& curves);

}  // namespace seltools
