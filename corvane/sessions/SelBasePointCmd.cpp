/*
 * Moves a base point of a lettering, or with mode -1 only sets up its box, as an undoable command.
 * execute goes through change and undo through revert, and both hand state_ and data_ to the
 * lettering helpers. change and revert share box_, the box as the last move left it, and prior_,
 * the box before the first change. revert works from what change stored, so change has to run
 * first.
 */
#include "corvane/SelBasePointCmd.h"
#include "corvane/LetteringCommandFrame.h"
#include <cmath>

namespace {
// The slack of 0.01 is absolute: (0.003, 0.004) has length 0.005 and passes for 0, while (0.6,
// 0.8) passes for 1.
bool lengthIs(const DVector& v, double length) { return std::fabs(std::hypot(v.x, v.y) - length) <= 0.01; }
}  // namespace

SelBasePointCmd::SelBasePointCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int index,
                                 const DVector& first, const DVector& second, const std::pair<int, double>& position,
                                 int vertical, int mode)
    : PBaseCmd(window),
      lettering_(lettering),
      curve_(curve),
      index_(index),
      first_(first),
      second_(second),
      position_(position),
      window_(window),
      vertical_(vertical),
      mode_(mode) {}

void SelBasePointCmd::keepPriorBox() {
    // A redo runs change again; the flag keeps it from overwriting the capture made on the first
    // run.
    if (priorKept_) return;
    priorKept_ = 1;
    priorOn_ = lettering_->isBoxOn();
    lettering_->getBoxEditData(prior_);
}

void SelBasePointCmd::restorePriorBox() {
    if (!priorKept_) return;
    lettering_->setBoxEditData(prior_);
    // The data goes back first, and a box that had been off is switched off afterwards.
    if (!priorOn_) lettering_->turnOffBox();
}

void SelBasePointCmd::change() {
    keepPriorBox();
    if (mode_ == -1) {
        lettering_->setBoxData(curve_, index_, a_, b_, c_, vertical_, 0);
        return;
    }
    // boxPoint_ is worked out only while b_ has a length of about zero; on other runs it keeps its
    // earlier answer.
    if (lengthIs(b_, 0)) {
        boxPoint_ = lettering_->isBoxPoint(index_);
        if (!boxPoint_) lettering_->setBoxData(curve_, index_, a_, b_, c_, vertical_, 0);
    }
    int mode = mode_;
    if (boxPoint_ && lengthIs(b_, 1)) {
        // A redo of a handle drag: the box as the drag left it.
        mode = 0;
        if (!lettering_->isBoxOn()) lettering_->setBoxEditData(box_);
        // Each run that ends with the box on resets offset, slant and scale, so the drag's values
        // must come back from box_ before the update.
        lettering_->setBoxOffsetDistance(box_.offset);
        lettering_->setBoxSlantAngle(box_.slant);
        lettering_->setBoxScale(box_.scale);
        lettering_->setBoxRefVector(box_.ref);
        lettering_->setIsCenterPoint(box_.centre);
    } else if (!boxPoint_ && box_.centre) {
        lettering_->setIsCenterPoint(box_.centre);
        lettering_->setBoxOffsetDistance(box_.offset);
    }
    lettering_->setIsVirtualKerningsUpdated(box_.virtualKernings);
    lettering_->updateBasePoint(curve_, index_, first_, second_, position_, a_, b_, c_, vertical_, mode);
    if (lettering_->isBoxOn()) {
        // box_ has to be read before the resets below; otherwise it would hold offset 0 and scale
        // 1, and revert would have nothing to invert.
        lettering_->getBoxEditData(box_);
        lettering_->setBoxOffsetDistance(0.0);
        lettering_->setBoxSlantAngle(0.0);
        lettering_->setBoxScale({1.0, 1.0});
    }
}

void SelBasePointCmd::revert() {
    if (mode_ == -1) {
        lettering_->turnOffBox();
        restorePriorBox();
        return;
    }
    int mode = mode_;
    if (boxPoint_ || box_.centre) {
        mode = -1;
        if (!lettering_->isBoxOn()) {
            lettering_->setBoxEditData(box_);
        } else if (lettering_->isCenterPoint() && !lettering_->isRightBox(box_.sides)) {
            lettering_->turnOffBox();
            lettering_->setBoxEditData(box_);
        }
        // Inverse values take the drag back: offset 4 becomes -4 and scale (2, 0.5) becomes (0.5,
        // 2). Neither scale may be 0.
        lettering_->setBoxOffsetDistance(-box_.offset);
        lettering_->setBoxSlantAngle(-box_.slant);
        lettering_->setBoxScale({1.0 / box_.scale.first, 1.0 / box_.scale.second});
        lettering_->setBoxRefVector(box_.ref);
        lettering_->setIsCenterPoint(box_.centre);
        lettering_->setIsVirtualKerningsUpdated(box_.virtualKernings);
    }
    // The local copies stand in the slots where change passes a_, b_ and c_, so a redo still finds
    // first_, second_ and position_ unaltered.
    DVector first = first_, second = second_;
    std::pair<int, double> position = position_;
    lettering_->updateBasePoint(curve_, index_, a_, b_, c_, first, second, position, vertical_, mode);
    if (lettering_->isBoxOn()) {
        lettering_->setBoxOffsetDistance(0.0);
        lettering_->setBoxSlantAngle(0.0);
        lettering_->setBoxScale({1.0, 1.0});
    }
    // A base point's move set the box up around it: the box goes back to
    // what it was, so the undo leaves the lettering as it found it.
    if (!boxPoint_ && !box_.centre) restorePriorBox();
}

int SelBasePointCmd::execute() {
    UnifiedDesign* design = lettering::editableDesign(window_);
    if (!design || !lettering_) return 0;
    lettering::before(*design, state_, data_, lettering_);
    change();
    // Setting up the box changes no stitches.
    if (mode_ != -1) lettering::regenerate(*design, data_, lettering_);
    lettering::refresh(*window_);
    return 1;
}

int SelBasePointCmd::undo() {
    if (!lettering_) return 0;
    revert();
    return lettering::afterUndo(window_, state_, data_);
}

int SelBasePointCmd::canPreserveStcEdits() { return lettering::preservesEdits(window_, lettering_); }

int SelBasePointCmd::getStcEditWarningType() { return lettering::warningType(window_); }
