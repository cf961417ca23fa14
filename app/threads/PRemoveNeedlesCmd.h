// Removes the palette entries no segment uses and renumbers the used needles
// so that they follow each other from 0; the first entry stays when nothing
// above it is used, so the palette never becomes empty.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include <memory>
#include <vector>

class IDesignWin;
class PDeletePaletteEntryCmd;
class PRemapNeedlesCmd;
class UnifiedDesign;

class PRemoveNeedlesCmd : public PBaseCmd {
public:
    // usedNeedles: the needles some segment uses (UnifiedDesign::
    // getUsedNeedles). Builds the map and the sub-commands now, over the
    // palette as it is; the design is not owned.
    PRemoveNeedlesCmd(IDesignWin* window, UnifiedDesign* design, const PList<int>& usedNeedles);
    ~PRemoveNeedlesCmd() override;
    PRemoveNeedlesCmd(const PRemoveNeedlesCmd&) = delete;
    PRemoveNeedlesCmd& operator=(const PRemoveNeedlesCmd&) = delete;
    // 1 renumbered and removed; 0 when a step failed, with what ran undone.
    int execute() override;
    // 1 restored; 0 when a step failed, with what ran done again.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    // Entry i: the new needle of used needle i; an unused needle keeps i.
    const std::vector<int>& getNeedleMap() const { return map_; }
    // The palette indices removed, in the order they are removed.
    std::vector<int> getRemovedIndices() const;

private:
    UnifiedDesign* design_;  // not owned
    std::vector<int> map_;
    // Highest index first.
    std::vector<std::unique_ptr<PDeletePaletteEntryCmd>> deletes_;
    std::unique_ptr<PRemapNeedlesCmd> remap_;
};
