/*
 * Keeps stitch selections as indices rather than node pointers, and translates them when the
 * design has changed. The methods of PStcSelection call follow before they touch places_ or
 * members_, so both hold present indices when compared with what the design's find answers.
 * places_ keeps the order of adding and members_ answers membership; a change to one must be made
 * to the other.
 */
#include "fosmere/PStcSelection.h"
#include "kestrow/GDevice.h"
#include <algorithm>

// Walks the set from its start, so the cost grows with i; with {2, 5, 9}, i = 1 gives 5.
int PIndexSelection::getStcIndex(int i) const {
    if (i < 0 || i >= getNumStcIndexes()) return -1;
    return *std::next(indices_.begin(), i);
}

void PStcSelection::follow() const {
    if (since_ == design_->getChangeCount()) return;
    std::vector<int> now;
    now.reserve(places_.size());
    // Each place is translated from the old count, so since_ may move on only after the loop. A
    // negative answer drops the stitch.
    for (int i : places_)
        if (const int at = design_->followIndex(i, since_); at >= 0) now.push_back(at);
    places_ = std::move(now);
    members_.clear();
    members_.insert(places_.begin(), places_.end());
    since_ = design_->getChangeCount();
}

// The answer refers to the selection's own list, which the next call refills.
const std::vector<PStcNode*>& PStcSelection::getSelectionStitchList() const {
    follow();
    nodes_.clear();
    for (int i : places_) nodes_.push_back(design_->getStitchNode(i));
    return nodes_;
}

int PStcSelection::add(PStcNode* node) {
    follow();
    const int at = design_->find(node);
    if (at < 0 || !members_.insert(at).second) return 1;
    places_.push_back(at);
    return 0;
}

int PStcSelection::remove(PStcNode* node) {
    follow();
    const int at = design_->find(node);
    if (at < 0 || !members_.erase(at)) return 1;
    places_.erase(std::find(places_.begin(), places_.end(), at));
    return 0;
}

int PStcSelection::isIn(const PStcNode* node) const {
    follow();
    const int at = design_->find(node);
    return at >= 0 && members_.count(at) ? 1 : 0;
}

std::vector<PIndexedStitchNode> PStcSelection::getIndexedSortedStitches() const {
    follow();
    std::vector<PIndexedStitchNode> out;
    for (int i : places_) out.push_back({design_->getStitchNode(i), i});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return out;
}

// Clamping does not stop the loop: the remaining stitches still move, and the 1 is reported at the
// end.
int PStcSelection::transform(const P2DTrans& t) {
    follow();
    int clamped = 0;
    for (int i : places_) {
        PStitch& s = *design_->getStitchNodeForChange(i);
        DPoint p = t.apply(DPoint(s.x, s.y));
        s.x = clampStitchCoordinate(p.x, clamped);
        s.y = clampStitchCoordinate(p.y, clamped);
    }
    return clamped ? 1 : 0;
}

bool PStcSelection::operator==(const PStcSelection& o) const {
    // Either selection may lag behind the design, so both are brought up to date before their
    // indices are compared.
    follow();
    o.follow();
    if (design_ != o.design_ || places_.size() != o.places_.size()) return false;
    return members_ == o.members_;
}

void drawStcSelection(const PStcSelection& selection, GDevice& dc, double dotScale) {
    if (selection.getNumStcItems() == 0) return;
    // Measured in device units, so the marks keep their size at any zoom: a dot scale of 2 gives a
    // half side of 6 and a square 12 wide.
    const double h = dc.lengthDeviceToLogical(3 * dotScale);
    const GPen kept = dc.getPen();
    dc.setXOR(1);
    for (const PStcNode* node : selection.getSelectionStitchList()) {
        const PStitch& s = node->getStitch();
        dc.polygon(
            {DPoint(s.x - h, s.y - h), DPoint(s.x + h, s.y - h), DPoint(s.x + h, s.y + h), DPoint(s.x - h, s.y + h)},
            GColor::White);
    }
    // The device is shared with the caller, so XOR mode and the pen must be put back or later
    // drawing would be inverted.
    dc.setXOR(0);
    dc.setPen(kept);
}
