/*
 * Replaces a palette and renumbers needles as one undoable step. The constructor prepares the
 * parts: a copy of the old palette, a thread command for each row past the mapping's end, and the
 * remap command. execute() runs the thread commands, shows the new palette, remaps and then
 * notifies observers; undo() starts with the remap and shows the old palette last.
 */
#include "threads/PChangePaletteCmd.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/PRemapNeedlesCmd.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/PThreadCmd.h"

PChangePaletteCmd::PChangePaletteCmd(IDesignWin* window, UnifiedDesign* design, const std::vector<int>& mapping,
                                     const ThreadPalette& edited)
    : PBaseCmd(window), design_(design), map_(mapping), new_(edited) {
    if (design_) old_ = design_->getPalette();
    // A mapping of 3 needles with an edited palette of 5 rows makes 2 commands; without a needle
    // bar it makes none.
    if (INeedleBar* bar = outlineSeams().needleBar) {
        const ThreadProperty filler = bar->getThreadForNeedle(0);
        for (int k = static_cast<int>(map_.size()); k < new_.length(); ++k)
            threads_.push_back(std::make_unique<PThreadCmd>(window, bar, filler));
    }
    remap_ = std::make_unique<PRemapNeedlesCmd>(window, design_, map_);
}

PChangePaletteCmd::~PChangePaletteCmd() = default;

// The needle bar and the design window take the palette.
void PChangePaletteCmd::showPalette(const ThreadPalette& palette) {
    // The design is set directly only when the command's window is not a DozWin, a null window
    // included.
    if (INeedleBar* bar = outlineSeams().needleBar) bar->setPalette(palette);
    if (auto* window = dynamic_cast<DozWin*>(getWindow()))
        window->applyPalette(palette);
    else if (design_)
        design_->setPalette(palette);
}

int PChangePaletteCmd::execute() {
    if (!design_) return 0;
    // The design and the bar first grow to the new length.
    for (size_t k = 0; k < threads_.size(); ++k) {
        // A failure at k undoes k-1 down to 0; the new palette has not been shown yet.
        if (threads_[k]->execute()) continue;
        while (k-- > 0) threads_[k]->undo();
        return 0;
    }
    showPalette(new_);
    if (!remap_->execute()) {
        for (auto& t : threads_) t->undo();
        showPalette(old_);
        return 0;
    }
    design_->notify(UnifiedUpdateMsg(UUM_PaletteMerged, map_));
    return 1;
}

int PChangePaletteCmd::undo() {
    if (!design_ || !remap_->undo()) return 0;
    // Each gives the bar back its state of the moment the command was made
    // and takes the design's last thread away.
    for (size_t k = 0; k < threads_.size(); ++k) {
        if (threads_[k]->undo()) continue;
        while (k-- > 0) threads_[k]->execute();
        remap_->execute();
        return 0;
    }
    showPalette(old_);
    // Turns old-to-new into new-to-old: map {1, 0, -1} with 4 new rows gives {1, 0, -1, -1}, so
    // added rows name no old needle.
    std::vector<int> inverse(static_cast<size_t>(new_.length()), -1);
    for (size_t i = 0; i < map_.size(); ++i)
        if (map_[i] >= 0 && map_[i] < new_.length()) inverse[static_cast<size_t>(map_[i])] = static_cast<int>(i);
    design_->notify(UnifiedUpdateMsg(UUM_PaletteMerged, inverse));
    return 1;
}
