/*
 * Edits a copy of the design's palette and sets it back whole, then brings the segment colour
 * data, the needle bar and the display into line, in that order. Undo relies on the entry that
 * execute saved.
 */
#include "editcmds/PDeletePaletteEntryCmd.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "outlinewin/OutlineSeams.h"
#include "tamsic/tamsic.h"

PDeletePaletteEntryCmd::PDeletePaletteEntryCmd(IDesignWin* window, PDesign* design, int index)
    : PBaseCmd(window), window_(window), design_(design), index_(index) {}

int PDeletePaletteEntryCmd::execute() {
    if (!design_) return 0;
    PWaitCursor wait(window_);
    ThreadPalette palette = design_->getPalette();
    if (index_ < 0 || index_ >= palette.length()) return 0;
    // Saved before the removal, since undo has no other source for the thread.
    removed_ = palette[index_];
    palette.remove(index_);
    design_->setPalette(palette);
    gSegmentColorData.setSegmentColor(palette.length());
    if (window_) {
        if (INeedleBar* bar = outlineSeams().needleBar) bar->removeNeedle(index_);
        window_->repaint(1);
    }
    return 1;
}

int PDeletePaletteEntryCmd::undo() {
    if (!design_) return 0;
    PWaitCursor wait(window_);
    ThreadPalette palette = design_->getPalette();
    // A refused insertion leaves the design untouched, as only the local copy was tried. Removing
    // entry 2 of 3 leaves two, and undo inserts at 2, the end.
    if (palette.insert(removed_, index_) < 0) return 0;
    design_->setPalette(palette);
    gSegmentColorData.setSegmentColor(palette.length());
    if (window_) {
        if (INeedleBar* bar = outlineSeams().needleBar) bar->insertNeedle(removed_, index_);
        window_->repaint(1);
    }
    return 1;
}
