// Selections of stitches: a set of stitch indices, and a set of the nodes of
// one stitch design, read back sorted by their index in the design.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "yarrick/PStcDesign.h"
#include <functional>
#include <set>
#include <unordered_set>
#include <vector>

class GDevice;

// A set of item indices (stitches or segments).
class PIndexSelection {
public:
    PIndexSelection() = default;
    // 0 added, 1 already in.
    int add(int index) { return indices_.insert(index).second ? 0 : 1; }
    // 0 removed, 1 not in.
    int remove(int index) { return indices_.erase(index) ? 0 : 1; }
    int isIn(int index) const { return indices_.count(index) ? 1 : 0; }
    void empty() { indices_.clear(); }
    int getNumStcIndexes() const { return static_cast<int>(indices_.size()); }
    // The i-th index in ascending order; -1 outside the set's size.
    int getStcIndex(int i) const;
    std::vector<int> getSortedStcIndexList() const { return {indices_.begin(), indices_.end()}; }
    // Calls f with every index, ascending.
    void traverse(const std::function<void(int)>& f) const {
        for (int i : indices_) f(i);
    }
    bool operator==(const PIndexSelection& o) const { return indices_ == o.indices_; }

private:
    std::set<int> indices_;
};

// A stitch and its index in the design, as a sorted selection lists it.
struct PIndexedStitchNode {
    PStcNode* node;
    int index;
};

// Nodes of one stitch design (not owned), in the order added. The
// selection holds the stitches' places and follows them through the
// design's inserts and removals: a stitch taken out leaves it.
class PStcSelection {
public:
    explicit PStcSelection(PStcDesign& design) : design_(&design), since_(design.getChangeCount()) {}
    PStcSelection(const PStcSelection& o) = default;
    PStcSelection& operator=(const PStcSelection& o) = default;

    PStcDesign& getDesign() const { return *design_; }
    // 0 added; 1 for null, a node of another design, or one already in.
    int add(PStcNode* node);
    // 0 removed, 1 not in.
    int remove(PStcNode* node);
    int isIn(const PStcNode* node) const;
    int getNumStcItems() const {
        follow();
        return static_cast<int>(places_.size());
    }
    // The nodes, good until the design changes.
    const std::vector<PStcNode*>& getSelectionStitchList() const;
    // The nodes with their present indices, ascending by index.
    std::vector<PIndexedStitchNode> getIndexedSortedStitches() const;
    // Moves every selected stitch by the transform (in stitch units,
    // clamped into the 16-bit range): 0, or 1 when a coordinate was clamped.
    int transform(const P2DTrans& t);
    // The same design and the same nodes, whatever the order.
    bool operator==(const PStcSelection& o) const;
    bool operator!=(const PStcSelection& o) const { return !(*this == o); }

private:
    // Brings the places up to the design's present changes.
    void follow() const;

    PStcDesign* design_;
    mutable std::vector<int> places_;          // indices in the design, in the order added
    mutable std::unordered_set<int> members_;  // the same indices, for a look-up in constant time
    mutable unsigned long since_ = 0;          // the design's change count the places are of
    mutable std::vector<PStcNode*> nodes_;     // the places' nodes, made when asked for
};

// Marks the selected stitches on the device, whose logical units are stitch
// units: a square around each stitch's point, inverted into the drawing
// (drawn twice it is gone), its side growing with the dot scale (1, 1.5 or
// 2 by the workstation's stitch point size).
void drawStcSelection(const PStcSelection& selection, GDevice& dc, double dotScale);
