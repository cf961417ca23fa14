// Removes one thread of a design's palette (and of the needle bar), and puts
// it back at its place on undo.
#pragma once
#include "althrom/ThreadPalette.h"
#include "corvane/PBaseCmd.h"

class IDesignWin;
class PDesign;

class PDeletePaletteEntryCmd : public PBaseCmd {
public:
    // The window (may be null) is repainted and its needle bar follows; the
    // design is not owned.
    PDeletePaletteEntryCmd(IDesignWin* window, PDesign* design, int index);
    // 1 removed; 0 when the index lies outside the palette.
    int execute() override;
    // 1 put back; 0 when the palette cannot take it at its index.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    int getIndex() const { return index_; }
    const ThreadProperty& getRemovedEntry() const { return removed_; }

private:
    IDesignWin* window_;  // not owned
    PDesign* design_;     // not owned
    int index_;
    ThreadProperty removed_;
};
