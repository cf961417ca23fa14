// Steil to satin: each selected steil (satin column) path segment is
// replaced by a path segment with a satin client built on the steil's two
// rails, keeping its settings, angle lines, entry, exit and corners, at the
// steil's place in the design. A steil that cannot be converted stays.
#pragma once
#include "besko/PList.h"
#include <memory>
#include <vector>

class GenericSegment;
class IDesignWin;
class PathSeg;
class PMetaCmd;
class PSelection;
class UnifiedDesign;

// The whole replacement as one command owned by the caller: a delete of
// the steils converted, then one add per steil at its index (selection
// order does not matter); null without a unified design window.
PMetaCmd* makeSteilToSatinCommand(IDesignWin* window, PSelection* selection);
// The satin segment of one steil appended to out (owned by the caller);
// nothing when the steil gives no rails or its entry or exit has no place
// on them. scale: design units to tenths of a millimetre (0 taken as 1).
void convertSteilToSatin(UnifiedDesign& design, double scale, PathSeg* steil,
                         std::vector<std::unique_ptr<GenericSegment>>& out);
// Nonzero for a path segment with exactly one client, a steil.
int isConvertibleSteil(const GenericSegment* segment);
