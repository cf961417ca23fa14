// The outline layer's selection as the window's paint shows it: the box
// around the selection with its eight handles, the beads of the selected
// segments' stitch clients, the navigator's active point and the vertices of
// the selected path segments. All are drawn in black, or in white on a dark
// canvas, so that they show whatever the background.
#pragma once
#include "kestrow/GColor.h"

class DozWin;
class GDevice;

// 1 when the colour's HSV value (brightness) is below 0.3.
int isDarkBackground(const GColor& background);
// White on a dark canvas, else black.
GColor selectionHandleColour(DozWin& window);

// Nothing while the window's command runs or without a selection. The box
// with its handles while handles are shown; with beads shown, the beads
// that both the window's bead display and the current tool's bead kinds let
// through; the navigator's current segment's active point in single-point
// mode. In stitch-client marker mode 2 with exactly one segment selected,
// also the stop marker of the segment before it and the start marker of the
// segment after it.
void drawSelectionOutline(DozWin& window, GDevice& device);
// The vertices of the visible selected path segments, while "Dots On" and
// "Outline Dots On" are set, with their direction points while the window
// edits vertices; nothing when the current tool draws no vertices.
void drawSelectionHandles(DozWin& window, GDevice& device);
