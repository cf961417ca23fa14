// Stand in for stitch editing and the entry tools until they are built, in
// what the selection tools ask of them: a stitch selection sub-tool that
// records the events it is given and repaints the window when activated,
// the grouping rule (groups, containers and merge segments may not join a
// group), and the marks of the active punch and text tools, recorded as
// ("stubs", "setActivePunchTool"/"setActiveTextTool").
#pragma once
#include <vector>

// Fills the selection tools' seams with the stubs (call in each test that
// needs them: the seams return to none at every reset).
void installSelectionToolStubs();
// The messages the stub stitch sub-tools were given, in order.
std::vector<unsigned>& stubStitchSubToolEvents();
