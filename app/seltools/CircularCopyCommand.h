// The copies of circular copy: for every copy position, a copy of every
// selected segment turned about the rotation point, all appended after the
// design's last segment by one undoable command.
#pragma once
#include "besko/geometry.h"
#include <vector>

class AddSegListCmd;
class DozWin;
class PSelection;

namespace circularcopy {

// The command adding, for each position k (1-based, in order) and each
// selected segment (in selection order), the segment moved by
// position - anchor and turned by k x stepDegrees about the position: the
// outline by the exact offset, the stitches by the offset rounded to whole
// stitch units and about the position truncated toward zero. Segments that
// cannot be copied are left out. Null without positions, a window or a
// selection; the command is the caller's.
AddSegListCmd* makeCopiesCommand(DozWin* window, PSelection* selection, const std::vector<DPoint>& positions,
                                 const DPoint& anchor, double stepDegrees);

// Where the anchor lands for copies 1 .. count - 1: each the one before
// turned by stepDegrees about the centre. Empty for a count of 1 or less.
std::vector<DPoint> copyPositions(const DPoint& anchor, const DPoint& centre, int count, double stepDegrees);

// Whether copy k (angle k x step) lies on the selection itself or on an
// earlier copy: a full turn or more that is a whole number of steps once
// whole turns are taken off. The preview leaves such copies out, since in
// XOR they would wipe out what lies beneath.
bool coversEarlierCopy(double angle, double stepDegrees);

// The rotation by degrees about the centre.
P2DTrans rotationAbout(double degrees, const DPoint& centre);

}  // namespace circularcopy
