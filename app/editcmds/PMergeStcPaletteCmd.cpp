/*
 * Has the outline window remap a stitch design's colours, and undoes this by setting back the
 * design palette copied at construction.
 */
#include "editcmds/PMergeStcPaletteCmd.h"
#include "outlinewin/DozWin.h"

namespace {
ThreadPalette stcMergeDesignPalette(DozWin* window) {
    const ThreadPalette* palette = window ? window->getThreadPalette() : nullptr;
    return palette ? *palette : ThreadPalette();
}
}  // namespace

PMergeStcPaletteCmd::PMergeStcPaletteCmd(IDesignWin* window, PStcDesign* stitches)
    : PBaseCmd(window),
      window_(dynamic_cast<DozWin*>(window)),
      saved_(stcMergeDesignPalette(window_)),
      stitches_(stitches) {}

int PMergeStcPaletteCmd::execute() {
    if (!window_) return 0;
    // Without stitches there is nothing to remap, yet the command still counts as done and returns
    // 1.
    if (stitches_) window_->remapStitchColors(*stitches_);
    return 1;
}

int PMergeStcPaletteCmd::undo() {
    if (!window_) return 0;
    window_->setDesignPalette(saved_);
    return 1;
}
