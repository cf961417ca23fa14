/*
 * Hands the merged palette and the segments to the outline window on execute, and on undo sets the
 * palette copied at construction.
 */
#include "editcmds/PMergePaletteCmd.h"
#include "outlinewin/DozWin.h"

namespace {
ThreadPalette mergeDesignPalette(DozWin* window) {
    // Returned by value, so later changes to the window's palette don't reach the saved one; no
    // window or palette gives an empty one.
    const ThreadPalette* palette = window ? window->getThreadPalette() : nullptr;
    return palette ? *palette : ThreadPalette();
}
}  // namespace

PMergePaletteCmd::PMergePaletteCmd(IDesignWin* window, const std::list<GenericSegment*>& segments,
                                   const ThreadPalette& palette)
    : PBaseCmd(window), window_(dynamic_cast<DozWin*>(window)), segments_(segments), merged_(palette) {
    saved_ = mergeDesignPalette(window_);
}

int PMergePaletteCmd::execute() {
    if (!window_) return 0;
    window_->replacePaletteForSegments(merged_, segments_);
    return 1;
}

int PMergePaletteCmd::undo() {
    if (!window_) return 0;
    window_->setDesignPalette(saved_);
    return 1;
}
