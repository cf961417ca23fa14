// One stitch of a design: a 12-byte record without pointers holding what
// every stitch uses (position, flags, colours, variant, marks), so that a
// million stitches are 12 MB that reads, copies, undo records and paints walk
// at memory speed. What few stitches carry (a comment, the tool's data, the
// sequin and multi-head chenille values) lives once per distinct value in a
// process-wide table that the stitch names by number: the rare values travel
// with the stitch through every copy, insert, delete, split, merge, paste,
// undo and redo, because they are part of its value, and a stitch without
// them costs nothing more. Coordinates are 16-bit stitch units; every
// operation that computes a new position clamps it into that range and says
// so rather than wrapping.
#pragma once
#include "besko/geometry.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

// What the machine does at a stitch. Codes above 9 are machine commands up
// to 49; the command dialog's codes and the stop kinds are separate enums.
enum PStitchFlag : uint8_t {
    PSF_Normal = 0,
    PSF_Jump = 1,
    PSF_ColorChange = 2,
    PSF_Trim = 3,
    PSF_Slow = 4,
    PSF_Fast = 5,
    PSF_Stop = 6,
    PSF_EndRewind = 7,
    PSF_BorerOn = 8,
    PSF_BorerOff = 9,
    PSF_Changeover = 10,
    PSF_Begin = 11,
    PSF_UpperTrim = 12,
    PSF_NeedleUp = 13,
    PSF_TrimJumps = 14,  // a trim the machine makes from a run of jumps
    PSF_Chain = 15,
    PSF_Moss = 16,
    PSF_SequinStart = 18,
    PSF_SequinEnd = 19,
    PSF_DropSequin = 20,
    PSF_FrameOut = 21,
    PSF_TwoStop = 22,
    PSF_ThreeStop = 23,
    PSF_LaserOn = 24,
    PSF_LaserOff = 25,
    PSF_FirstChenille = 40,
    PSF_LastChenille = 48,
    PSF_LastCommand = 49
};

// Marks a stitch carries besides its flag.
enum PStitchMark : uint16_t {
    PSM_HandEdited = 0x1,   // placed or moved by hand; survives regeneration of other segments
    PSM_Begin = 0x2,        // the first stitch of a segment
    PSM_Connection = 0x4,   // made between segments, not by a segment
    PSM_Placeholder = 0x8,  // made by running along the outline for a type without its own algorithm
    PSM_Preserved = 0x10,   // a jump or needle-up stitch kept where it is when the stitches around it move
};

// Clamps v into the 16-bit stitch range; sets clamped when it had to.
int16_t clampStitchCoordinate(double v, int& clamped);

// What few stitches carry. A table entry is never changed: a setter of a
// stitch finds or adds the entry of its new values.
struct PStitchExtras {
    int32_t data = 0;          // free for the tool that made the stitch
    int16_t needleHeight = 0;  // multi-head chenille machines
    int16_t looperNumber = 0;
    int16_t nippleStroke = 0;
    uint16_t sequinShape = 0;
    uint16_t sequinXRadius = 0;
    uint16_t sequinYRadius = 0;
    uint16_t sequinHoleRadius = 0;
    uint16_t sequinNeedle = 0;
    uint16_t sequinIsProportionalResize = 0;  // 1: the sequin resizes proportionally
    uint16_t sequinAngle = 0;                 // degrees, truncated
    char comment[64] = {};                    // zero-terminated, cut to 63 characters, zero after the end

    // Sets the comment, cut to 63 characters, with zeros after its end.
    void setComment(const char* text);
    bool isEmpty() const;
    bool operator==(const PStitchExtras& o) const;
};
static_assert(sizeof(PStitchExtras) == 88 && std::is_trivially_copyable_v<PStitchExtras>,
              "the extras are compared and hashed as their bytes");

// The table of distinct rare values: entry 0 is "none" and is never stored.
// Entries are added under a lock and never change or move, so that reading
// one takes no lock.
class PStitchExtrasTable {
public:
    // How many distinct sets of rare values a process can hold.
    static constexpr int kCapacity = 65535;

    PStitchExtrasTable();
    ~PStitchExtrasTable();
    PStitchExtrasTable(const PStitchExtrasTable&) = delete;
    PStitchExtrasTable& operator=(const PStitchExtrasTable&) = delete;

    // The number of the entry holding these values, added when new: 0 for
    // no values, -1 when the table is full and they are not in it.
    int intern(const PStitchExtras& values);
    // The values of an entry; an unknown number reads as none.
    const PStitchExtras& get(uint16_t id) const {
        if (id == 0) return none_;
        const PStitchExtras* chunk = chunks_[id >> kChunkBits].load(std::memory_order_acquire);
        return chunk ? chunk[id & (kChunk - 1)] : none_;
    }
    int size() const;
    // The table is a cache of immutable values: a test reset keeps it, so
    // that a stitch kept across tests still reads its own values.
    void resetState() {}

private:
    static constexpr int kChunkBits = 10, kChunk = 1 << kChunkBits;
    struct Index;
    static const PStitchExtras none_;
    std::atomic<PStitchExtras*> chunks_[(kCapacity + kChunk) / kChunk];
    std::unique_ptr<Index> index_;  // the lookup from values to number, under its lock
};

// The process's table of rare stitch values.
PStitchExtrasTable& stitchExtrasTable();

struct PStitch {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t flags = PSF_Normal;
    uint8_t color = 0;            // index of the thread in the design's palette
    uint8_t displayColor = 0xFF;  // the palette index shown (0xFF: the thread's own)
    uint8_t variant = 0;          // a second form of one command (drop sequin 2)
    uint16_t marks = 0;           // PStitchMark bits
    uint16_t extras = 0;          // the entry of stitchExtrasTable() with the rare values; 0 none

    PStitch() = default;
    PStitch(int16_t x_, int16_t y_, uint8_t flags_ = PSF_Normal, uint8_t color_ = 0)
        : x(x_), y(y_), flags(flags_), color(color_) {}

    int xval() const { return x; }
    int yval() const { return y; }
    PCoord<short> getPoint() const { return {x, y}; }
    // Each answers 0, or 1 when the result had to be clamped.
    int setPoint(double px, double py);
    int translate(short dx, short dy);
    int rotate(double degrees, const PCoord<short>& centre);
    // Mirrors across the vertical line through the centre (horizontal != 0)
    // or the horizontal one.
    int mirror(int horizontal, const PCoord<short>& centre);
    int transform(const P2DTrans& t);

    // Answers the flags it replaced.
    int setFlags(int f) {
        int old = flags;
        flags = static_cast<uint8_t>(f);
        return old;
    }
    int getFlags() const { return flags; }
    int getColor() const { return color; }
    void setColor(int c) { color = static_cast<uint8_t>(c); }
    // The palette index the stitch is shown in.
    int getDisplayColor() const { return displayColor == 0xFF ? color : displayColor; }
    int hasMark(int m) const { return (marks & m) != 0; }
    void setMark(int m, int on) { marks = static_cast<uint16_t>(on ? (marks | m) : (marks & ~m)); }

    // ---- the rare values ----
    // Every setter answers 0, or 1 when the process's table of distinct
    // rare values is full and the stitch was left as it was.
    const PStitchExtras& getExtras() const { return stitchExtrasTable().get(extras); }
    int setExtras(const PStitchExtras& values);
    int getData() const { return getExtras().data; }
    int setData(int d);
    const char* getComment() const { return getExtras().comment; }
    int setComment(const char* text);
    int getNeedleHeight() const { return getExtras().needleHeight; }
    int setNeedleHeight(int h);
    int getLooperNumber() const { return getExtras().looperNumber; }
    int setLooperNumber(int n);
    int getNippleStroke() const { return getExtras().nippleStroke; }
    int setNippleStroke(int s);
    int getSequinShape() const { return getExtras().sequinShape; }
    int getSequinXRadius() const { return getExtras().sequinXRadius; }
    int getSequinYRadius() const { return getExtras().sequinYRadius; }
    int getSequinHoleRadius() const { return getExtras().sequinHoleRadius; }
    int getSequinNeedle() const { return getExtras().sequinNeedle; }
    int getSequinIsProportionalResize() const { return getExtras().sequinIsProportionalResize; }
    int getSequinAngle() const { return getExtras().sequinAngle; }
    // Shape, x radius, y radius and hole radius together.
    int setSequin(int shape, int xRadius, int yRadius, int holeRadius);
    int setSequinNeedle(int needle);
    int setSequinIsProportionalResize(int on);
    // Degrees, kept as an unsigned 16-bit number.
    int setSequinAngle(int degrees);

    int isNormal() const { return flags == PSF_Normal; }
    int isJump() const { return flags == PSF_Jump; }
    int isColorChange() const { return flags == PSF_ColorChange; }
    int isTrim() const { return flags == PSF_Trim; }
    int isStop() const { return flags == PSF_Stop; }
    int isEndRewind() const { return flags == PSF_EndRewind; }
    int isChain() const { return flags == PSF_Chain; }
    int isMoss() const { return flags == PSF_Moss; }
    int isChenille() const { return flags >= PSF_FirstChenille && flags <= PSF_LastChenille; }
    int isBegin() const { return hasMark(PSM_Begin); }
    // The needle does not go through the fabric here.
    int isNeedleUp() const {
        return flags == PSF_Jump || flags == PSF_Trim || flags == PSF_ColorChange || flags == PSF_Stop;
    }
    // A jump or needle-up stitch kept in place: it counts as a hard stitch.
    int isPreserved() const { return hasMark(PSM_Preserved); }
    void preserve(int on) { setMark(PSM_Preserved, on); }
    // A stitch the needle goes through, or a preserved jump or needle-up
    // stitch: the stitches a move rebuilds the soft ones between.
    int isHard() const { return !(isJump() || isNeedleUp()) || isPreserved() ? 1 : 0; }
    double distance(const PStitch& o) const { return std::hypot(double(x) - o.x, double(y) - o.y); }

    // A stitch where a stitch list holds it is that list's node of it.
    PStitch& getStitch() { return *this; }
    const PStitch& getStitch() const { return *this; }

    // Position, flags, colour and marks: what makes two stitches the same
    // stitch of a design (the comment and machine extras included).
    bool operator==(const PStitch& o) const {
        return x == o.x && y == o.y && flags == o.flags && color == o.color &&
               getDisplayColor() == o.getDisplayColor() && variant == o.variant && marks == o.marks &&
               extras == o.extras;
    }
    bool operator!=(const PStitch& o) const { return !(*this == o); }
};

static_assert(sizeof(PStitch) <= 12, "a stitch is at most 12 bytes: the rare values live in the extras table");
static_assert(std::is_trivially_copyable_v<PStitch> && std::is_standard_layout_v<PStitch>,
              "stitch lists are copied as memory");

// A stitch in its place in a stitch list (PStcDesign): the list answers
// the nodes before and after it.
using PStcNode = PStitch;

// A run of stitches read where they lie: the stitches of a segment, say.
// Compares with any other run or list of stitches, and makes a list of its
// own only where a caller asks for one.
class StitchRun : public std::span<const PStitch> {
public:
    StitchRun() = default;
    StitchRun(std::span<const PStitch> s) : std::span<const PStitch>(s) {}  // NOLINT: a span is a run
    // A copy, for a caller that keeps or changes the stitches.
    std::vector<PStitch> copy() const { return {begin(), end()}; }
    explicit operator std::vector<PStitch>() const { return copy(); }  // NOLINT: a run copies into a list
    friend bool operator==(StitchRun a, StitchRun b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(StitchRun a, const std::vector<PStitch>& b) { return a == StitchRun(b); }
};

// A run of the stitches of one block that several holders may share: a
// segment holds its run of the design's stitch list, and records kept to
// put stitches back hold what they keep. A block is never changed while more
// than one holds it; whoever changes a shared run changes a copy.
class SharedStitches {
public:
    using Block = std::shared_ptr<const std::vector<PStitch>>;

    SharedStitches() = default;
    SharedStitches(std::nullptr_t) {}  // NOLINT: none
    // The whole block, however long it grows while its only holder changes
    // it.
    SharedStitches(Block block)  // NOLINT: a block is its whole run
        : block_(std::move(block)) {}
    SharedStitches(std::shared_ptr<std::vector<PStitch>> block)  // NOLINT: a block is its whole run
        : SharedStitches(Block(std::move(block))) {}
    // count stitches of the block from first; cut to the block.
    SharedStitches(Block block, size_t first, size_t count) : block_(std::move(block)) {
        const size_t size = block_ ? block_->size() : 0;
        first_ = std::min(first, size);
        count_ = std::min(count, size - first_);
    }

    explicit operator bool() const { return block_ != nullptr; }
    StitchRun stitches() const {
        return block_ ? StitchRun(std::span<const PStitch>(block_->data() + first_, size())) : StitchRun();
    }
    size_t size() const { return !block_ ? 0 : count_ == kWhole ? block_->size() : count_; }
    bool empty() const { return size() == 0; }
    const Block& block() const { return block_; }
    size_t first() const { return first_; }
    // Whether the run is all of its block.
    bool isWholeBlock() const { return block_ && first_ == 0 && size() == block_->size(); }
    // The same run of the same block.
    bool operator==(const SharedStitches& o) const {
        return block_ == o.block_ && first_ == o.first_ && size() == o.size();
    }

private:
    static constexpr size_t kWhole = static_cast<size_t>(-1);
    Block block_;
    size_t first_ = 0;
    size_t count_ = kWhole;
};

// A stitch as the stitch clipboard carries it: the 96-byte record of the
// program's first stitch layout, every value inline, so that the block on
// the clipboard is the same whichever build wrote it.
struct PStitchImage {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t flags = PSF_Normal;
    uint8_t color = 0;
    uint8_t displayColor = 0xFF;
    uint8_t variant = 0;
    int32_t data = 0;
    int16_t needleHeight = 0;
    int16_t looperNumber = 0;
    int16_t nippleStroke = 0;
    uint16_t sequinShape = 0;
    uint16_t sequinXRadius = 0;
    uint16_t sequinYRadius = 0;
    uint16_t sequinHoleRadius = 0;
    uint16_t sequinNeedle = 0;
    uint16_t marks = 0;
    // The comment's 63 characters at most, zero-terminated when shorter: a
    // stitch's comment never uses its 64th byte, which holds the flag below.
    char comment[63] = {};
    uint8_t sequinIsProportionalResize = 0;
    uint16_t sequinAngle = 0;

    PStitchImage() = default;
    // The stitch with its rare values spelled out.
    PStitchImage(const PStitch& s);  // NOLINT: a stitch converts to its image implicitly
    // A new stitch of this image's position, flags, colour, variant and rare
    // values (a machine command keeps what the machine does there); not its
    // display colour or marks, which belonged to its place in its design.
    // Answers 1 when the process's table of rare values is full and the
    // stitch was made without them, else 0.
    int makeStitch(PStitch& out) const;
    int xval() const { return x; }
    int yval() const { return y; }
    int getFlags() const { return flags; }
    int getColor() const { return color; }
};
static_assert(sizeof(PStitchImage) == 96, "PStitchImage is a 96-byte record");
static_assert(std::is_trivially_copyable_v<PStitchImage> && std::is_standard_layout_v<PStitchImage>,
              "PStitchImage is copied as a memory image");

// A stitch with its index in the design: 100 bytes.
struct PIndexedStitch {
    PStitchImage stitch;
    int32_t index = 0;
};
static_assert(sizeof(PIndexedStitch) == 100, "PIndexedStitch is a 100-byte record");
