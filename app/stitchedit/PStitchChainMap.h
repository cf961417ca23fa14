// Chains of selected stitches: every selected stitch belongs to the chain of
// its hard stitch (itself when it is hard, else the nearest hard stitch
// before it), and each chain's ends are its selected stitches nearest to and
// furthest from that hard stitch. A group transform keeps the soft stitches
// at a chain's ends where it put them by marking them preserved.
#pragma once
#include <vector>

class PStcDesign;
class PIndexSelection;

struct PStitchChain {
    int hard = -1;   // index of the hard stitch the chain belongs to
    int first = -1;  // index of the selected stitch nearest to it (itself when selected)
    int last = -1;   // index of the selected stitch furthest from it
    int getFirst() const { return first; }
    int getLast() const { return last; }
};

class PStitchChainMap {
public:
    // 87 for a null design (the map is left empty), else 0 after the map
    // holds the chains of the selected stitches that the design has. One
    // pass over the selected indices and the stitches between them.
    int build(const PStcDesign* design, const PIndexSelection& selection);
    // For every chain in stitch order: the index of its first end, then of
    // its last when that differs.
    std::vector<int> getEndIndices() const;
    const std::vector<PStitchChain>& getChains() const { return chains_; }

private:
    std::vector<PStitchChain> chains_;
};
