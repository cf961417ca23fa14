/*
 * Moves an edit point of a lettering together with its base curve, and can take that back. The
 * update returns a memento, which this command owns; it is both the sign that the edit succeeded
 * and the data undo works from.
 */
#include "corvane/SelEditPointCmd.h"
#include "corvane/LetteringCommandFrame.h"

SelEditPointCmd::SelEditPointCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int index,
                                 const DPoint& point, int mode)
    : PBaseCmd(window),
      lettering_(lettering),
      curve_(curve),
      index_(index),
      point_(point),
      window_(window),
      mode_(mode) {}

SelEditPointCmd::~SelEditPointCmd() = default;

int SelEditPointCmd::execute() {
    UnifiedDesign* design = lettering::editableDesign(window_);
    if (!design || !lettering_) return 0;
    lettering::before(*design, state_, data_, lettering_);
    PList<DPoint> points;
    memento_.reset(lettering_->updateEditPointsAndBaseCurve(point_, points, curve_, index_, mode_));
    // Without a memento nothing is regenerated, and a later undo returns 0 as well.
    if (!memento_) return 0;
    lettering::regenerate(*design, data_, lettering_);
    lettering::refresh(*window_);
    return 1;
}

int SelEditPointCmd::undo() {
    if (!memento_ || !lettering_) return 0;
    lettering_->undoEditPointsAndBaseCurve(memento_.get());
    // Dropping the used memento makes a second undo return 0 until execute has run again.
    memento_.reset();
    return lettering::afterUndo(window_, state_, data_);
}

int SelEditPointCmd::canPreserveStcEdits() { return lettering::preservesEdits(window_, lettering_); }

int SelEditPointCmd::getStcEditWarningType() { return lettering::warningType(window_); }
