#include "stitchedit/PStitchChainMap.h"
#include "fosmere/PStcSelection.h"
#include "yarrick/PStcDesign.h"

namespace {
constexpr int kNoDesign = 87;
}  // namespace

int PStitchChainMap::build(const PStcDesign* design, const PIndexSelection& selection) {
    chains_.clear();
    if (!design) return kNoDesign;
    const std::span<const PStitch> stitches = design->stitches();
    const int count = static_cast<int>(stitches.size());
    // The selection is walked in ascending order, so the nearest hard stitch
    // before each index is found by carrying the walk forward: every stitch
    // is looked at once however long a run of soft stitches is.
    int scanned = 0, hard = -1;
    selection.traverse([&](int index) {
        if (index < 0 || index >= count) return;
        for (; scanned < index; ++scanned)
            if (stitches[static_cast<size_t>(scanned)].isHard()) hard = scanned;
        // A soft stitch before any hard one is its own key.
        const int key = stitches[static_cast<size_t>(index)].isHard() || hard < 0 ? index : hard;
        if (!chains_.empty() && chains_.back().hard == key)
            chains_.back().last = index;
        else
            chains_.push_back({key, index, index});
    });
    return 0;
}

std::vector<int> PStitchChainMap::getEndIndices() const {
    std::vector<int> r;
    r.reserve(chains_.size() * 2);
    for (const PStitchChain& c : chains_) {
        r.push_back(c.first);
        if (c.last != c.first) r.push_back(c.last);
    }
    return r;
}
