/*
 * Grows the outline of a region of similar colour outward from a ring round a seed pixel. The
 * outline is a closed loop of direction codes: a growth step finds a place where the next pixels
 * outward fit the mean colour, runs a probe along the loop from there and splices it in. Where the
 * loop meets itself it is cut in two; one part goes on growing and the other, if long enough,
 * waits for a later pass. The passes share the claimed map and the colour sums, and the finished
 * loops become one outline tree.
 */
#include "autotrace/RegionTracer.h"
#include "pendrix/ExportOutLineTree.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Direction codes: 0 is x + 1, 1 is y + 1, 2 is x - 1 and 3 is y - 1. seedRing lays its loop so
// that (code + 1) & 3 points outward, and the growth steps depend on that.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

TracePoint stepped(TracePoint p, int code) { return {p.x + kDx[code & 3], p.y + kDy[code & 3]}; }
uint8_t opposite(int code) { return static_cast<uint8_t>((code + 2) & 3); }

}  // namespace

// ---- ChainContour ----

ChainContour::ChainContour(bool withSplit) : codes_(kCapacity), scratch_(kCapacity) {
    if (withSplit) split_.resize(kCapacity);
}

std::vector<uint8_t> ChainContour::orderedCodes() const {
    std::vector<uint8_t> out(count_);
    copyCodes(0, count_, out.data());
    return out;
}

// Copies the codes from first up to, but not including, last, counted from the logical start. With
// 8 codes and rotation 6, a full copy takes 2 from the end of the buffer and 6 from its front. The
// early return also keeps an empty contour from a division by zero.
void ChainContour::copyCodes(int first, int last, uint8_t* out) const {
    if (last <= first) return;
    // At most two runs of the ring buffer.
    const int begin = (rotation_ + first) % count_;
    const int n = last - first;
    const int head = std::min(n, count_ - begin);
    std::memcpy(out, codes_.data() + begin, size_t(head));
    if (n > head) std::memcpy(out + head, codes_.data(), size_t(n - head));
}

bool ChainContour::assign(TracePoint p, const uint8_t* codes, int count) {
    if (count < 0 || count > kCapacity) return false;
    if (count) std::memcpy(codes_.data(), codes, size_t(count));
    count_ = count;
    rotation_ = 0;
    start_ = end_ = p;
    for (int i = 0; i < count; ++i) end_ = stepped(end_, codes[i]);
    return true;
}

bool ChainContour::append(uint8_t c) {
    if (count_ >= kCapacity) return false;
    // The free slot follows the last stored code, not the last logical one: with 4 codes and
    // rotation 1, the new code would land before the code in slot 0.
    if (rotation_) relay();
    codes_[count_++] = c;
    end_ = stepped(end_, c);
    return true;
}

void ChainContour::advanceStart() {
    if (count_ <= 0) return;
    start_ = stepped(start_, code(0));
    rotation_ = (rotation_ + 1) % count_;
}

void ChainContour::relay() {
    if (rotation_ == 0) return;
    copyCodes(0, count_, scratch_.data());
    std::swap(codes_, scratch_);
    rotation_ = 0;
}

// Gives the index of the code that leaves p, the first such if the loop passes p more than once.
// Callers test for a negative answer.
int ChainContour::indexOfPoint(TracePoint p) const {
    TracePoint at = start_;
    for (int i = 0; i < count_; ++i) {
        if (at == p) return i;
        at = stepped(at, code(i));
    }
    return -10;
}

void ChainContour::box(TracePoint& min, TracePoint& max) const {
    TracePoint at = start_;
    min = max = at;
    for (int i = 0; i < count_; ++i) {
        at = stepped(at, code(i));
        min.x = std::min(min.x, at.x);
        min.y = std::min(min.y, at.y);
        max.x = std::max(max.x, at.x);
        max.y = std::max(max.y, at.y);
    }
}

// Makes the codes built in the scratch buffer the new loop, which must close on start. Copies from
// the old codes have to be finished before this call.
void ChainContour::commitScratch(TracePoint start, int count) {
    std::swap(codes_, scratch_);
    count_ = count;
    rotation_ = 0;
    start_ = end_ = start;
}

void ChainContour::setSplit(TracePoint start, int count) {
    splitStart_ = start;
    splitCount_ = count;
    cut_ = true;
}

void ChainContour::chooseOuterLoop() {
    TracePoint cMin, cMax;
    box(cMin, cMax);
    TracePoint at = splitStart_, lMin = at, lMax = at;
    for (int i = 0; i < splitCount_; ++i) {
        at = stepped(at, split_[i]);
        lMin.x = std::min(lMin.x, at.x);
        lMin.y = std::min(lMin.y, at.y);
        lMax.x = std::max(lMax.x, at.x);
        lMax.y = std::max(lMax.y, at.y);
    }
    // The loop goes on if its box holds the other's; otherwise the two change places, even when
    // neither box holds the other.
    if (cMin.x <= lMin.x && cMin.y <= lMin.y && cMax.x >= lMax.x && cMax.y >= lMax.y) return;
    relay();
    std::swap(codes_, split_);
    std::swap(count_, splitCount_);
    std::swap(start_, splitStart_);
    end_ = start_;
}

// ---- ContourRecord ----

ContourRecord::~ContourRecord() {
    // Unlinked one by one, so that a long list cannot exhaust the stack.
    std::unique_ptr<ContourRecord> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

ExportOutLineTree* ContourRecord::toOutline(int width) const {
    auto* outline = new ExportOutLineTree(codes.data(), static_cast<int>(codes.size()), start.y * width + start.x);
    // 0x00RRGGBB is the outline's word already: blue low, then green, red.
    outline->colour = colour & 0xFFFFFF;
    return outline;
}

// ---- RegionTracer ----

RegionTracer::RegionTracer(const uint8_t* pixels, int width, int height, unsigned tolerance, int minimumLength)
    : pixels_(pixels),
      width_(width),
      height_(height),
      pixelCount_(int64_t(width) * int64_t(height)),
      tolerance_(tolerance & 0xFF),
      minLength_(minimumLength <= 12 ? 12 : minimumLength),
      contour_(true),
      probe_(false) {
    if (!pixels_ || pixelCount_ <= 0 || width_ <= 2 || height_ <= 2) return;
    claimed_.assign(size_t(pixelCount_), 0);
    valid_ = true;
}

RegionTracer::~RegionTracer() = default;

uint32_t RegionTracer::meanColour() const { return uint32_t(meanR_) << 16 | uint32_t(meanG_) << 8 | uint32_t(meanB_); }

void RegionTracer::addSample(TracePoint p) {
    const uint8_t* px = pixels_ + (size_t(p.y) * width_ + p.x) * 4;
    sumB_ += px[0];
    sumG_ += px[1];
    sumR_ += px[2];
    ++samples_;
}

bool RegionTracer::matchesMean(TracePoint p) const {
    const uint8_t* px = pixels_ + (size_t(p.y) * width_ + p.x) * 4;
    const int t = static_cast<int>(tolerance_);
    return std::abs(px[2] - meanR_) <= t && std::abs(px[1] - meanG_) <= t && std::abs(px[0] - meanB_) <= t;
}

// A claimed pixel is accepted without a colour test and is not sampled again, so a caller must
// look at the claim itself to tell it from a new pixel.
bool RegionTracer::acceptPixel(TracePoint p, bool add) {
    if (!inside(p)) return false;
    if (claimedAt(p)) return true;
    if (!matchesMean(p)) return false;
    if (add) addSample(p);
    return true;
}

void RegionTracer::computeMean() {
    if (samples_ <= 0) return;
    meanR_ = static_cast<int>(sumR_ / samples_);
    meanG_ = static_cast<int>(sumG_ / samples_);
    meanB_ = static_cast<int>(sumB_ / samples_);
}

void RegionTracer::seedRing(int x, int y) {
    x = std::clamp(x, 1, width_ - 2);
    y = std::clamp(y, 1, height_ - 2);
    addSample({x, y});
    claim({x, y});
    // Runs once round the seed; these pixels are claimed and sampled whatever their colour.
    static const uint8_t ring[8] = {0, 0, 3, 3, 2, 2, 1, 1};
    TracePoint p{x - 1, y + 1};
    contour_.assign(p, ring, 8);
    claim(p);
    addSample(p);
    for (uint8_t c : ring) {
        p = stepped(p, c);
        claim(p);
        addSample(p);
    }
    computeMean();
}

int RegionTracer::growStep() {
    const int found = findBulge();
    if (found == 0) return 0;
    if (found == 1 && pushOut() == 0) return 0;
    if (contour_.cut() && contour_.splitCount() > minLength_) {
        auto record = std::make_unique<ContourRecord>();
        record->codes.assign(contour_.splitCodes().begin(), contour_.splitCodes().begin() + contour_.splitCount());
        record->start = contour_.splitStart();
        record->colour = meanColour();
        record->next = std::move(pending_);
        pending_ = std::move(record);
    }
    // The mean stays fixed within a step and takes in the new samples here.
    computeMean();
    return 1;
}

int RegionTracer::findBulge() {
    contour_.clearCut();
    const int n = contour_.count();
    for (int visit = 0; visit < n; ++visit) {
        const TracePoint p = contour_.start();
        const int d = contour_.code(0);
        const int t = (d + 1) & 3;
        const TracePoint q = stepped(p, t);
        // When t reverses the last code, q is the point the loop has just come from.
        if ((n > 1 && t == opposite(contour_.code(n - 1))) || !inside(q)) {
            contour_.advanceStart();
            continue;
        }
        if (claimedAt(q)) {
            contour_.relay();
            const int j = contour_.indexOfPoint(q);
            // A claimed pixel off this loop (one of a loop dropped or cut off
            // beside it) is no part of the region here.
            if (j < 0) {
                contour_.advanceStart();
                continue;
            }
            pinchAtTouch(j);
            return 2;
        }
        if (bulgeTest(q, d, t)) {
            claim(q);
            const uint8_t code = static_cast<uint8_t>(t);
            probe_.assign(p, &code, 1);
            bulgeOut_ = t;
            contour_.relay();
            return 1;
        }
        contour_.advanceStart();
    }
    contour_.relay();
    return 0;
}

// Asks for two fitting pixels side by side: q and the next one along the loop. The claim on q is
// temporary, as findBulge claims it for good, and the second pixel is left for pushOut to sample.
bool RegionTracer::bulgeTest(TracePoint q, int d, int /*t*/) {
    if (!acceptPixel(q, true)) return false;
    claim(q);
    const bool next = acceptPixel(stepped(q, d), false);
    claim(q, 0);
    return next;
}

// Walks the probe beside the loop, one pixel outward. At round i it ends one step t away from
// point i, so on a misfit the opposite step brings it back to that point. Meeting a pixel of the
// loop, at index c, ends the walk there instead. An answer of 0 means nothing was joined and stops
// this loop's growth.
int RegionTracer::pushOut() {
    const int n = contour_.count();
    const int t = bulgeOut_;
    for (int i = 0; i < n; ++i) {
        const int a = contour_.code(i);
        const TracePoint dPixel = stepped(probe_.end(), a);
        const bool wasClaimed = inside(dPixel) && claimedAt(dPixel);
        bool accepted = acceptPixel(dPixel, true);
        int c = -10;
        if (accepted && wasClaimed) {
            c = contour_.indexOfPoint(dPixel);
            // A touch of a claimed pixel off the loop counts as outside.
            if (c < 0) accepted = false;
        }
        if (!accepted) {
            if (!probe_.append(opposite(t))) return 0;
            return spliceProbe(i) ? 1 : 0;
        }
        if (wasClaimed) {
            if (!probe_.append(static_cast<uint8_t>(a))) return 0;
            // With c equal to the probe's count, the loop cut off would have just two codes, so up
            // to there the stretch is replaced instead.
            if (c > probe_.count()) return splitByProbe(c) ? 2 : 0;
            return spliceProbe(c) ? 1 : 0;
        }
        claim(dPixel);
        // At the capacity the loop stops growing and is kept as it is.
        if (!probe_.append(static_cast<uint8_t>(a))) return 0;
    }
    return 0;
}

bool RegionTracer::spliceProbe(int k) {
    const int n = contour_.count();
    const int pc = probe_.count();
    // On the seed ring of 8 codes, a probe along a whole side holds t, 0, 0, 3 and joins at k = 2:
    // 3 + 6 + 1 = 10 codes, the outline of 3 by 4 pixels. The size is checked before anything is
    // written, so a refusal leaves the loop unchanged.
    const int64_t total = int64_t(pc - 1) + (n - k) + 1;
    if (k < 0 || k > n || total > ChainContour::kCapacity) return false;
    std::vector<uint8_t>& out = contour_.scratch();
    int at = 0;
    probe_.copyCodes(1, pc, out.data() + at);
    at += pc - 1;
    contour_.copyCodes(k, n, out.data() + at);
    at += n - k;
    out[at++] = static_cast<uint8_t>(bulgeOut_);
    contour_.commitScratch(stepped(probe_.start(), probe_.code(0)), at);
    return true;
}

// The loop's start and its point j lie side by side, and the step between them closes both parts.
// With 20 codes and j = 7, the split loop gets 8 codes and the kept one 14.
bool RegionTracer::pinchAtTouch(int j) {
    const int n = contour_.count();
    const int t = (contour_.code(0) + 1) & 3;
    const TracePoint q = stepped(contour_.start(), t);
    std::vector<uint8_t>& loop = contour_.splitBuffer();
    int at = 0;
    loop[at++] = opposite(t);
    contour_.copyCodes(0, j, loop.data() + at);
    at += j;
    std::vector<uint8_t>& out = contour_.scratch();
    int kept = 0;
    contour_.copyCodes(j, n, out.data());
    kept = n - j;
    out[kept++] = static_cast<uint8_t>(t);
    contour_.commitScratch(q, kept);
    contour_.setSplit(q, at);
    contour_.chooseOuterLoop();
    return true;
}

bool RegionTracer::splitByProbe(int c) {
    const int n = contour_.count();
    const int pc = probe_.count();
    // The probe has ended on point c, one step outward from point pc - 1. With 30 codes, c = 20
    // and pc = 5, the loop cut off has 17 codes and the kept one 15.
    const int64_t loopCount = int64_t(c) - pc + 2, keptCount = int64_t(n - c) + pc;
    if (pc < 1 || c > n || loopCount > ChainContour::kCapacity || keptCount > ChainContour::kCapacity) return false;
    const TracePoint d = probe_.end();
    std::vector<uint8_t>& loop = contour_.splitBuffer();
    int at = 0;
    loop[at++] = opposite(bulgeOut_);
    contour_.copyCodes(pc - 1, c, loop.data() + at);
    at += c - (pc - 1);
    std::vector<uint8_t>& out = contour_.scratch();
    int kept = 0;
    contour_.copyCodes(c, n, out.data());
    kept = n - c;
    probe_.copyCodes(0, pc, out.data() + kept);
    kept += pc;
    contour_.commitScratch(d, kept);
    contour_.setSplit(d, at);
    contour_.chooseOuterLoop();
    return true;
}

bool RegionTracer::traceContourPass() {
    while (growStep() != 0) {
    }
    // The seed ring has 8 codes and minLength_ is at least 12, so a ring that could not grow is
    // left out.
    if (contour_.count() > minLength_) {
        auto record = std::make_unique<ContourRecord>();
        record->codes = contour_.orderedCodes();
        record->start = contour_.start();
        record->colour = meanColour();
        stored_.push_back(std::move(record));
    }
    if (!pending_) return false;
    std::unique_ptr<ContourRecord> top = std::move(pending_);
    pending_ = std::move(top->next);
    // Resumes the loop cut off last; claims and samples carry over from the passes before.
    contour_.assign(top->start, top->codes.data(), static_cast<int>(top->codes.size()));
    return true;
}

ExportOutLineTree* RegionTracer::buildOutlineTree() const {
    if (stored_.empty()) return nullptr;
    ExportOutLineTree* root = stored_.front()->toOutline(width_);
    // The loop stored first is the root and the later ones become its children.
    for (size_t i = 1; i < stored_.size(); ++i) root->prependChild(stored_[i]->toOutline(width_));
    return root;
}

ExportOutLineTree* RegionTracer::traceFrom(int x, int y, bool allContours) {
    stored_.clear();
    if (!valid_ || !inside({x, y})) return nullptr;
    seedRing(x, y);
    if (allContours) {
        while (traceContourPass()) {
        }
    } else {
        traceContourPass();
    }
    return buildOutlineTree();
}
