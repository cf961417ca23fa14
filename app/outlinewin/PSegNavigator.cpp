/*
 * Moves a window's current segment through its design by steps, by groups or to either end, and
 * gathers highlighted ranges into a selection. A move first calls sync to read the position from
 * the window, then looks for an eligible segment, and land selects it and stores it back in the
 * window. Moves return the new index, or -1 when there is nowhere to go. Highlighting keeps its
 * own range and marks between calls, until selectHighlighted or clearHighlight uses them up.
 */
#include "outlinewin/PSegNavigator.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include <algorithm>
#include <memory>

namespace {
constexpr int kNothingHighlighted = 777, kAlreadySelected = 778;
}  // namespace

PSegNavigator::PSegNavigator(DozWin* window) : PNavigator(window), win_(window) {}

PSegNavigator::~PSegNavigator() = default;

// Without a design this is 0, so the last index works out as -1.
int PSegNavigator::count() const {
    PDesign* d = win_->currentDesign();
    return d ? d->numSegs() : 0;
}

GenericSegment* PSegNavigator::at(int i) const {
    PDesign* d = win_->currentDesign();
    return d ? d->segment(i) : nullptr;
}

bool PSegNavigator::eligible(int i, bool skipSelected) const {
    GenericSegment* s = at(i);
    // The null test comes first: a segment from at() also proves that currentDesign() is there to
    // ask for its filter map.
    if (!s || s->isLocked() || win_->currentDesign()->getFilterMap().isHidden(s)) return false;
    PSelection* selection = win_->getSelection(1);
    return !(skipSelected && selection && selection->isSegmentIn(s));
}

// A boundary is either end of the design, or a segment whose needle differs from a neighbour's.
// Needles 1 1 1 2 2 2 have boundaries at 0, 2, 3 and 5.
int PSegNavigator::isGroupBoundary(int a) {
    if (a == 0 || a == count() - 1) return 1;
    GenericSegment *before = at(a - 1), *here = at(a), *after = at(a + 1);
    if (!before || !here || !after) return 0;
    int n = here->getVirtualNeedle();
    return before->getVirtualNeedle() == n && after->getVirtualNeedle() == n ? 0 : 1;
}

int PSegNavigator::findPreviousGroup(int n) {
    // Two adjacent boundaries mark a change of group, and the lower one is returned. With needles
    // 1 1 1 2 2 2, a start at 5 gives 2, the end of the group before.
    for (int i = 0; i < n; ++i)
        if (isGroupBoundary(n - i) && isGroupBoundary(n - i - 1)) return n - i - 1;
    return 0;
}

int PSegNavigator::findNextGroup(int a) {
    int last = count() - 1;
    if (a >= last) return last;
    while (a < last) {
        ++a;
        // The upper of the two boundaries is returned: with needles 1 1 1 2 2 2, a start at 0
        // gives 3.
        if (isGroupBoundary(a - 1) && isGroupBoundary(a)) return a;
    }
    return last;
}

void PSegNavigator::sync(GDevice*) {
    GenericSegment* s = win_->getNavigatorSegment();
    PDesign* d = win_->currentDesign();
    if (!s || !d) {
        current_ = -1;
        currentSegment_ = nullptr;
        return;
    }
    int i = d->getSegmentIndex(s);
    // A segment the design doesn't know counts as the first one; -1 is kept for having no segment
    // or no design.
    current_ = i >= 0 ? i : 0;
    currentSegment_ = d->segment(current_);
}

int PSegNavigator::land(int k, int extend, Hand hand) {
    if (extend) {
        int step = k >= current_ ? 1 : -1;
        // Marks both ends of the move, in either direction: 3 to 6 marks 3, 4, 5 and 6, and 5 to 3
        // marks 5, 4 and 3. A current_ of -1 starts at 0.
        for (int i = std::max(current_, 0); i != k + step; i += step)
            if (eligible(i, false)) marks_.add(i);
    }
    previous_ = current_;
    current_ = k;
    currentSegment_ = at(k);
    PSelection* current = win_->getSelection(1);
    if (extend) {
        // The window's own selection grows in place; a new one is handed over.
        PSelection* s = current ? current : new PSelection;
        s->add(currentSegment_);
        win_->notifySelection(s);
    } else if (hand == Hand::Notify) {
        win_->notifySelection(new PSelection(currentSegment_));
    } else {
        win_->setSelection(new PSelection(currentSegment_), 0);
    }
    // The next sync reads its position from here, so without this line the next move would start
    // from the old segment.
    win_->setNavigatorSegment(currentSegment_);
    return current_;
}

int PSegNavigator::forward(GDevice* dc, int step, int extend) {
    sync(dc);
    int last = count() - 1;
    if (!win_->currentDesign() || current_ < 0 || current_ >= last) return -1;
    // A step past the end is cut to the last segment: from 8 of 0 to 9, a step of 5 tries 9.
    // Ineligible segments are passed over in the direction of travel, and selected ones too unless
    // extending.
    for (int k = std::min(last, current_ + step); k <= last; ++k)
        if (eligible(k, !extend)) return land(k, extend, Hand::Notify);
    return -1;
}

int PSegNavigator::rewind(GDevice* dc, int step, int extend) {
    sync(dc);
    if (!win_->currentDesign() || count() == 0 || current_ <= 0) return -1;
    for (int k = std::max(0, current_ - step); k >= 0; --k)
        if (eligible(k, !extend)) return land(k, extend, Hand::Notify);
    return -1;
}

int PSegNavigator::nextGroup(GDevice* dc, int n, int extend) {
    sync(dc);
    int last = count() - 1;
    if (current_ < 0 || current_ >= last) return -1;
    int a = current_, i = a;
    for (int k = 0; k < n; ++k) {
        i = findNextGroup(a);
        if (i == last) break;
        // The next round starts past the group start just found. With needles 1 1 1 2 2 2 3 3 3,
        // two rounds from 0 find 3, then 6.
        a = i + 1;
    }
    for (int k = std::min(last, i); k <= last; ++k)
        if (eligible(k, !extend)) return land(k, extend, Hand::Notify);
    return -1;
}

int PSegNavigator::previousGroup(GDevice* dc, int n, int extend) {
    sync(dc);
    if (current_ <= 0) return -1;
    int b = current_, a = b;
    for (int k = 0; k < n; ++k) {
        a = findPreviousGroup(b);
        b = a - 1;
        // Stops before b, now -1, is used as a start. With needles 1 1 1 2 2 2 3 3 3, two rounds
        // from 8 find 5, then 2.
        if (a == 0) break;
    }
    for (int k = std::max(0, a); k >= 0; --k)
        if (eligible(k, !extend)) return land(k, extend, Hand::Notify);
    return -1;
}

int PSegNavigator::toStart(GDevice* dc, int extend) {
    sync(dc);
    if (!win_->currentDesign() || current_ == 0) return -1;
    for (int k = 0; k < count(); ++k)
        if (eligible(k, false)) return land(k, extend, extend ? Hand::Notify : Hand::Set);
    return -1;
}

int PSegNavigator::toEnd(GDevice* dc, int extend) {
    sync(dc);
    int last = count() - 1;
    if (last < 0 || (current_ == last && win_->getNavigatorSegment())) return -1;
    for (int k = last; k >= 0; --k)
        if (eligible(k, false)) return land(k, extend, extend ? Hand::Notify : Hand::Set);
    return -1;
}

int PSegNavigator::highlight(GDevice* dc, int s) {
    sync(dc);
    // The range is anchored at the current segment only when no highlighting is under way; later
    // calls work on the range already there.
    if (!highlighting_) rangeStart_ = rangeEnd_ = current_;
    growHighlight(dc, s);
    previous_ = current_;
    return current_;
}

int PSegNavigator::selectHighlighted(GDevice* dc, int) {
    if (!win_->currentDesign()) {
        highlighting_ = 0;
        return -1;
    }
    if (rangeStart_ >= rangeEnd_ && marks_.getNumStcIndexes() == 0) {
        message(kNothingHighlighted);
        highlighting_ = 0;
        return 0;
    }
    PSelection* current = win_->getSelection(1);
    // Works on a copy, so the window's selection stays unchanged if nothing comes of it, and the
    // two can be compared below.
    auto selection = current ? std::make_unique<PSelection>(*current) : std::make_unique<PSelection>();
    auto take = [&](int i) {
        // Skips what is already in, so marks 2 and 3 with a range of 3 to 5 add segment 3 once.
        if (eligible(i, false) && !selection->isSegmentIn(at(i))) selection->add(at(i));
    };
    for (int i : marks_.getSortedStcIndexList()) take(i);
    marks_.empty();
    if (highlighting_)
        for (int i = rangeStart_; i <= rangeEnd_; ++i) take(i);
    highlighting_ = 0;
    // Must follow the loop over the range, because it collapses the range to the current segment.
    clearHighlight(dc);
    // A single segment, or a result equal to the present selection, is not handed over; the copy
    // is then freed on return.
    if (selection->getNumSegments() > 1 && !(current && *selection == *current)) {
        previous_ = current_;
        win_->setSelection(selection.release(), 0);
        win_->redrawSelectionBox(1);
        return 1;
    }
    message(kAlreadySelected);
    return 0;
}

void PSegNavigator::clearHighlight(GDevice* dc) {
    // Drawn before the reset, while the bounds still describe the highlighted range.
    drawRange(dc, rangeStart_, rangeEnd_);
    rangeStart_ = rangeEnd_ = current_;
    highlighting_ = 0;
    marks_.empty();
}

void PSegNavigator::redraw(GDevice* dc) {
    // Unlike clearHighlight, this resets neither the range nor the marks itself.
    previous_ = current_;
    drawRange(dc, rangeStart_, rangeEnd_);
}
