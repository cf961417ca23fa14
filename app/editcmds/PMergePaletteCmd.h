// Merges a palette into the window's design palette and renumbers the listed
// segments' needles to the merged palette; undo gives the design back the
// palette it had when the command was made.
#pragma once
#include "althrom/ThreadPalette.h"
#include "corvane/PBaseCmd.h"
#include <list>

class DozWin;
class GenericSegment;
class IDesignWin;

class PMergePaletteCmd : public PBaseCmd {
public:
    // Copies the list (the segments are not owned) and the palette, and
    // keeps a copy of the window design's palette as it is now.
    PMergePaletteCmd(IDesignWin* window, const std::list<GenericSegment*>& segments, const ThreadPalette& palette);
    // 1, also when there was nothing to merge; 0 without an outline window.
    int execute() override;
    // 1 with the kept palette back; 0 without an outline window.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    const ThreadPalette& getSavedPalette() const { return saved_; }

private:
    DozWin* window_;  // not owned
    ThreadPalette saved_;
    std::list<GenericSegment*> segments_;  // not owned
    ThreadPalette merged_;
};
