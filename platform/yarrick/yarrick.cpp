/*
 * Moves stitches, stores their rare values and keeps the stitch list with its lookups. Moves end
 * in setPoint(), which rounds and clamps to 16 bits and reports it. Rare values sit once in a
 * shared table, and a stitch carries just the number of its entry, so a setter copies the entry,
 * changes the copy and interns that. A design's stitches lie in one vector that others may hold
 * too: list changes either go through own() or build a new vector, and nodes are addresses into
 * it. Inserts and removals are logged under a rising change count, from which followIndex()
 * carries an old index forward.
 */
#include "core/platform.h"
#include "yarrick/PStcDesign.h"
#include "yarrick/StopInfo.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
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
    // Tested first because NaN fails both range comparisons below and would reach the cast, which
    // is undefined for it.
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
    // One flag for both axes: the answer is 1 if either was clamped, and the other axis still gets
    // its proper value.
    int clamped = 0;
    x = clampStitchCoordinate(px, clamped);
    y = clampStitchCoordinate(py, clamped);
    return clamped;
}

// Summed as double so that the clamp sees the true result: 32000 + 32000 arrives as 64000 and
// becomes 32767, with no 16-bit wrap.
int PStitch::translate(short dx, short dy) { return setPoint(double(x) + dx, double(y) + dy); }

// A quarter turn takes an offset (dx, dy) from the centre to (-dy, dx). For (32000, -32000) about
// (-32000, 0) the offset (64000, -32000) turns into (32000, 64000), giving (0, 64000), which is
// stored as (0, 32767) and answered with 1.
int PStitch::rotate(double degrees, const PCoord<short>& centre) {
    DPoint p = DPoint(x, y).rotate(degrees * std::numbers::pi / 180.0, DPoint(centre.x, centre.y));
    return setPoint(p.x, p.y);
}

// A horizontal mirror changes x and keeps y: x = 10 about centre.x = 4 gives 2 * 4 - 10 = -2.
// Otherwise y is reflected about centre.y.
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
    // The whole field is cleared, not just ended, because entries are compared byte by byte:
    // leftovers of a longer comment would make equal comments differ. The last byte is never
    // copied into, so it stays zero and a text of 100 characters keeps 63. Null gives an empty
    // comment.
    std::memset(comment, 0, sizeof comment);
    if (text) std::strncpy(comment, text, sizeof comment - 1);
}

bool PStitchExtras::operator==(const PStitchExtras& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }

bool PStitchExtras::isEmpty() const { return *this == PStitchExtras(); }

const PStitchExtras PStitchExtrasTable::none_{};

// The mutex guards both the map and the count. The key is the raw bytes of the values, so the
// map's idea of equality matches operator==.
struct PStitchExtrasTable::Index {
    std::mutex m;
    std::unordered_map<std::string, uint16_t> byValue;
    int count = 0;  // entries 1..count are in use
};

PStitchExtrasTable::PStitchExtrasTable() : index_(std::make_unique<Index>()) {
    for (auto& c : chunks_) c.store(nullptr, std::memory_order_relaxed);
}

PStitchExtrasTable::~PStitchExtrasTable() {
    // Chunks are made on demand; the slots of those not yet made are null, which delete[] ignores.
    for (auto& c : chunks_) delete[] c.load(std::memory_order_relaxed);
}

int PStitchExtrasTable::intern(const PStitchExtras& values) {
    // Number 0 stands for no rare values and takes no entry, so plain stitches cost the table
    // nothing.
    if (values.isEmpty()) return 0;
    std::string key(reinterpret_cast<const char*>(&values), sizeof values);
    std::lock_guard<std::mutex> lock(index_->m);
    if (auto it = index_->byValue.find(key); it != index_->byValue.end()) return it->second;
    // Checked after the lookup, so a full table still finds values it already holds and refuses
    // just new ones. The capacity is 65535, the highest number a stitch's 16-bit field can carry.
    if (index_->count >= kCapacity) return -1;
    const int id = index_->count + 1;
    // The high bits of the number pick the chunk, the low bits the place in it, which needs kChunk
    // to be 1 << kChunkBits. A chunk stays where it was allocated, so references to older entries
    // survive growth. Numbers start at 1, leaving the first place unused.
    std::atomic<PStitchExtras*>& slot = chunks_[id >> kChunkBits];
    // Relaxed is enough here because writers hold the mutex.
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

// One table serves the stitches of all designs, so a stitch can be copied from list to list with
// its number alone.
PStitchExtrasTable& stitchExtrasTable() { return platform::processState<PStitchExtrasTable>(); }

int PStitch::setExtras(const PStitchExtras& values) {
    const int id = stitchExtrasTable().intern(values);
    // When the table is full the stitch keeps the rare values it had, and the caller learns of it
    // by the 1.
    if (id < 0) return 1;
    extras = static_cast<uint16_t>(id);
    return 0;
}

namespace {
// The stitch's rare values with one changed.
template <class Change>
int changeExtras(PStitch& s, Change change) {
    // Works on a copy, since other stitches may share the entry; writing to it directly would
    // change them all and leave the map's key stale.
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
    // The cast keeps the low 16 bits and does not clamp: 40000 would be stored as -25536. The same
    // holds for the other 16-bit setters below, so callers pass values in range.
    return changeExtras(*this, [h](PStitchExtras& e) { e.needleHeight = static_cast<int16_t>(h); });
}

int PStitch::setLooperNumber(int n) {
    return changeExtras(*this, [n](PStitchExtras& e) { e.looperNumber = static_cast<int16_t>(n); });
}

int PStitch::setNippleStroke(int v) {
    return changeExtras(*this, [v](PStitchExtras& e) { e.nippleStroke = static_cast<int16_t>(v); });
}

int PStitch::setSequin(int shape, int xRadius, int yRadius, int holeRadius) {
    // The four values change in one step, so one entry is interned. Set singly, each intermediate
    // mix would take up a number for good.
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

int PStitch::setSequinIsProportionalResize(int on) {
    return changeExtras(*this, [on](PStitchExtras& e) { e.sequinIsProportionalResize = static_cast<uint16_t>(on); });
}

int PStitch::setSequinAngle(int degrees) {
    return changeExtras(*this, [degrees](PStitchExtras& e) { e.sequinAngle = static_cast<uint16_t>(degrees); });
}

PStitchImage::PStitchImage(const PStitch& s)
    : x(s.x), y(s.y), flags(s.flags), color(s.color), displayColor(s.displayColor), variant(s.variant) {
    // The values are written out in full because the number in the stitch means nothing without
    // the table.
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
    sequinIsProportionalResize = e.sequinIsProportionalResize != 0 ? 1 : 0;
    sequinAngle = e.sequinAngle;
}

int PStitchImage::makeStitch(PStitch& out) const {
    // The display colour and marks of the image are left behind on purpose: they belong to the
    // design it was copied from. Answers 1 when the table is full, and out has been overwritten by
    // then.
    out = PStitch(x, y, flags, color);
    out.variant = variant;
    // Starts empty, so the bytes after the copied comment stay zero. They end a comment that fills
    // the image's 63 bytes, and they let equal values share an entry.
    PStitchExtras e;
    e.data = data;
    e.needleHeight = needleHeight;
    e.looperNumber = looperNumber;
    e.nippleStroke = nippleStroke;
    e.sequinShape = sequinShape;
    e.sequinXRadius = sequinXRadius;
    e.sequinYRadius = sequinYRadius;
    e.sequinHoleRadius = sequinHoleRadius;
    e.sequinNeedle = sequinNeedle;
    // Any nonzero value becomes 1, so an image holding 7 shares its entry with one holding 1.
    e.sequinIsProportionalResize = sequinIsProportionalResize != 0 ? 1 : 0;
    e.sequinAngle = sequinAngle;
    // The image is anyone's bytes: its comment ends at its field's end.
    std::memcpy(e.comment, comment, strnlen(comment, sizeof comment));
    return out.setExtras(e);
}

// ---- the stitch list ----
PStcDesign::PStcDesign(const PStcDesign& o)
    : list_(std::make_shared<std::vector<PStitch>>(o.list())), palette_(o.palette_) {}

PStcDesign& PStcDesign::operator=(const PStcDesign& o) {
    if (this == &o) return *this;
    // The list keeps its own rising count instead of taking the other's; indices noted before the
    // assignment are no longer followed.
    remade();
    palette_ = o.palette_;
    // A copy is the list's own, never shared with the list it came from.
    list_ = std::make_shared<std::vector<PStitch>>(o.list());
    return *this;
}

PStcDesign::~PStcDesign() = default;

// Call this before changing stitches in place, and after checking arguments, so that a refused
// call copies nothing. Node pointers taken earlier may point into the other holder's vector
// afterwards.
std::vector<PStitch>& PStcDesign::own() {
    if (list_.use_count() > 1) {
        // The other holder keeps what it had; every node moves, which the
        // change count tells, but every stitch keeps its index.
        ++changes_;
        list_ = std::make_shared<std::vector<PStitch>>(*list_);
    }
    return *list_;
}

PStcNode* PStcDesign::getNext(const PStcNode* node) const {
    // The list is circular: the last node leads to the first, and a single node to itself. A node
    // that find() does not know gives null.
    const int i = find(node);
    if (i < 0) return nullptr;
    return at(static_cast<size_t>(i) + 1 == list().size() ? 0 : static_cast<size_t>(i) + 1);
}

PStcNode* PStcDesign::getPrev(const PStcNode* node) const {
    const int i = find(node);
    if (i < 0) return nullptr;
    return at(i == 0 ? list().size() - 1 : static_cast<size_t>(i) - 1);
}

PStcNode* PStcDesign::getPrevHardNode(const PStcNode* node) const {
    // An unknown node gives -1, so the loop starts at -2 and ends at once with null. Unlike
    // getPrev(), the search does not wrap.
    for (int i = find(node) - 1; i >= 0; --i)
        if (list()[static_cast<size_t>(i)].isHard()) return at(static_cast<size_t>(i));
    return nullptr;
}

PStcNode* PStcDesign::getNextHardNode(const PStcNode* node) const {
    const int from = find(node);
    // Needed here, unlike in the backward search: -1 + 1 would start the search at the front of
    // the list.
    if (from < 0) return nullptr;
    for (size_t i = static_cast<size_t>(from) + 1; i < list().size(); ++i)
        if (list()[i].isHard()) return at(i);
    return nullptr;
}

PStcNode* PStcDesign::add(const PStitch& s) {
    std::vector<PStitch>& l = own();
    // An append logs no shift because it moves no existing index. The node returned is an address
    // in the vector, so later growth can invalidate it.
    ++changes_;
    l.push_back(s);
    return &l.back();
}

PStcNode* PStcDesign::insert(const PStitch& s, int index) {
    if (index < 0 || index > getStcNumber()) return nullptr;
    std::vector<PStitch>& l = own();
    ++changes_;
    // Logged under the count just raised: an index noted earlier is shifted by it, one noted from
    // now on is not. An index equal to the size is allowed and appends.
    shifts_.push_back({changes_, index, 1});
    return &*l.insert(l.begin() + index, s);
}

int PStcDesign::remove(int index) {
    if (index < 0 || index >= getStcNumber()) return 1;
    std::vector<PStitch>& l = own();
    ++changes_;
    shifts_.push_back({changes_, index, -1});
    l.erase(l.begin() + index);
    return 0;
}

int PStcDesign::removeAll(std::span<const int> indices) {
    const int count = getStcNumber();
    // Indices must be in range and strictly ascending, so duplicates fail too. All are checked
    // before own(), and a refusal changes nothing.
    for (size_t k = 0; k < indices.size(); ++k)
        if (indices[k] < 0 || indices[k] >= count || (k > 0 && indices[k] <= indices[k - 1])) return 0;
    if (indices.empty()) return 0;
    std::vector<PStitch>& l = own();
    // Kept stitches slide down over the gaps in one pass. Removing {1, 3} from five: 2 moves to
    // place 1, 4 moves to place 2, and the list is cut to 3.
    size_t to = static_cast<size_t>(indices.front()), next = 0;
    for (size_t from = to; from < l.size(); ++from) {
        if (next < indices.size() && static_cast<size_t>(indices[next]) == from) {
            ++next;
            continue;
        }
        l[to++] = l[from];
    }
    l.resize(to);
    // Told to those who follow places as the single removals, highest first.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) shifts_.push_back({++changes_, *it, -1});
    return static_cast<int>(indices.size());
}

int PStcDesign::insertAll(std::span<const std::pair<int, PStitch>> stitches) {
    // The indices are places in the finished list, not the old one, hence the range check against
    // total. Strictly ascending places below total also ensure that each new stitch is placed and
    // old[from] never runs past its end.
    const size_t total = list().size() + stitches.size();
    for (size_t k = 0; k < stitches.size(); ++k)
        if (stitches[k].first < 0 || static_cast<size_t>(stitches[k].first) >= total ||
            (k > 0 && stitches[k].first <= stitches[k - 1].first))
            return 0;
    if (stitches.empty()) return 0;
    // Made anew whether or not another holds the stitches: each moves once.
    auto made = std::make_shared<std::vector<PStitch>>();
    made->reserve(total);
    const std::vector<PStitch>& old = list();
    size_t from = 0, next = 0;
    // Inserting X at 1 and Y at 3 into a, b, c gives a, X, b, Y, c: wherever no new stitch is due,
    // the next old one follows.
    for (size_t at = 0; at < total; ++at) {
        if (next < stitches.size() && static_cast<size_t>(stitches[next].first) == at)
            made->push_back(stitches[next++].second);
        else
            made->push_back(old[from++]);
    }
    list_ = std::move(made);
    // Lowest first, as each place already counts the insertions before it.
    for (const auto& [index, stitch] : stitches) shifts_.push_back({++changes_, index, 1});
    return static_cast<int>(stitches.size());
}

int PStcDesign::remove(PStcNode* node) {
    const int i = find(node);
    return i < 0 ? 1 : remove(i);
}

void PStcDesign::remade() {
    // Sets the floor below which followIndex() refuses a count. The logged shifts all lie below
    // it, so they can go.
    remade_ = ++changes_;
    shifts_.clear();
}

// Replays the shifts logged after since. Index 3, followed over a removal at 2, becomes 2; an
// insert at 0 then makes it 3 again. Answers -1 if the stitch itself was removed, the list was
// remade, or the index lies outside the list.
int PStcDesign::followIndex(int index, unsigned long since) const {
    if (since < remade_ || index < 0) return -1;
    // The log is in ascending order of change, which this binary search relies on; a shift made at
    // exactly since is already in the caller's index.
    auto it = std::upper_bound(shifts_.begin(), shifts_.end(), since,
                               [](unsigned long c, const Shift& s) { return c < s.change; });
    for (; it != shifts_.end(); ++it) {
        // An insert at the index itself pushes the stitch up, so equality counts here, whereas for
        // a removal it means the stitch is gone.
        if (it->delta > 0 && it->index <= index) ++index;
        if (it->delta < 0) {
            if (it->index == index) return -1;
            if (it->index < index) --index;
        }
    }
    return index < getStcNumber() ? index : -1;
}

void PStcDesign::clear() {
    remade();
    // The memory goes too: an emptied large design keeps none of it.
    list_ = std::make_shared<std::vector<PStitch>>();
}

PStcNode* PStcDesign::getStitchNode(int index) const {
    if (index < 0 || index >= getStcNumber()) return nullptr;
    return at(static_cast<size_t>(index));
}

PStcNode* PStcDesign::getStitchNodeForChange(int index) {
    if (index < 0 || index >= getStcNumber()) return nullptr;
    // Goes through own() so that writing to the node cannot reach another holder of the stitches.
    return &own()[static_cast<size_t>(index)];
}

int PStcDesign::find(const PStcNode* node) const {
    // Compared as addresses, not by pointer arithmetic: a node of another
    // list lies outside this one's array.
    const auto here = reinterpret_cast<std::uintptr_t>(node);
    const auto first = reinterpret_cast<std::uintptr_t>(list().data());
    if (!node || list().empty() || here < first) return -1;
    const std::uintptr_t offset = here - first;
    // The address must fall exactly on a stitch within the list. It identifies a place, not a
    // stitch: after an insert or removal an old pointer may find a neighbour.
    if (offset % sizeof(PStitch) != 0 || offset / sizeof(PStitch) >= list().size()) return -1;
    return static_cast<int>(offset / sizeof(PStitch));
}

void PStcDesign::reserve(int count) {
    // A count no larger than the list does nothing, and so does not force a copy of shared
    // stitches.
    if (count > getStcNumber()) own().reserve(static_cast<size_t>(count));
}

void PStcDesign::setStitches(std::span<const PStitch> stitches) {
    remade();
    // Exactly as many as given: a list made anew holds no spare room.
    list_ = std::make_shared<std::vector<PStitch>>(stitches.begin(), stitches.end());
}

void PStcDesign::setStitches(std::vector<PStitch>&& stitches) {
    remade();
    list_ = std::make_shared<std::vector<PStitch>>(std::move(stitches));
}

void PStcDesign::shareStitches(const SharedStitches& stitches) {
    remade();
    // Changed only through own(), which copies while another holds them;
    // every block is made as a changeable list.
    if (stitches.isWholeBlock())
        list_ = std::const_pointer_cast<std::vector<PStitch>>(stitches.block());
    else
        list_ = std::make_shared<std::vector<PStitch>>(stitches.stitches().copy());
}

SharedStitches PStcDesign::shareRun(int first, int count) const {
    // Negative values give an empty run; cast to size_t they would turn into huge ones.
    if (first < 0 || count < 0) return SharedStitches(SharedStitches::Block(list_), 0, 0);
    return SharedStitches(list_, static_cast<size_t>(first), static_cast<size_t>(count));
}

int PStcDesign::getExtent(PCoord<short>& min, PCoord<short>& max) const {
    // An empty list answers 0 and leaves min and max as they were. Otherwise every stitch counts,
    // needle-up ones included.
    if (list().empty()) return 0;
    min = max = list().front().getPoint();
    for (const PStitch& s : list()) {
        if (s.x < min.x) min.x = s.x;
        if (s.y < min.y) min.y = s.y;
        if (s.x > max.x) max.x = s.x;
        if (s.y > max.y) max.y = s.y;
    }
    return 1;
}

int PStcDesign::getNumColorChanges() const {
    return static_cast<int>(
        std::count_if(list().begin(), list().end(), [](const PStitch& s) { return s.isColorChange(); }));
}

// Compares the whole command value, not single bits. Both PSF_Stop and PSF_TwoStop map to SK_Stop.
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
    const std::span<const PStitch> all = design.stitches();
    const int count_ = static_cast<int>(all.size());
    // Colours count from 0 and needles from 1; an empty design starts on needle 1.
    int needle = all.empty() ? 1 : all.front().getColor() + 1;
    int stitches = 0;
    double length = 0;
    const PStitch* last = nullptr;  // the last needle-down stitch
    for (int i = 0; i < count_; ++i) {
        const PStitch& s = all[static_cast<size_t>(i)];
        if (const int kind = stopKindOfFlag(s.getFlags())) {
            // A colour change leaves the machine on the thread that follows it.
            if (kind == SK_ColorChange)
                needle = (i + 1 < count_ ? all[static_cast<size_t>(i) + 1].getColor() : s.getColor()) + 1;
            // A chenille mode starts on the needle of its own stitch.
            if (kind == SK_Chain || kind == SK_Moss) needle = s.getColor() + 1;
            // The record closes the block before this stitch; the command stitch itself is not
            // counted.
            stops.push_back(StopInfo{kind, needle, stitches, static_cast<int32_t>(std::lround(length))});
            stitches = 0;
            length = 0;
            last = nullptr;
            continue;
        }
        if (s.isNeedleUp()) {
            // Forgetting the last stitch keeps the travel over a jump or trim out of the thread
            // length.
            last = nullptr;
            continue;
        }
        ++stitches;
        // Divided by 10 to get millimetres: needle-down stitches at x = 0, 30 and 80 add 3 and 5,
        // so 8 mm at an adjustment of 1. The sum is rounded once per block, not per stitch.
        if (last) length += s.distance(*last) / 10.0 * adjustment;
        last = &s;
    }
    // Added even for an empty design, so the table always has at least one record.
    stops.push_back(StopInfo{SK_End, needle, stitches, static_cast<int32_t>(std::lround(length))});
    return static_cast<int>(stops.size());
}

int getRealStitchesStopTable(const PStcDesign& design, StopTable& stops, double adjustment) {
    (void)design;
    (void)stops;
    (void)adjustment;
    return -1;
}

PStcNode* PStcDesign::hit(const DPoint& point, double tolerance) const {
    PStcNode* best = nullptr;
    double bestD = tolerance;
    for (size_t i = 0; i < list().size(); ++i) {
        const PStitch& s = list()[i];
        double d = point.distance(DPoint(s.x, s.y));
        // The tolerance itself still counts as a hit. Once there is a candidate only a strictly
        // nearer stitch replaces it, so of equally near ones the lowest index wins.
        if (d <= bestD && (!best || d < bestD)) {
            best = at(i);
            bestD = d;
        }
    }
    return best;
}
