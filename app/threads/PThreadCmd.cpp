/*
 * Applies a palette change through the needle bar and reverses it from values stored at
 * construction, so undo never has to work out the earlier state.
 */
#include "threads/PThreadCmd.h"
#include "outlinewin/OutlineSeams.h"

PThreadCmd::PThreadCmd(IDesignWin* window, INeedleBar* bar, const ThreadProperty& thread)
    : PBaseCmd(window), mode_(kAppend), bar_(bar), newThread_(thread) {
    if (!bar_) return;
    // Read before execute appends the needle; building the command after the bar has changed would
    // make undo restore the wrong view.
    index_ = bar_->getCurrentNeedle();
    lastVisible_ = bar_->getLastVisible();
    firstVisible_ = bar_->getFirstVisible();
    savedPalette_ = bar_->getPalette();
    anchorLeft_ = bar_->getAnchorLeft();
}

PThreadCmd::PThreadCmd(IDesignWin* window, INeedleBar* bar, const ThreadProperty& oldThread,
                       const ThreadProperty& newThread, int index)
    : PBaseCmd(window), mode_(kReplace), bar_(bar), index_(index), newThread_(newThread), oldThread_(oldThread) {}

int PThreadCmd::execute() {
    if (!bar_) return 0;
    if (mode_ == kAppend)
        bar_->addNeedle(newThread_);
    else
        bar_->setThread(newThread_, index_);
    return 1;
}

int PThreadCmd::undo() {
    if (!bar_) return 0;
    if (mode_ == kAppend)
        bar_->undoAddNeedle(index_, lastVisible_, firstVisible_, anchorLeft_, savedPalette_);
    else
        bar_->setThread(oldThread_, index_);
    return 1;
}
