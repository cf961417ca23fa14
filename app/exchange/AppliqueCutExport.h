// Writes the active design's applique cut lines for a cutting plotter, as a
// DXF drawing or an HP-GL plot file chosen in a save dialog.
#pragma once
#include "besko/PString.h"

class IDesignWin;
class PProfile;

namespace appliquecut {
// The dialog's filter: the drawing, then the three plot extensions, each as
// description " (" pattern ")|" pattern "|", closed by one more "|".
PString makeFilter();
// The filter index stored as "AppliqueCutFileType" (section "Design
// Context"), 1 when missing or outside 0 .. 4. profile may be null.
int readFileType(PProfile* profile);
}  // namespace appliquecut

// Runs the save dialog for the window's design and writes its cut lines:
// the drawing for filter index 1, a plot for 2, 3 and 4, and keeps the
// chosen index. Cancel writes and keeps nothing. Nothing to cut, or a file
// that could not be written, is reported ("Error saving the file."), the
// old file kept; the index is kept only after a write.
void exportAppliqueCut(IDesignWin* window);
