#include "core/platform.h"
#include "yarrick/PStcDesign.h"
#include "yarrick/StopInfo.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <numbers>
#include <string>
#include <unordered_map>

int16_t clampStitchCoordinate(double v, int& clamped) {
    constexpr double lo = std::numeric_limits<int16_t>::min();
    constexpr double hi = std::numeric_limits<int16_t>::max();
    if (std::isnan(v)) {
        clamped = 1;
        return 0;
    }
    double r = std::round(v);
    if (r < lo) {
        clamped = 1;
        return static_cast<int16_t>(lo);
    }
    if (r > hi) {
        clamped = 1;
        return static_cast<int16_t>(hi);
    }
    return static_cast<int16_t>(r);
}

// ---- stitches ----
int PStitch::setPoint(double px, double py) {
    int clamped = 0;
    x = clampStitchCoordinate(px, clamped);
    y = clampStitchCoordinate(py, clamped);
    return clamped;
}

int PStitch::translate(short dx, short dy) { return setPoint(double(x) + dx, double(y) + dy); }

int PStitch::rotate(double degrees, const PCoord<short>& centre) {
    DPoint p = DPoint(x, y).rotate(degrees * std::numbers::pi / 180.0, DPoint(centre.x, centre.y));
    return setPoint(p.x, p.y);
}

int PStitch::mirror(int horizontal, const PCoord<short>& centre) {
    if (horizontal) return setPoint(2.0 * centre.x - x, y);
    return setPoint(x, 2.0 * centre.y - y);
}

int PStitch::transform(const P2DTrans& t) {
    DPoint p = t.apply(DPoint(x, y));
    return setPoint(p.x, p.y);
}

// ---- the rare values of stitches ----
void PStitchExtras::setComment(const char* text) {
    std::memset(comment, 0, sizeof comment);
    if (text) std::strncpy(comment, text, sizeof comment - 1);
}

bool PStitchExtras::operator==(const PStitchExtras& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }

bool PStitchExtras::isEmpty() const { return *this == PStitchExtras(); }

const PStitchExtras PStitchExtrasTable::none_{};

struct PStitchExtrasTable::Index {
    std::mutex m;
    std::unordered_map<std::string, uint16_t> byValue;
    int count = 0;  // entries 1..count are in use
};

PStitchExtrasTable::PStitchExtrasTable() : index_(std::make_unique<Index>()) {
    for (auto& c : chunks_) c.store(nullptr, std::memory_order_relaxed);
}

PStitchExtrasTable::~PStitchExtrasTable() {
    for (auto& c : chunks_) delete[] c.load(std::memory_order_relaxed);
}

int PStitchExtrasTable::intern(const PStitchExtras& values) {
    if (values.isEmpty()) return 0;
    std::string key(reinterpret_cast<const char*>(&values), sizeof values);
    std::lock_guard<std::mutex> lock(index_->m);
    if (auto it = index_->byValue.find(key); it != index_->byValue.end()) return it->second;
    if (index_->count >= kCapacity) return -1;
    const int id = index_->count + 1;
    std::atomic<PStitchExtras*>& slot = chunks_[id >> kChunkBits];
    PStitchExtras* chunk = slot.load(std::memory_order_relaxed);
    if (!chunk) chunk = new PStitchExtras[kChunk];
    chunk[id & (kChunk - 1)] = values;
    // The entry is whole before its chunk is published, and its number is
    // handed out only after that.
    slot.store(chunk, std::memory_order_release);
    index_->byValue.emplace(std::move(key), static_cast<uint16_t>(id));
    index_->count = id;
    return id;
}

int PStitchExtrasTable::size() const {
    std::lock_guard<std::mutex> lock(index_->m);
    return index_->count;
}

PStitchExtrasTable& stitchExtrasTable() { return platform::processState<PStitchExtrasTable>(); }

int PStitch::setExtras(const PStitchExtras& values) {
    const int id = stitchExtrasTable().intern(values);
    if (id < 0) return 1;
    extras = static_cast<uint16_t>(id);
    return 0;
}

namespace {
// The stitch's rare values with one changed.
template <class Change>
int changeExtras(PStitch& s, Change change) {
    PStitchExtras e = s.getExtras();
    change(e);
    return s.setExtras(e);
}
}  // namespace

int PStitch::setData(int d) {
    return changeExtras(*this, [d](PStitchExtras& e) { e.data = d; });
}

int PStitch::setComment(const char* text) {
    return changeExtras(*this, [text](PStitchExtras& e) { e.setComment(text); });
}

int PStitch::setNeedleHeight(int h) {
    return changeExtras(*this, [h](PStitchExtras& e) { e.needleHeight = static_cast<int16_t>(h); });
}

int PStitch::setLooperNumber(int n) {
    return changeExtras(*this, [n](PStitchExtras& e) { e.looperNumber = static_cast<int16_t>(n); });
}

int PStitch::setNippleStroke(int v) {
    return changeExtras(*this, [v](PStitchExtras& e) { e.nippleStroke = static_cast<int16_t>(v); });
}

int PStitch::setSequin(int shape, int xRadius, int yRadius, int holeRadius) {
    return changeExtras(*this, [=](PStitchExtras& e) {
        e.sequinShape = static_cast<uint16_t>(shape);
        e.sequinXRadius = static_cast<uint16_t>(xRadius);
        e.sequinYRadius = static_cast<uint16_t>(yRadius);
        e.sequinHoleRadius = static_cast<uint16_t>(holeRadius);
    });
}

int PStitch::setSequinNeedle(int needle) {
    return changeExtras(*this, [needle](PStitchExtras& e) { e.sequinNeedle = static_cast<uint16_t>(needle); });
}

PStitchImage::PStitchImage(const PStitch& s)
    : x(s.x), y(s.y), flags(s.flags), color(s.color), displayColor(s.displayColor), variant(s.variant) {
    const PStitchExtras& e = s.getExtras();
    data = e.data;
    needleHeight = e.needleHeight;
    looperNumber = e.looperNumber;
    nippleStroke = e.nippleStroke;
    sequinShape = e.sequinShape;
    sequinXRadius = e.sequinXRadius;
    sequinYRadius = e.sequinYRadius;
    sequinHoleRadius = e.sequinHoleRadius;
    sequinNeedle = e.sequinNeedle;
    marks = s.marks;
    std::memcpy(comment, e.comment, sizeof comment);
}

// ---- the stitch list ----
PStcDesign::PStcDesign(const PStcDesign& o) { *this = o; }

PStcDesign& PStcDesign::operator=(const PStcDesign& o) {
    if (this == &o) return *this;
    clear();
    palette_ = o.palette_;
    if (PStcNode* n = o.head_) do {
            add(n->stitch_);
            n = n->next_;
        } while (n != o.head_);
    return *this;
}

PStcDesign::~PStcDesign() { clear(); }

void PStcDesign::link(PStcNode* n, PStcNode* before) {
    ++changes_;
    if (!head_) {
        n->prev_ = n->next_ = n;
        head_ = n;
    } else {
        n->next_ = before;
        n->prev_ = before->prev_;
        before->prev_->next_ = n;
        before->prev_ = n;
    }
    ++count_;
}

void PStcDesign::unlink(PStcNode* n) {
    ++changes_;
    if (count_ == 1) {
        head_ = nullptr;
    } else {
        n->prev_->next_ = n->next_;
        n->next_->prev_ = n->prev_;
        if (n == head_) head_ = n->next_;
    }
    --count_;
    freeNode(n);
}

void PStcDesign::dropIndexFrom(int i) {
    if (static_cast<size_t>(i) < index_.size()) index_.resize(static_cast<size_t>(i));
}

void PStcDesign::completeIndex() const {
    PStcNode* n = index_.empty() ? head_ : index_.back()->next_;
    index_.reserve(static_cast<size_t>(count_));
    for (int i = static_cast<int>(index_.size()); i < count_; ++i, n = n->next_) {
        n->index_ = i;
        index_.push_back(n);
    }
}

PStcNode* PStcDesign::add(const PStitch& s) {
    bool whole = index_.size() == static_cast<size_t>(count_);
    PStcNode* n = makeNode(s);
    link(n, head_);
    if (whole) {
        n->index_ = count_ - 1;
        index_.push_back(n);
    }
    return n;
}

PStcNode* PStcDesign::insert(const PStitch& s, int index) {
    if (index < 0 || index > count_) return nullptr;
    if (index == count_) return add(s);
    PStcNode* before = getStitchNode(index);
    dropIndexFrom(index);
    PStcNode* n = makeNode(s);
    link(n, before);
    if (index == 0) head_ = n;
    return n;
}

int PStcDesign::remove(int index) {
    PStcNode* n = getStitchNode(index);
    if (!n) return 1;
    dropIndexFrom(index);
    unlink(n);
    return 0;
}

int PStcDesign::remove(PStcNode* node) {
    int i = find(node);
    return i < 0 ? 1 : remove(i);
}

void PStcDesign::clear() {
    index_.clear();
    while (count_ > 0) unlink(head_);
    chunks_.clear();
    chunkUsed_ = 0;
    freeNodes_ = nullptr;
}

PStcNode* PStcDesign::makeNode(const PStitch& s) {
    void* at = nullptr;
    if (freeNodes_) {
        at = freeNodes_;
        freeNodes_ = freeNodes_->next_;
    } else {
        if (chunks_.empty() || chunkUsed_ == kNodesPerChunk) {
            chunks_.push_back(std::make_unique_for_overwrite<NodeChunk>());
            chunkUsed_ = 0;
        }
        at = chunks_.back()->bytes + chunkUsed_++ * sizeof(PStcNode);
    }
    return new (at) PStcNode(s);
}

void PStcDesign::freeNode(PStcNode* n) {
    static_assert(std::is_trivially_destructible_v<PStcNode>, "a node is given back without running anything");
    // Out of the list, no place in it: find answers -1 for it.
    n->index_ = -1;
    n->next_ = freeNodes_;
    freeNodes_ = n;
}

PStcNode* PStcDesign::getStitchNode(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    if (static_cast<size_t>(index) >= index_.size()) completeIndex();
    return index_[static_cast<size_t>(index)];
}

int PStcDesign::find(const PStcNode* node) const {
    if (!node) return -1;
    // A node's own index is right while the cache still holds it there; a
    // node of another list (or one taken out) is not where its index says.
    auto held = [this, node] {
        const size_t i = static_cast<size_t>(node->index_);
        return node->index_ >= 0 && i < index_.size() && index_[i] == node;
    };
    if (held()) return node->index_;
    completeIndex();
    return held() ? node->index_ : -1;
}

void PStcDesign::reserve(int count) {
    if (count <= count_) return;
    index_.reserve(static_cast<size_t>(count));
    chunks_.reserve((static_cast<size_t>(count) + kNodesPerChunk - 1) / kNodesPerChunk);
}

std::vector<PStitch> PStcDesign::getStitches() const {
    std::vector<PStitch> out;
    out.reserve(static_cast<size_t>(count_));
    PStcNode* n = head_;
    for (int i = 0; i < count_; ++i, n = n->next_) out.push_back(n->stitch_);
    return out;
}

void PStcDesign::setStitches(std::span<const PStitch> stitches) {
    clear();
    for (const PStitch& s : stitches) add(s);
}

int PStcDesign::getExtent(PCoord<short>& min, PCoord<short>& max) const {
    if (!head_) return 0;
    min = max = head_->stitch_.getPoint();
    PStcNode* n = head_;
    for (int i = 0; i < count_; ++i, n = n->next_) {
        const PStitch& s = n->stitch_;
        if (s.x < min.x) min.x = s.x;
        if (s.y < min.y) min.y = s.y;
        if (s.x > max.x) max.x = s.x;
        if (s.y > max.y) max.y = s.y;
    }
    return 1;
}

int PStcDesign::getNumColorChanges() const {
    int k = 0;
    PStcNode* n = head_;
    for (int i = 0; i < count_; ++i, n = n->next_)
        if (n->stitch_.isColorChange()) ++k;
    return k;
}

int stopKindOfFlag(int flags) {
    switch (flags) {
    case PSF_ColorChange: return SK_ColorChange;
    case PSF_Stop:
    case PSF_TwoStop: return SK_Stop;
    case PSF_BorerOn: return SK_BorerOn;
    case PSF_BorerOff: return SK_BorerOff;
    case PSF_Slow: return SK_Slow;
    case PSF_Fast: return SK_Fast;
    case PSF_Moss: return SK_Moss;
    case PSF_Chain: return SK_Chain;
    case PSF_EndRewind: return SK_End;
    case PSF_SequinStart: return SK_SequinStart;
    case PSF_SequinEnd: return SK_SequinEnd;
    case PSF_DropSequin: return SK_DropSequin;
    case PSF_FrameOut: return SK_FrameOut;
    case PSF_ThreeStop: return SK_ThreeStop;
    default: return 0;
    }
}

int getStopTable(const PStcDesign& design, StopTable& stops, double adjustment) {
    stops.clear();
    const int count_ = design.getStcNumber();
    PStcNode* head_ = design.getFirst();
    int needle = head_ ? head_->getStitch().getColor() + 1 : 1;
    int stitches = 0;
    double length = 0;
    const PStitch* last = nullptr;  // the last needle-down stitch
    PStcNode* n = head_;
    for (int i = 0; i < count_; ++i, n = n->getNext()) {
        const PStitch& s = n->getStitch();
        if (const int kind = stopKindOfFlag(s.getFlags())) {
            // A colour change leaves the machine on the thread that follows it.
            if (kind == SK_ColorChange)
                needle = (i + 1 < count_ ? n->getNext()->getStitch().getColor() : s.getColor()) + 1;
            // A chenille mode starts on the needle of its own stitch.
            if (kind == SK_Chain || kind == SK_Moss) needle = s.getColor() + 1;
            stops.push_back(StopInfo{kind, needle, stitches, static_cast<int32_t>(std::lround(length))});
            stitches = 0;
            length = 0;
            last = nullptr;
            continue;
        }
        if (s.isNeedleUp()) {
            last = nullptr;
            continue;
        }
        ++stitches;
        if (last) length += s.distance(*last) / 10.0 * adjustment;
        last = &s;
    }
    stops.push_back(StopInfo{SK_End, needle, stitches, static_cast<int32_t>(std::lround(length))});
    return static_cast<int>(stops.size());
}

int getRealStitchesStopTable(const PStcDesign& design, StopTable& stops, double adjustment) {
    (void)design;
    (void)stops;
    (void)adjustment;
    return -1;
}

bool PStcDesign::operator==(const PStcDesign& o) const {
    if (count_ != o.count_) return false;
    PStcNode* a = head_;
    PStcNode* b = o.head_;
    for (int i = 0; i < count_; ++i, a = a->next_, b = b->next_)
        if (a->stitch_ != b->stitch_) return false;
    return true;
}

PStcNode* PStcDesign::hit(const DPoint& point, double tolerance) const {
    PStcNode* best = nullptr;
    double bestD = tolerance;
    PStcNode* n = head_;
    for (int i = 0; i < count_; ++i, n = n->next_) {
        double d = point.distance(DPoint(n->stitch_.x, n->stitch_.y));
        if (d <= bestD && (!best || d < bestD)) {
            best = n;
            bestD = d;
        }
    }
    return best;
}
