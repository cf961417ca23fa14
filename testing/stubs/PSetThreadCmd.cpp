/*
 * Changes the thread of one segment through its virtual needle and can put the old one back. The
 * palette is fetched from the window on each execute and undo, and both return 0 without touching
 * anything if the palette or segment is absent. Undo relies on the old needle and the added flag
 * that execute left behind.
 */
#include "testing/stubs/PSetThreadCmd.h"
#include "core/platform.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include <string>

PSetThreadCmd::PSetThreadCmd(DozWin* window, GenericSegment* segment, StitchClientBase*, int index,
                             const GColor& colour)
    : PBaseCmd(window), window_(window), segment_(segment), index_(index), colour_(colour) {
    platform::record("stubs", "PSetThreadCmd",
                     [&] { return std::to_string(index) + " " + std::to_string(colour.getColorRef()); });
}

int PSetThreadCmd::execute() {
    ThreadPalette* palette = window_ ? window_->getThreadPalette() : nullptr;
    if (!palette || !segment_) return 0;
    int needle = index_;
    // A negative index appends the colour: a palette of 5 threads grows to 6 and the needle
    // becomes 5. index_ stays negative, so executing again after an undo appends again.
    if (needle < 0) {
        palette->add(ThreadProperty(colour_.getColorRef()));
        needle = palette->length() - 1;
        added_ = 1;
    }
    oldNeedle_ = segment_->getVirtualNeedle();
    segment_->setVirtualNeedle(needle);
    return 1;
}

int PSetThreadCmd::undo() {
    ThreadPalette* palette = window_ ? window_->getThreadPalette() : nullptr;
    if (!palette || !segment_) return 0;
    segment_->setVirtualNeedle(oldNeedle_);
    // Removes the last thread, so threads appended after execute must already be gone. The segment
    // is moved off that needle first.
    if (added_) palette->remove(palette->length() - 1);
    added_ = 0;
    return 1;
}

void installOutlineStubs() {
    outlineSeams().setThread = [](DozWin* w, GenericSegment* s, StitchClientBase* c, int index,
                                  const GColor& colour) -> PCommand* {
        return new PSetThreadCmd(w, s, c, index, colour);
    };
}
