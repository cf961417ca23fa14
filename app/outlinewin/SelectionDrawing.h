// The outline layer's selection as the window's paint shows it: the box
// around the selection with its eight handles, and the vertices of the
// selected path segments. Both are drawn in black, or in white on a dark
// canvas, so that they show whatever the background.
#pragma once

class DozWin;
class GDevice;

// The selection box with its handles; nothing while the window's command
// runs or without a selection. In stitch-client marker mode 2 with exactly
// one segment selected, also the stop marker of the segment before it and
// the start marker of the segment after it.
void drawSelectionOutline(DozWin& window, GDevice& device);
// The vertices of the visible selected path segments, while "Dots On" and
// "Outline Dots On" are set; nothing when the handles are not shown.
void drawSelectionHandles(DozWin& window, GDevice& device);
