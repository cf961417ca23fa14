/*
 * Changes a lettering's base curve, either by new positions for one vertex or by a ready path
 * operation. execute saves the design state, updates the curve, regenerates and refreshes, in that
 * order; undo reverses the curve before the design state.
 */
#include "corvane/SelBaseCurveCmd.h"
#include "corvane/LetteringCommandFrame.h"

SelBaseCurveCmd::SelBaseCurveCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int vertex,
                                 const DPoint& in, const DPoint& point, const DPoint& out, int vertical)
    : PBaseCmd(window),
      window_(window),
      lettering_(lettering),
      curve_(curve),
      vertex_(vertex),
      in_(in),
      point_(point),
      out_(out),
      vertical_(vertical),
      operation_(nullptr) {}

// The null curve and the vertex -1 are never read, since execute tests operation_ first.
SelBaseCurveCmd::SelBaseCurveCmd(IDesignWin* window, PGTextBase* lettering, SimplePathOperation* operation,
                                 int vertical)
    : PBaseCmd(window),
      window_(window),
      lettering_(lettering),
      curve_(nullptr),
      vertex_(-1),
      vertical_(vertical),
      operation_(operation) {}

SelBaseCurveCmd::~SelBaseCurveCmd() = default;

int SelBaseCurveCmd::execute() {
    UnifiedDesign* design = lettering::editableDesign(window_);
    if (!design || !lettering_) return 0;
    lettering::before(*design, state_, data_, lettering_);
    // Both forms keep the lettering's state before the change, so the
    // operation form undoes and redoes like the triple form.
    if (operation_)
        memento_.reset(lettering_->updateBaseCurve(operation_.get(), vertical_));
    else
        memento_.reset(lettering_->updateBaseCurve(curve_, vertex_, in_, point_, out_, scratch_, vertical_));
    // No memento means the curve was not updated, so nothing is regenerated and the command
    // reports failure.
    if (!memento_) return 0;
    lettering::regenerate(*design, data_, lettering_);
    lettering::refresh(*window_);
    return 1;
}

int SelBaseCurveCmd::undo() {
    if (!memento_ || !lettering_) return 0;
    lettering_->undoUpdateBaseCurve(memento_.get());
    // Dropping the memento makes a second undo return 0 until execute has run again.
    memento_.reset();
    return lettering::afterUndo(window_, state_, data_);
}
