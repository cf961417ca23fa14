// The main window's automatic outline commands (Segment > Auto): each runs
// on the active design window's outline layer.
#pragma once

class DesignWin;

namespace mainauto {
// Runs the automatic command of the id on the window's outline layer (the
// group menu's items): 1 when it ran, 0 for a read-only window, another id,
// or Connect Shapes on a window without the unified layer.
int runAutoCommandOn(DesignWin* window, int id);
// "Auto Sequence": the options dialog over the window and, on OK, the
// sequencing of its outline selection handed to the window's log. 1 when a
// command was logged; 0 after Cancel, for a read-only window or without a
// selection.
int runAutoSequenceOn(DesignWin* window);
}  // namespace mainauto
