/*
 * Drops unused needles from a design's palette and closes the gaps. The constructor works out the
 * needle map and one delete command per entry to go; execute() remaps first, then deletes, then
 * notifies observers, and undo() runs the same commands backwards. When a step fails, the steps
 * already done are reversed before 0 is returned.
 */
#include "threads/PRemoveNeedlesCmd.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/PDeletePaletteEntryCmd.h"
#include "editcmds/PRemapNeedlesCmd.h"
#include "fosmere/PDesign.h"

PRemoveNeedlesCmd::PRemoveNeedlesCmd(IDesignWin* window, UnifiedDesign* design, const PList<int>& usedNeedles)
    : PBaseCmd(window), design_(design) {
    const int n = design_ ? design_->getPalette().length() : 0;
    auto used = [&](int needle) { return usedNeedles.find(needle) >= 0; };
    int count = 0;
    // Used needles are packed from 0 and unused ones keep their number: with 1 and 3 used out of
    // 4, the map is {0, 0, 2, 1}.
    for (int i = 0; i < n; ++i) map_.push_back(used(i) ? count++ : i);
    bool usedAbove = false;
    // Going from the top down keeps the lower indices valid while entries disappear. Entry 0 stays
    // when no needle is used, so the palette is not emptied; with 1 and 3 used, entries 2 and 0
    // go.
    for (int i = n - 1; i >= 0; --i) {
        if (used(i))
            usedAbove = true;
        else if (i > 0 || usedAbove)
            deletes_.push_back(std::make_unique<PDeletePaletteEntryCmd>(window, design_, i));
    }
    remap_ = std::make_unique<PRemapNeedlesCmd>(window, design_, map_);
}

PRemoveNeedlesCmd::~PRemoveNeedlesCmd() = default;

std::vector<int> PRemoveNeedlesCmd::getRemovedIndices() const {
    std::vector<int> indices;
    for (const auto& d : deletes_) indices.push_back(d->getIndex());
    return indices;
}

int PRemoveNeedlesCmd::execute() {
    if (!design_ || !remap_->execute()) return 0;
    for (size_t k = 0; k < deletes_.size(); ++k) {
        if (deletes_[k]->execute()) continue;
        while (k-- > 0) deletes_[k]->undo();
        remap_->undo();
        return 0;
    }
    design_->notify(UnifiedUpdateMsg(UUM_PaletteMerged, map_));
    return 1;
}

int PRemoveNeedlesCmd::undo() {
    if (!design_) return 0;
    // Lowest index first, so that each entry goes back to its own place.
    for (size_t k = deletes_.size(); k-- > 0;) {
        if (deletes_[k]->undo()) continue;
        // Deletes the restored entries again in execute()'s order, highest index first.
        for (size_t j = k + 1; j < deletes_.size(); ++j) deletes_[j]->execute();
        return 0;
    }
    if (!remap_->undo()) {
        for (auto& d : deletes_) d->execute();
        return 0;
    }
    // The observers' way back: each new needle names its old one (a later
    // needle wins where unused ones share an entry).
    std::vector<int> inverse(map_.size(), 0);
    // Map {0, 0, 2, 1} gives {1, 3, 2, 0}: needle 1 overwrites needle 0, and the unclaimed last
    // slot keeps its initial 0.
    for (size_t i = 0; i < map_.size(); ++i)
        if (map_[i] >= 0 && static_cast<size_t>(map_[i]) < inverse.size())
            inverse[static_cast<size_t>(map_[i])] = static_cast<int>(i);
    design_->notify(UnifiedUpdateMsg(UUM_PaletteMerged, inverse));
    return 1;
}
