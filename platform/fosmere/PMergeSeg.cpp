/*
 * Turns a stitch block read from a file into a sewing segment in two steps: construction stores
 * the block with its box, and placeBlock later shifts a copy of the stitches to an origin and
 * hands that copy to the base segment. The stored block is not shifted here, so placing again
 * starts from the same coordinates and offsets do not add up. getOriginalMinMax reads the stored
 * box, while getZExtents reads the stitches the base segment holds.
 */
#include "fosmere/PMergeSeg.h"
#include "wexlin/PBoxForm.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

PMergeSeg::PMergeSeg(const PString& path, std::unique_ptr<PStcDesign> block, const DPoint& centre, const DPoint& low,
                     const DPoint& high, int id)
    : path_(path),
      block_(block ? std::move(block) : std::make_unique<PStcDesign>()),
      centre_(centre),
      low_(low),
      high_(high) {
    setId(id);
}

// Copies the block itself, so recolouring one segment's block leaves the other's alone.
// Dereferencing is fine because the main constructor swaps a null block for an empty design.
PMergeSeg::PMergeSeg(const PMergeSeg& o)
    : GenericSegment(o),
      path_(o.path_),
      block_(std::make_unique<PStcDesign>(*o.block_)),
      centre_(o.centre_),
      low_(o.low_),
      high_(o.high_),
      formatName_(o.formatName_),
      options_(o.options_),
      originX_(o.originX_),
      originY_(o.originY_) {}

PMergeSeg::~PMergeSeg() = default;

std::unique_ptr<GenericSegment> PMergeSeg::copy() const { return std::make_unique<PMergeSeg>(*this); }

int PMergeSeg::getOriginalMinMax(DPoint& min, DPoint& max, int flags) const {
    (void)flags;
    min = low_;
    max = high_;
    return 0;
}

int PMergeSeg::placeBlock(long long originX, long long originY, double k) {
    const std::span<const PStitch> block = block_->stitches();
    long long minX = LLONG_MAX, minY = LLONG_MAX, maxX = LLONG_MIN, maxY = LLONG_MIN;
    for (const PStitch& s : block) {
        minX = std::min<long long>(minX, s.x + originX), maxX = std::max<long long>(maxX, s.x + originX);
        minY = std::min<long long>(minY, s.y + originY), maxY = std::max<long long>(maxY, s.y + originY);
    }
    // Tested before any member changes, so a refusal leaves the old placement whole. A block
    // reaching x = 300 placed at originX 32500 would end at 32800, past 32767, and is refused. The
    // casts below rely on this test.
    if (!block.empty() && (minX < INT16_MIN || maxX > INT16_MAX || minY < INT16_MIN || maxY > INT16_MAX)) return 1;
    std::vector<PStitch> placed(block.begin(), block.end());
    for (PStitch& s : placed) {
        s.x = static_cast<int16_t>(s.x + originX);
        s.y = static_cast<int16_t>(s.y + originY);
    }
    originX_ = originX;
    originY_ = originY;
    setStitches(std::move(placed));
    // An empty block leaves the bounds at their LLONG start values, and k divides, so in either
    // case the earlier box stays.
    if (!block.empty() && k > 0) {
        low_ = DPoint(static_cast<double>(minX) / k, static_cast<double>(minY) / k);
        high_ = DPoint(static_cast<double>(maxX) / k, static_cast<double>(maxY) / k);
    }
    setBoxform(PHandle<PBoxForm>(new PBoxForm(low_, high_)));
    return 0;
}

// Sewing order decides here, not size: min may lie right of or above max.
int PMergeSeg::getZExtents(DPoint& min, DPoint& max) const {
    const StitchRun s = getStitches();
    if (s.empty()) return 1;
    const double f = stitchFactor();
    min = DPoint(s.front().x * f, s.front().y * f);
    max = DPoint(s.back().x * f, s.back().y * f);
    return 0;
}
