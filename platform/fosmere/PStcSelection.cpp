#include "fosmere/PStcSelection.h"
#include "kestrow/GDevice.h"
#include <algorithm>

int PIndexSelection::getStcIndex(int i) const {
    if (i < 0 || i >= getNumStcIndexes()) return -1;
    return *std::next(indices_.begin(), i);
}

int PStcSelection::add(PStcNode* node) {
    if (!node || design_->find(node) < 0 || isIn(node)) return 1;
    nodes_.push_back(node);
    return 0;
}

int PStcSelection::remove(PStcNode* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end()) return 1;
    nodes_.erase(it);
    return 0;
}

int PStcSelection::isIn(const PStcNode* node) const {
    return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end() ? 1 : 0;
}

std::vector<PIndexedStitchNode> PStcSelection::getIndexedSortedStitches() const {
    std::vector<PIndexedStitchNode> out;
    for (PStcNode* n : nodes_) {
        int i = design_->find(n);
        if (i >= 0) out.push_back({n, i});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return out;
}

int PStcSelection::transform(const P2DTrans& t) {
    int clamped = 0;
    for (PStcNode* n : nodes_) {
        PStitch& s = n->getStitch();
        DPoint p = t.apply(DPoint(s.x, s.y));
        s.x = clampStitchCoordinate(p.x, clamped);
        s.y = clampStitchCoordinate(p.y, clamped);
    }
    return clamped ? 1 : 0;
}

bool PStcSelection::operator==(const PStcSelection& o) const {
    if (design_ != o.design_ || nodes_.size() != o.nodes_.size()) return false;
    for (PStcNode* n : nodes_)
        if (!o.isIn(n)) return false;
    return true;
}

void drawStcSelection(const PStcSelection& selection, GDevice& dc, double dotScale) {
    if (selection.getNumStcItems() == 0) return;
    const double h = dc.lengthDeviceToLogical(3 * dotScale);
    const GPen kept = dc.getPen();
    dc.setXOR(1);
    for (const PStcNode* node : selection.getSelectionStitchList()) {
        const PStitch& s = node->getStitch();
        dc.polygon(
            {DPoint(s.x - h, s.y - h), DPoint(s.x + h, s.y - h), DPoint(s.x + h, s.y + h), DPoint(s.x - h, s.y + h)},
            GColor::White);
    }
    dc.setXOR(0);
    dc.setPen(kept);
}
