// Replaces a design's palette by the one edited in the palette editor and
// renumbers the segments' needles by the editor's mapping, so that every
// segment keeps its thread; the needle bar shows the new palette.
#pragma once
#include "althrom/ThreadPalette.h"
#include "corvane/PBaseCmd.h"
#include <memory>
#include <vector>

class IDesignWin;
class PRemapNeedlesCmd;
class PThreadCmd;
class UnifiedDesign;

class PChangePaletteCmd : public PBaseCmd {
public:
    // mapping[i]: the row of old needle i in the edited palette, -1 for
    // none. Each row by which the edited palette is longer than the mapping
    // gets a filler thread (the bar's first needle) appended first, through
    // the needle bar the outline layer knows. The design is not owned.
    PChangePaletteCmd(IDesignWin* window, UnifiedDesign* design, const std::vector<int>& mapping,
                      const ThreadPalette& edited);
    ~PChangePaletteCmd() override;
    PChangePaletteCmd(const PChangePaletteCmd&) = delete;
    PChangePaletteCmd& operator=(const PChangePaletteCmd&) = delete;
    // 1 applied; 0 when a step failed (the renumbering refused a map that
    // would leave a used needle without a row), with the old palette back.
    int execute() override;
    // 1 restored; 0 when the renumbering back failed (nothing changed).
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    const std::vector<int>& getNeedleMap() const { return map_; }
    int getFillerCount() const { return static_cast<int>(threads_.size()); }

private:
    void showPalette(const ThreadPalette& palette);

    UnifiedDesign* design_;  // not owned
    std::vector<int> map_;
    std::unique_ptr<PRemapNeedlesCmd> remap_;
    std::vector<std::unique_ptr<PThreadCmd>> threads_;
    ThreadPalette old_;
    ThreadPalette new_;
};
