// How the outline editing commands reach the layers of their design window:
// the outline layer, the stitch layer and the unified window are one object
// for a unified design window; other windows answer null.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/PToolWin.h"

class DozWin;
class GenericSegment;
class PchWin;
class UnifiedWindow;

namespace editcmds {

DozWin* outlineLayer(IDesignWin* window);
PchWin* stitchLayer(IDesignWin* window);
UnifiedWindow* unifiedWindow(IDesignWin* window);
// Tells the observers of the window's design the code with a copy of the
// segments; nothing without a design.
void notifyDesign(IDesignWin* window, int code, const PList<GenericSegment*>& segments);
// The wait cursor (32514) or the arrow (32512) over the window.
void showWaitCursor(IDesignWin* window);
void showArrowCursor(IDesignWin* window);

}  // namespace editcmds

class PSelection;

namespace editcmds {
// The stitches of the selection's segments are made again (path and text
// segments), the stitch list rebuilt, the window repainted; without a
// selection those of the design's out-of-date segments.
void regenerateSelection(IDesignWin* window, PSelection* selection);
// The affine map that applies t about the fixed point.
P2DTrans aboutPoint(const P2DTrans& t, const DPoint& fixed);
// 1 without a window or an outline selection; else 0 when the design reports
// hand-edited stitches for the selection's segments or their connections.
int selectionKeepsStitchEdits(IDesignWin* window);
}  // namespace editcmds
