/*
 * Turns a change of segment order into data that can be replayed: a list of (from, to) moves, or a
 * permutation that groups by needle. Moves go through apply and are undone by swapping each pair
 * and running the list backwards. The permutation goes through reorder, inverted for execute and
 * as it stands for undo. A change in a unified window ends in reseqRefresh; reorder also works in
 * another design window, which it just repaints.
 */
#include "editcmds/ResequenceCmds.h"
#include "fosmere/PSelection.h"
#include "outlinewin/IndexingSeg.h"
#include "outlinewin/SegmentStatus.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>

namespace {
UnifiedWindow* reseqWindow(IDesignWin* w) { return dynamic_cast<UnifiedWindow*>(w); }

// Every segment of the design, for the question whether any connection was
// edited by hand.
int reseqConnectionsEdited(IDesignWin* window) {
    UnifiedWindow* unified = reseqWindow(window);
    // No unified window counts as no edited connections, so canPreserveStcEdits then answers 1.
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    PList<GenericSegment*> all;
    for (int i = 0; i < design.numSegs(); ++i) all.add(design.segment(i));
    return design.isConnectionStitchesModified(PSelection(all));
}

// After a change of order: new stitches where needed, the sequence view,
// the window and the status of the current selection.
void reseqRefresh(UnifiedWindow& window) {
    window.getUnifiedDesign()->generateStitches();
    window.initSequenceView();
    window.repaint(1);
    showSegmentStatus(window.getSelection(0));
}
}  // namespace

// ---- moves ----

ResequenceSegCmd::ResequenceSegCmd(IDesignWin* window, GenericSegment* segment, int target)
    : PBaseCmd(window), window_(window), segment_(segment), target_(target) {}

ResequenceSegCmd::ResequenceSegCmd(IDesignWin* window, PSelection* selection, int mode, int position)
    : PBaseCmd(window), window_(window) {
    PDesign* design = window ? window->getDesign() : nullptr;
    if (!design || !selection) return;
    // The selection in design order. A sort in place of the ordered list's
    // one insertion at a time keeps a large selection at n log n.
    std::vector<IndexingSeg> sorted;
    for (GenericSegment* s : selection->getSegments()) {
        int i = design->getSegmentIndex(s);
        // A segment for which the design answers a negative index gets no move.
        if (i >= 0) sorted.emplace_back(s, i);
    }
    std::stable_sort(sorted.begin(), sorted.end());
    std::vector<int> selected;
    // Sorting put equal indices side by side, so a look at the last one kept is enough to drop
    // duplicates. buildSegmentMoves needs them distinct, as it counts block places by them.
    for (const IndexingSeg& s : sorted)
        if (selected.empty() || selected.back() != s.index) selected.push_back(s.index);
    moves_ = buildSegmentMoves(selected, design->numSegs(), mode, position);
}

ResequenceSegCmd::~ResequenceSegCmd() { window_ = nullptr; }

// The order of the moves matters: each one shifts the segments between its two places, so the
// selected segment nearest the goal goes first. That way the indices of those still waiting stay
// true.
PList<GPoint> ResequenceSegCmd::buildSegmentMoves(const std::vector<int>& s, int count, int mode, int position) {
    PList<GPoint> moves;
    const int n = static_cast<int>(s.size());
    if (count <= 0 || n == 0) return moves;
    auto at = [&](int k) { return s[static_cast<size_t>(k)]; };
    switch (mode) {
    case kToEnd:
        // With 6 segments and 1 and 3 selected this gives (3, 5), then (1, 4), and the order 0 2 4
        // 5 1 3.
        for (int k = n - 1; k >= 0; --k) moves.add(GPoint(at(k), count - n + k));
        break;
    case kToStart:
        for (int k = 0; k < n; ++k) moves.add(GPoint(at(k), k));
        break;
    case kLaterByOne: {
        // The block's last place is one past the last selected segment, held inside the design.
        // For 1 and 3 of 6 it is 4: moves (3, 4) and (1, 3). A scattered selection closes up even
        // when its last segment is already at the end.
        const int b = std::min(at(n - 1) + 1, count - 1);
        for (int k = n - 1; k >= 0; --k) moves.add(GPoint(at(k), b - (n - 1) + k));
        break;
    }
    case kEarlierByOne: {
        const int b = std::max(at(0) - 1, 0);
        for (int k = 0; k < n; ++k) moves.add(GPoint(at(k), b + k));
        break;
    }
    case kToPosition: {
        // The position is a gap between segments, not an index, so count itself is valid and means
        // after the last one.
        const int p = std::clamp(position, 0, count);
        std::vector<char> in(static_cast<size_t>(count), 0);
        for (int i : s)
            if (i >= 0 && i < count) in[static_cast<size_t>(i)] = 1;
        // Minus the number of unselected segments met from p up to i, which is how far a selected
        // one moves down to close up against the gap. With 6 segments, 1 and 4 selected and p = 3,
        // segment 3 makes d -1 and the move is (4, 3).
        int d = 0;
        for (int i = p; i < count; ++i) {
            if (in[static_cast<size_t>(i)])
                moves.add(GPoint(i, i + d));
            else
                --d;
        }
        // The first pass moved nothing below p, so these indices still hold. In the same example
        // segment 2 makes d 1 and the move is (1, 2), giving 0 2 1 4 3 5.
        d = 0;
        for (int i = p - 1; i >= 0; --i) {
            if (in[static_cast<size_t>(i)])
                moves.add(GPoint(i, i + d));
            else
                ++d;
        }
        break;
    }
    default: break;
    }
    return moves;
}

int ResequenceSegCmd::apply(const PList<GPoint>& moves) {
    UnifiedWindow* unified = reseqWindow(window_);
    if (!unified) return 0;
    unified->applySegmentMoves(moves);
    reseqRefresh(*unified);
    return 1;
}

int ResequenceSegCmd::execute() {
    if (segment_) {
        PDesign* design = window_ ? window_->getDesign() : nullptr;
        const int from = design ? design->getSegmentIndex(segment_) : -1;
        // A found index means the design has a segment, so the upper bound of the clamp is not
        // below 0.
        if (from >= 0) moves_.add(GPoint(from, std::clamp(target_, 0, design->numSegs() - 1)));
        // Cleared whether or not the segment was found, so a later execute replays moves_ instead
        // of adding a second move.
        segment_ = nullptr;
    }
    return apply(moves_);
}

int ResequenceSegCmd::undo() {
    PList<GPoint> back;
    // Each pair holds only for the order its predecessors left, hence the reversal: (3, 5), (1, 4)
    // is undone by (4, 1), (5, 3).
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) back.add(GPoint(it->y, it->x));
    return apply(back);
}

int ResequenceSegCmd::canPreserveStcEdits() { return reseqConnectionsEdited(window_) ? 0 : 1; }

// ---- by colour ----

ResequenceByColorCmd::ResequenceByColorCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {
    if (PDesign* design = window ? window->getDesign() : nullptr) newOrder_ = orderByColour(*design);
}

ResequenceByColorCmd::~ResequenceByColorCmd() { window_ = nullptr; }

std::vector<int> ResequenceByColorCmd::orderByColour(const PDesign& design) {
    const int needles = design.getPalette().length();
    const int count = design.numSegs();
    // A needle outside the palette sorts after the last one.
    std::vector<int> key(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int needle = design.segment(i)->getVirtualNeedle();
        key[static_cast<size_t>(i)] = needle >= 1 && needle <= needles ? needle : needles + 1;
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    // Stability keeps the old order within a needle: needles 2 1 2 1 give the order 1 3 0 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)]; });
    return order;
}

int ResequenceByColorCmd::reorder(const std::vector<int>& keys) {
    PDesign* design = window_ ? window_->getDesign() : nullptr;
    // The keys need one entry per segment, so a design that has since gained or lost segments is
    // left alone.
    if (!design || design->numSegs() != static_cast<int>(keys.size())) return 0;
    design->reseqSegs(keys);
    if (UnifiedWindow* unified = reseqWindow(window_))
        reseqRefresh(*unified);
    else
        window_->repaint(1);
    return 1;
}

int ResequenceByColorCmd::execute() {
    // The segment at index order[p] goes to p.
    std::vector<int> keys(newOrder_.size());
    // Inverts the order: 1 3 0 2 becomes the keys 2 0 3 1, where segment 0 goes to place 2.
    for (size_t p = 0; p < newOrder_.size(); ++p) keys[static_cast<size_t>(newOrder_[p])] = static_cast<int>(p);
    return reorder(keys);
}

int ResequenceByColorCmd::undo() {
    // The segment at p goes back to order[p].
    return reorder(newOrder_);
}

int ResequenceByColorCmd::canPreserveStcEdits() { return reseqConnectionsEdited(window_) ? 0 : 1; }
