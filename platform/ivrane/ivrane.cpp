/*
 * Holds the process's pattern tables and turns patterns into bytes and back. The global managers
 * are references into one PatternTables object, so a reset empties or unbinds the tables in place.
 * Each read parses into local values, checks them, and changes the pattern only at the end: it
 * returns 0, or 1 with the pattern as it was. The file writers return 0 or -1; carve tiles and
 * underlays pass the same soundness check before writing and after reading. A fill pattern goes to
 * and from a stream only, and its file header is the caller's business.
 */
#include "ivrane/ivrane.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "hestor/MemoryStream.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
struct PatternTables {
    GPatTable fill;
    GVecPatTable tiles;
    GProgrammedPatTable programmed;
    GProgrammedPatTable lockStitches;
    GUnderlayPatTable underlays;
    // Empties the tables without replacing them, since the references below must stay valid. The
    // two programmed tables only lose their design here; their patterns are kept by the functions
    // of PatternFiles.cpp.
    void resetState() {
        fill.clear();
        tiles.clear();
        underlays.clear();
        underlays.setDesign(nullptr);
        // The casts give the list one element type, which tables of different classes would not
        // have by themselves.
        for (PDesignBoundTable* t :
             {static_cast<PDesignBoundTable*>(&fill), static_cast<PDesignBoundTable*>(&tiles),
              static_cast<PDesignBoundTable*>(&programmed), static_cast<PDesignBoundTable*>(&lockStitches)})
            t->setDesign(nullptr);
    }
};
PatternTables& tables() { return platform::processState<PatternTables>(); }
}  // namespace

// These bind once, when the program starts, and can't be pointed elsewhere later.
GPatTable& gFillManager = tables().fill;
GVecPatTable& gTileVecPatManager = tables().tiles;
GProgrammedPatTable& gProgrammedPatManager = tables().programmed;
GProgrammedPatTable& gLockstitchManager = tables().lockStitches;
GUnderlayPatTable& gUnderlayPatManager = tables().underlays;

namespace {
// The longest name, in bytes, that any of the readers here accepts.
constexpr int32_t kMaxPatternName = 260;
}  // namespace

// Puts the id's length, its bytes without a null, then the stitch length: an id of two letters
// takes 4 + 2 + 8 = 14 bytes.
void PFillPattern::write(MemoryStream& out) const {
    out.writeLong(static_cast<int32_t>(id_.length()));
    out.write(id_.c_str(), static_cast<size_t>(id_.length()));
    out.writeDouble(stitchLength_);
}

int PFillPattern::read(MemoryStream& in) {
    int32_t n = 0;
    if (in.readCount(n, kMaxPatternName, 1) || n == 0) return 1;
    std::string name(static_cast<size_t>(n), '\0');
    double length = 0;
    // isfinite comes before the comparison because NaN <= 0 is false and would slip through it. A
    // length of zero is refused too.
    if (in.read(name.data(), name.size()) || in.readDouble(length) || !std::isfinite(length) || length <= 0) return 1;
    id_ = PString(std::move(name));
    stitchLength_ = length;
    return 0;
}

// Returns 1 if a copy of the pattern was added, or 0 if the lookup for this design already finds
// the id; the existing pattern is then not replaced.
int GPatTable::addPattern(PDesign* design, const PFillPattern& pattern) {
    if (lookup(pattern.getId(), design)) return 0;
    add(new PFillPattern(pattern));
    return 1;
}

int GPatTable::removePattern(const PString& name) {
    for (int i = 0; i < patterns_.length(); ++i)
        if (patterns_[i]->getId() == name) {
            // Leaves the loop right after the removal, as the positions behind i have changed.
            // Only the first match goes.
            remove(i);
            return 1;
        }
    return 0;
}

namespace {
// Eight characters without a terminating null, so sizeof is exactly what goes into the file.
constexpr char kPflMagic[8] = {'B', 'R', 'P', 'F', 'L', '0', '0', '1'};
constexpr int32_t kMaxDirections = 64, kMaxSteps = 1 << 20;
// Reached before the counts above can all be at their limit: a direction with 1 << 20 steps of 20
// bytes takes about 21 million bytes, so three such directions fit into the 67 million, but not
// four.
constexpr size_t kMaxPflBytes = 64u << 20;

void writeName(MemoryStream& out, const PString& name) {
    out.writeLong(static_cast<int32_t>(name.length()));
    out.write(name.c_str(), static_cast<size_t>(name.length()));
}

// Accepts an empty name, unlike PFillPattern::read; whoever needs a name must check for it. The
// caller's name changes only on success.
int readName(MemoryStream& in, PString& name) {
    int32_t n = 0;
    if (in.readCount(n, kMaxPatternName, 1)) return 1;
    std::string text(static_cast<size_t>(n), '\0');
    if (in.read(text.data(), text.size())) return 1;
    name = PString(std::move(text));
    return 0;
}

// On failure v may already hold the infinite or NaN value, so callers read into locals that they
// then drop.
int readFinite(MemoryStream& in, double& v) { return in.readDouble(v) || !std::isfinite(v) ? 1 : 0; }
}  // namespace

// The file holds the magic, the name and the number of directions; then for each direction its
// name, reference point, step count and steps. A step is two doubles and a long, 20 bytes, the
// figure read() passes when it reads the step count.
int PProgrammedPattern::write(const PString& path) const {
    MemoryStream out;
    out.write(kPflMagic, sizeof kPflMagic);
    writeName(out, name_);
    out.writeLong(static_cast<int32_t>(description_.size()));
    for (const auto& [name, direction] : description_) {
        writeName(out, name);
        out.writeDouble(direction.getReference().x);
        out.writeDouble(direction.getReference().y);
        out.writeLong(static_cast<int32_t>(direction.getSteps().size()));
        for (const auto& [v, jump] : direction.getSteps()) {
            out.writeDouble(v.x);
            out.writeDouble(v.y);
            out.writeLong(jump);
        }
    }
    // Written beside the target first, so a failed write leaves the old
    // file whole.
    const std::string target = path.str(), part = target + ".part";
    {
        // trunc discards what an interrupted write may have left under the .part name.
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        if (!f) return -1;
        f.write(out.data(), static_cast<std::streamsize>(out.getBytes().size()));
        // Closing flushes the buffer, so an error such as a full disk shows in the stream's state
        // before the old file is replaced.
        f.close();
        if (!f) {
            std::remove(part.c_str());
            return -1;
        }
    }
    // The .part file lies in the target's folder, so the rename stays within one file system and
    // swaps the file in a single step.
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        std::remove(part.c_str());
        return -1;
    }
    return 0;
}

int PProgrammedPattern::read(const PString& path) {
    std::ifstream f(path.str(), std::ios::binary);
    if (!f) return 1;
    std::string bytes;
    char chunk[65536];
    // The last read usually fails for lack of bytes but still delivers some, hence the test of
    // gcount. A file of 70000 bytes comes as 65536, then 4464, and the next round gets 0 and ends
    // the loop.
    while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(f.gcount()));
        // Tested after every chunk, so an endless source stops at most one chunk past the limit.
        if (bytes.size() > kMaxPflBytes) return 1;
    }
    MemoryStream in(bytes.data(), bytes.size());
    char magic[sizeof kPflMagic];
    if (in.read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kPflMagic)) return 1;
    PProgrammedPattern p;
    int32_t directions = 0;
    if (readName(in, p.name_) || in.readCount(directions, kMaxDirections, 12)) return 1;
    for (int32_t d = 0; d < directions; ++d) {
        PString name;
        PDirectionPattern::Vector reference;
        int32_t steps = 0;
        if (readName(in, name) || readFinite(in, reference.x) || readFinite(in, reference.y) ||
            in.readCount(steps, kMaxSteps, 20))
            return 1;
        // Sized only after readCount has accepted the count, so a wild number in the file can't
        // ask for a huge vector.
        std::vector<PDirectionPattern::Step> list(static_cast<size_t>(steps));
        for (auto& [v, jump] : list) {
            int32_t j = 0;
            // The jump is stored as a number, but just 0 and 1 are accepted; any other value
            // refuses the whole file.
            if (readFinite(in, v.x) || readFinite(in, v.y) || in.readLong(j) || (j != 0 && j != 1)) return 1;
            jump = j;
        }
        PDirectionPattern direction;
        direction.setReferenceAndDirections(reference, list);
        p.description_.emplace_back(name, direction);
    }
    if (in.bytesLeft() != 0) return 1;
    *this = std::move(p);
    return 0;
}

namespace {
// Carve tiles and underlay patterns: a magic, the name, then the pattern's
// numbers; nothing after them.
constexpr char kCarveTileMagic[8] = {'B', 'R', 'C', 'T', 'L', '0', '0', '1'};
constexpr char kUnderlayMagic[8] = {'B', 'R', 'U', 'P', 'T', '0', '0', '1'};
constexpr size_t kMaxCarveTileBytes = 1u << 20;
// Enough for the largest underlay the reader takes: 8 + 4 + 260 + 8 + 4 bytes ahead of 1024
// offsets of 8 make 8476.
constexpr size_t kMaxUnderlayBytes = 64u << 10;
constexpr int32_t kMaxCarveLines = 256, kMaxCarveLinePoints = 4096, kMaxUnderlayOffsets = 1024;
// A tile or repeat of at most a metre.
constexpr double kMaxPatternExtent = 10000;

// A name that can stand as a file name of its own.
bool isOwnPatternFileName(const PString& name) {
    // Separators and ".." are refused because they could lead out of the folder. The cast to
    // unsigned keeps bytes from 0x80 up, as in UTF-8 names, from looking like negative values
    // below 0x20.
    const std::string& s = name.str();
    if (s.empty() || s.find_first_of("/\\") != std::string::npos || s.find("..") != std::string::npos) return false;
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool isPatternExtent(double v) { return std::isfinite(v) && v > 0 && v <= kMaxPatternExtent; }

// The file's bytes after its magic, bounded: false for a file that is
// missing, not regular, oversized or of another layout.
bool readPatternBytes(const PString& path, const char (&magic)[8], size_t limit, std::string& body) {
    std::string data;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), limit, data) !=
        platform::files::ReadStatus::Ok)
        return false;
    // Checks the size before comparing, and body is set only once the magic has matched.
    if (data.size() < sizeof magic || !std::equal(magic, magic + sizeof magic, data.data())) return false;
    body = data.substr(sizeof magic);
    return true;
}

int writePatternBytes(const PString& path, const char (&magic)[8], const MemoryStream& body) {
    const std::string bytes = std::string(magic, sizeof magic) + body.getBytes();
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), bytes) ? 0 : -1;
}

// The name, the size and the counts are checked first, then every point. A line needs two points,
// and the tile's edges count as inside: with a width of 50, x = 50 passes and x = 50.1 does not.
bool isCarveTileSound(const PCarveTile& t) {
    if (!isOwnPatternFileName(t.getName()) || !isPatternExtent(t.getWidth()) || !isPatternExtent(t.getHeight()) ||
        t.getLines().size() > static_cast<size_t>(kMaxCarveLines))
        return false;
    for (const PCarveTile::Line& line : t.getLines()) {
        if (line.size() < 2 || line.size() > static_cast<size_t>(kMaxCarveLinePoints)) return false;
        for (const PCarveTile::Point& p : line)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > t.getWidth() ||
                p.y > t.getHeight())
                return false;
    }
    return true;
}

// At least one offset is needed. Offsets may be negative and are not held to the repeat, only to
// 10000 either way.
bool isUnderlaySound(const PUnderlayPattern& u) {
    if (!isOwnPatternFileName(u.getName()) || !isPatternExtent(u.getRepeat()) || u.getOffsets().empty() ||
        u.getOffsets().size() > static_cast<size_t>(kMaxUnderlayOffsets))
        return false;
    return std::all_of(u.getOffsets().begin(), u.getOffsets().end(),
                       [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxPatternExtent; });
}
}  // namespace

int PCarveTile::write(const PString& path) const {
    // Refused before anything is written, so an unsound tile leaves an existing file alone.
    if (!isCarveTileSound(*this)) return -1;
    MemoryStream out;
    writeName(out, name_);
    out.writeDouble(width_);
    out.writeDouble(height_);
    out.writeLong(static_cast<int32_t>(lines_.size()));
    for (const Line& line : lines_) {
        out.writeLong(static_cast<int32_t>(line.size()));
        for (const Point& p : line) {
            out.writeDouble(p.x);
            out.writeDouble(p.y);
        }
    }
    return writePatternBytes(path, kCarveTileMagic, out);
}

int PCarveTile::read(const PString& path) {
    std::string body;
    if (!readPatternBytes(path, kCarveTileMagic, kMaxCarveTileBytes, body)) return 1;
    MemoryStream in(body.data(), body.size());
    PCarveTile t;
    int32_t lines = 0;
    // Plain readDouble is enough here, since isCarveTileSound looks at the width, the height and
    // each point once all are read.
    if (readName(in, t.name_) || in.readDouble(t.width_) || in.readDouble(t.height_) ||
        in.readCount(lines, kMaxCarveLines, 4))
        return 1;
    t.lines_.resize(static_cast<size_t>(lines));
    for (Line& line : t.lines_) {
        int32_t points = 0;
        // 16 is the size of a point, two doubles.
        if (in.readCount(points, kMaxCarveLinePoints, 16)) return 1;
        line.resize(static_cast<size_t>(points));
        for (Point& p : line)
            if (in.readDouble(p.x) || in.readDouble(p.y)) return 1;
    }
    // Leftover bytes mean another layout, even where the numbers read so far make a sound tile.
    if (in.bytesLeft() != 0 || !isCarveTileSound(t)) return 1;
    *this = std::move(t);
    return 0;
}

int PUnderlayPattern::write(const PString& path) const {
    // The same check as in read(), so a pattern that read() would turn away for its name, repeat
    // or offsets is not written.
    if (!isUnderlaySound(*this)) return -1;
    MemoryStream out;
    writeName(out, name_);
    out.writeDouble(repeat_);
    out.writeLong(static_cast<int32_t>(offsets_.size()));
    for (double v : offsets_) out.writeDouble(v);
    return writePatternBytes(path, kUnderlayMagic, out);
}

int PUnderlayPattern::read(const PString& path) {
    std::string body;
    if (!readPatternBytes(path, kUnderlayMagic, kMaxUnderlayBytes, body)) return 1;
    MemoryStream in(body.data(), body.size());
    PUnderlayPattern u;
    int32_t offsets = 0;
    // A count of 0 offsets gets past this line but is refused by isUnderlaySound at the end.
    if (readName(in, u.name_) || in.readDouble(u.repeat_) || in.readCount(offsets, kMaxUnderlayOffsets, 8)) return 1;
    u.offsets_.resize(static_cast<size_t>(offsets));
    for (double& v : u.offsets_)
        if (in.readDouble(v)) return 1;
    if (in.bytesLeft() != 0 || !isUnderlaySound(u)) return 1;
    *this = std::move(u);
    return 0;
}
