#include "designwin/PStcNavigator.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "designwin/PchWin.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// The refusals' texts in the string table.
enum : int { kNoGroups = 779, kNoStitchesSelected = 781, kAlreadySelected = 782 };
}  // namespace

PStcNavigator::PStcNavigator(PchWin* window) : PNavigator(window), win_(window) {}

PStcNavigator::~PStcNavigator() = default;

int PStcNavigator::count() const { return win_->getStcDesign().getNumStitches(); }

int PStcNavigator::flagsAt(int i) const {
    PStcNode* n = win_->getStcDesign().getStitchNode(i);
    return n ? n->getStitch().getFlags() : -1;
}

int PStcNavigator::eligible(int i) const {
    return i >= 0 && i < count() && win_->isStcVisible(i) && !win_->isStcLocked(i) ? 1 : 0;
}

int PStcNavigator::endStitch(int i) const { return flagsAt(i) == PSF_EndRewind ? 1 : 0; }

int PStcNavigator::findPreviousGroup(int n) {
    while (n > 0 && flagsAt(n) != PSF_ColorChange && flagsAt(n) != PSF_EndRewind) --n;
    return n;
}

int PStcNavigator::findNextGroup(int a) {
    int last = count() - 1;
    while (a < last && flagsAt(a) != PSF_ColorChange && flagsAt(a) != PSF_EndRewind) ++a;
    return a;
}

void PStcNavigator::sync(GDevice* dc) {
    // The layer's current stitch is read before the marker is drawn: drawing
    // first would move the layer back to where the navigator last stood,
    // undoing a move a tool made meanwhile.
    int i = win_->getStcDesign().find(win_->getCurrentStitchNode());
    current_ = i < 0 ? 0 : i;
    drawMarker(dc);
}

int PStcNavigator::land(GDevice* dc, int k, int extend) {
    if (extend) {
        int step = k >= current_ ? 1 : -1;
        for (int i = current_;; i += step) {
            if (eligible(i)) marks_.add(i);
            if (i == k) break;
        }
    }
    drawMarker(dc);
    previous_ = current_;
    markerIndex_ = current_;
    current_ = k;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(k));
    win_->setAnchorStitch(k);
    drawMarker(dc);
    return current_;
}

int PStcNavigator::forward(GDevice* dc, int step, int extend) {
    if (step == 0) {
        // The stitch groups of the design: this design keeps none.
        message(kNoGroups);
        return -1;
    }
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    for (int k = std::min(last, current_ + std::abs(step)); k <= last; ++k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::rewind(GDevice* dc, int step, int extend) {
    if (step == 0) {
        message(kNoGroups);
        return -1;
    }
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    for (int k = std::max(0, current_ - std::abs(step)); k >= 0; --k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::nextGroup(GDevice* dc, int n, int extend) {
    if (n == 0) return -1;
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    int i = findNextGroup(current_ + 1);
    while (i <= last && !eligible(i)) ++i;
    if (i > last) i = current_;
    return land(dc, i, extend);
}

int PStcNavigator::previousGroup(GDevice* dc, int n, int extend) {
    if (n == 0) return -1;
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    int e = current_ - 1;
    while (e > 0) {
        int a = findPreviousGroup(e);
        int i = a;
        while (i < e && !eligible(i)) ++i;
        if (i < e) {
            e = i;
            break;
        }
        e = a - 1;
    }
    if (e < 0) e = current_;
    return land(dc, e, extend);
}

int PStcNavigator::toStart(GDevice* dc, int extend) {
    sync(dc);
    if (count() == 0 || current_ == 0) return -1;
    for (int k = 0; k < count(); ++k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::toEnd(GDevice* dc, int extend) {
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ == last) return -1;
    for (int k = last; k >= 0; --k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::highlight(GDevice* dc, int s) {
    if (s == 0) return -1;
    sync(dc);
    if (count() == 0) return -1;
    if (highlighting_ && std::abs(s) < std::abs(current_ - previous_) && rangeStart_ < rangeEnd_) {
        // The position jumped since the last step: keep the run as marks.
        for (int i = rangeStart_; i <= rangeEnd_; ++i)
            if (eligible(i)) marks_.add(i);
        rangeStart_ = rangeEnd_ = current_;
    }
    if (!highlighting_) rangeStart_ = rangeEnd_ = current_;
    growHighlight(dc, s);
    previous_ = current_;
    markerIndex_ = current_;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
    return current_;
}

int PStcNavigator::selectHighlighted(GDevice* dc, int add) {
    highlighting_ = 0;
    if (count() == 0) return -1;
    if (rangeStart_ >= rangeEnd_ && marks_.getNumStcIndexes() == 0) {
        message(kNoStitchesSelected);
        return 0;
    }
    auto chosen = std::make_unique<PIndexSelection>();
    marks_.traverse([&](int i) {
        if (i >= 0 && i < count() && !endStitch(i)) chosen->add(i);
    });
    marks_.empty();
    for (int i = rangeStart_; i < rangeEnd_; ++i)
        if (eligible(i) && !endStitch(i)) chosen->add(i);
    committed_ = std::move(chosen);
    if (committed_->getNumStcIndexes() == 0) {
        clearHighlight(dc);
        message(kAlreadySelected);
        committed_.reset();
        return 0;
    }
    if (add)
        win_->addToStitchSelection(committed_.get());
    else
        win_->selectStitchIndices(committed_.get());
    drawMarker(dc);
    int last = count() - 1;
    if (current_ == rangeEnd_ && current_ < last)
        ++current_;
    else if (current_ == rangeStart_ && current_ > 0)
        --current_;
    drawIndexSet(dc, *committed_);
    rangeEnd_ = rangeStart_ = previous_ = markerIndex_ = current_;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
    drawMarker(dc);
    return 1;
}

int PStcNavigator::nextCommand(GDevice* dc, int extend) {
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    int i = current_ + 1;
    while (i < last && (flagsAt(i) == PSF_Normal || flagsAt(i) == PSF_Jump)) ++i;
    while (i <= last && !eligible(i)) ++i;
    if (i > last) i = current_;
    land(dc, i, extend);
    return 1;
}

int PStcNavigator::previousCommand(GDevice* dc, int extend) {
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    int i = current_ - 1;
    while (i > 0 && (flagsAt(i) == PSF_Normal || flagsAt(i) == PSF_Jump)) --i;
    while (i >= 0 && !eligible(i)) --i;
    if (i < 0) i = current_;
    land(dc, i, extend);
    return 1;
}

int PStcNavigator::clearCommitted() {
    if (!committed_) return 0;
    committed_.reset();
    win_->setStcSelection(nullptr);
    return 1;
}

void PStcNavigator::clearHighlight(GDevice* dc) {
    drawRange(dc, rangeStart_, rangeEnd_);
    drawIndexSet(dc, marks_);
    rangeStart_ = rangeEnd_ = current_;
    highlighting_ = 0;
    marks_.empty();
}

void PStcNavigator::drawMarker(GDevice* dc) {
    (void)dc;
    int n = count();
    if (n == 0) return;
    if (current_ < 0 || current_ >= n) current_ = n - 1;
    if (showGrey_ && markerIndex_ != current_) {
        // The travel: forward in thread colours, backward in grey.
        platform::record("designwin", markerIndex_ < current_ ? "drawTravelForward" : "drawTravelBackward", [&] {
            return std::to_string(std::min(markerIndex_, current_)) + "," +
                   std::to_string(std::max(markerIndex_, current_));
        });
        markerIndex_ = current_;
    }
    platform::record("designwin", "drawMarker", [&] { return std::to_string(current_); });
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
}

void PStcNavigator::drawRange(GDevice* dc, int from, int to) {
    (void)dc;
    if (from >= to) return;
    platform::record("designwin", "drawRange", [&] { return std::to_string(from) + "," + std::to_string(to); });
}

void PStcNavigator::drawIndexSet(GDevice* dc, const PIndexSelection& set) {
    (void)dc;
    if (set.getNumStcIndexes() < 2) return;
    platform::record("designwin", "drawIndexSet", [&] { return std::to_string(set.getNumStcIndexes()); });
}

void PStcNavigator::redraw(GDevice* dc) {
    drawMarker(dc);
    drawRange(dc, rangeStart_, rangeEnd_);
    drawIndexSet(dc, marks_);
}

void PStcNavigator::setCurrentStitch(int index) { current_ = previous_ = markerIndex_ = index; }
