// What the group tools' previews draw of their selection: the stitch
// segments, drawn by their own stitches, and every outline as the curve it
// is, captured once when the tool starts and drawn by the path drawer.
#pragma once
#include "besko/geometry.h"
#include "orrimet/PBezier.h"
#include <vector>

class GDevice;
class GenericSegment;
class PSelection;

namespace seltools {

// The flatness the previews' outlines are drawn at, in design units.
constexpr double kPreviewFlatness = 0.5;

// Appends the selection's stitch segments and its outlines' curves (a
// segment of neither kind adds nothing); a null selection adds nothing.
void captureSelectionPreview(PSelection* selection, std::vector<GenericSegment*>& stitchSegments,
                             std::vector<PBezierCurve>& curves);

// Draws the curves through the map in XOR with the path drawer, so a second
// drawing takes them away; the device's pen and mode are as before after.
void xorDrawCurves(GDevice& device, const std::vector<PBezierCurve>& curves, const P2DTrans& map = P2DTrans());

// Draws what was captured through the map: the outlines by xorDrawCurves,
// the stitch segments' stitches as lines with the device's pen and mode as
// they are, scaled into design units by the stitch factor first.
void drawSelectionPreview(GDevice& device, const P2DTrans& map, double stitchFactor,
                          const std::vector<GenericSegment*>& stitchSegments, const std::vector<PBezierCurve>& curves);

}  // namespace seltools
