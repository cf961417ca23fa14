// Merges the palette of a stitch design into the window's design palette and
// recolours those stitches to the merged palette; undo gives the design back
// the palette it had when the command was made (the stitches keep their new
// colours).
#pragma once
#include "althrom/ThreadPalette.h"
#include "corvane/PBaseCmd.h"

class DozWin;
class IDesignWin;
class PStcDesign;

class PMergeStcPaletteCmd : public PBaseCmd {
public:
    // Keeps a copy of the window design's palette as it is now. The stitch
    // design is not owned.
    PMergeStcPaletteCmd(IDesignWin* window, PStcDesign* stitches);
    // 1, also when there was nothing to merge; 0 without an outline window.
    int execute() override;
    // 1 with the kept palette back; 0 without an outline window.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    const ThreadPalette& getSavedPalette() const { return saved_; }
    // The stitch design whose palette is merged (not owned).
    PStcDesign* getStitches() const { return stitches_; }

private:
    DozWin* window_;  // not owned
    ThreadPalette saved_;
    PStcDesign* stitches_;  // not owned
};
