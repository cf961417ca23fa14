// The sequin-shape and connection-end files of the program: texts of our
// own, versioned. A shape holds the name, the eccentric flag, the hole's
// index and each outline as its vertex triples (in-handle, vertex,
// out-handle, mode); a connection end its name, reference point and one
// outline.
#include "core/SafeFile.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "win32/files.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {
// The first word of each file kind, compared whole on reading, so that a shape file is refused as
// a connection end and the other way round.
constexpr const char* kMagic = "BRPSS";
constexpr const char* kEndMagic = "BRCEND";
// Shape and end files are written with kIdVersion and read in either version. Pattern files are
// written and read with this one only.
constexpr int kVersion = 1;
// Shapes and ends written since they carry their identifier; version 1
// files still read, their identifier made from the name.
constexpr int kIdVersion = 2;
// The longest name kept in a file.
constexpr size_t kMaxName = 4096;

// Asked for every point on writing and again on reading, so an infinite or NaN coordinate neither
// reaches a file nor comes back from one.
bool finite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Turns 32 hex digits into the identifier's 16 bytes, two digits a byte in order: "0aff..." starts
// with 10, 255. The id is assigned only after every pair has parsed, so on false the caller's
// value is unchanged.
bool sequinPatternHex(const std::string& text, PGUIDWrapper& id) {
    if (text.size() != 32) return false;
    PGUIDWrapper::Bytes bytes{};
    for (size_t i = 0; i < 16; ++i) {
        unsigned value = 0;
        // The isxdigit checks are needed beside sscanf, because %2x also skips leading blanks and
        // takes a sign: " 5" or "+5" would otherwise pass as a byte.
        if (std::sscanf(text.substr(2 * i, 2).c_str(), "%2x", &value) != 1 ||
            !std::isxdigit(static_cast<unsigned char>(text[2 * i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[2 * i + 1])))
            return false;
        bytes[i] = static_cast<uint8_t>(value);
    }
    id = PGUIDWrapper(bytes);
    return true;
}
// The inverse of sequinPatternHex: two lower-case digits for each byte, zero-padded, because the
// reader insists on the full length.
std::string sequinIdHex(const PGUIDWrapper& id) {
    std::string out;
    char hex[3];
    for (uint8_t b : id.bytes()) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

// The identifier a shape or an end without one of its own answers: made
// from its name, so that it is the same at every start (FNV-1a, twice with
// different starts, for the identifier's two halves).
PGUIDWrapper sequinNameId(const std::string& name, uint8_t kind) {
    PGUIDWrapper::Bytes bytes{};
    uint64_t halves[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
    for (uint64_t& h : halves) {
        // The kind goes into the hash before the name, so a shape, an end and a pattern of the
        // same name hash different input. An empty name still mixes in its kind.
        h ^= kind;
        h *= 0x100000001b3ull;
        for (unsigned char c : name) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    }
    // Shifting sets the byte order explicitly, lowest byte first, whatever the machine's own: a
    // half of 0x0102030405060708 gives the bytes 08 07 06 05 04 03 02 01.
    for (int i = 0; i < 8; ++i) {
        bytes[size_t(i)] = static_cast<uint8_t>(halves[0] >> (8 * i));
        bytes[size_t(8 + i)] = static_cast<uint8_t>(halves[1] >> (8 * i));
    }
    return PGUIDWrapper(bytes);
}
// These values are part of every identifier made from a name. Changing one would give version 1
// files, and whatever init makes afterwards, other identifiers than before.
constexpr uint8_t kShapeIdKind = 1, kEndIdKind = 2, kPatternIdKind = 3;
}  // namespace

PGUIDWrapper sequinShapeIdOfName(const PString& name) { return sequinNameId(name.str(), kShapeIdKind); }
PGUIDWrapper connectionEndIdOfName(const PString& name) { return sequinNameId(name.str(), kEndIdKind); }
PGUIDWrapper sequinPatternIdOfName(const PString& name) { return sequinNameId(name.str(), kPatternIdKind); }

// The rows are kept as given, without a check. The identifier is always replaced by the one made
// from the name, so a caller with an identifier of its own must call setID after this.
void PSequinPattern::init(const PString& name, int sectionsPerRow, const Rows& rows) {
    (void)sectionsPerRow;
    name_ = name;
    id_ = sequinPatternIdOfName(name);
    rows_ = rows;
}

// Any non-zero eccentric becomes 1. The hole index is not checked against the paths, since one
// that matches no path stands for a shape without a hole.
void PSequinShape::init(const PString& name, std::vector<SimplePath> paths, int eccentric, int holeIndex) {
    name_ = name;
    id_ = sequinShapeIdOfName(name);
    paths_ = std::move(paths);
    eccentric_ = eccentric ? 1 : 0;
    holeIndex_ = holeIndex;
}

// Builds the whole text in memory first and hands it over in one call at the end, so a refused
// name or coordinate returns 1 before the file at path is touched.
int PSequinShape::write(const PString& path) const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%s %d\n", kMagic, kIdVersion);
    out += line;
    const std::string name = name_.str();
    if (name.size() > kMaxName || name.find('\n') != std::string::npos) return 1;
    out += "name " + std::to_string(name.size()) + "\n" + name + "\n";
    // The reader refuses an identifier that is not valid, so a shape without a valid one is
    // written with the one its name gives.
    out += "id " + sequinIdHex(id_.isValid() ? id_ : sequinShapeIdOfName(name_)) + "\n";
    std::snprintf(line, sizeof line, "eccentric %d\nhole %d\npaths %zu\n", eccentric_, holeIndex_, paths_.size());
    out += line;
    for (const SimplePath& p : paths_) {
        const auto& triples = p.getTripleList();
        // The count goes before the triples because the reader has no other mark for where an
        // outline ends.
        std::snprintf(line, sizeof line, "path %d %zu\n", p.isClosedSimplePath() ? 1 : 0, triples.size());
        out += line;
        for (const SimplePathVertexTriple& t : triples) {
            if (!finite(t.in) || !finite(t.vertex) || !finite(t.out)) return 1;
            // 17 significant digits bring a double back to exactly the same value. One number
            // takes at most 24 characters, so six of them with blanks and the mode stay well below
            // the 256 of line.
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %.17g %d\n", t.in.x, t.in.y, t.vertex.x,
                          t.vertex.y, t.out.x, t.out.y, t.mode);
            out += line;
        }
    }
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), out) ? 0 : 1;
}

int PSequinShape::read(const PString& path) {
    std::string data;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), kMaxFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return 1;
    return readBytes(data);
}

// Parses into locals and assigns the members only after the last check, which is what keeps the
// shape as it was on every early return. Words are read in the order write puts them; another
// order is refused.
int PSequinShape::readBytes(const std::string& bytes) {
    if (bytes.size() > kMaxFileBytes) return 1;
    std::istringstream in(bytes);
    std::string word;
    int version = 0;
    if (!(in >> word >> version) || word != kMagic || (version != kVersion && version != kIdVersion)) return 1;
    size_t nameLength = 0;
    // Extraction stops right after the number, and get() takes exactly the one newline. The name
    // is then read by its length, so it may hold blanks: "name 8", newline, "Red leaf". The length
    // is checked before the string is allocated.
    if (!(in >> word >> nameLength) || word != "name" || nameLength > kMaxName || in.get() != '\n') return 1;
    std::string name(nameLength, '\0');
    if (nameLength && !in.read(name.data(), static_cast<std::streamsize>(nameLength))) return 1;
    // Starts from the name's identifier, the same one init would give. A version 1 file keeps it;
    // in version 2 the id line below must be present and replaces it.
    PGUIDWrapper id = sequinNameId(name, kShapeIdKind);
    std::string idText;
    if (version == kIdVersion &&
        (!(in >> word >> idText) || word != "id" || !sequinPatternHex(idText, id) || !id.isValid() || id.isCircle()))
        return 1;
    int eccentric = 0, hole = 0;
    size_t count = 0;
    if (!(in >> word >> eccentric) || word != "eccentric") return 1;
    if (!(in >> word >> hole) || word != "hole") return 1;
    if (!(in >> word >> count) || word != "paths" || count > kMaxPaths) return 1;
    std::vector<SimplePath> paths;
    size_t points = 0;
    for (size_t i = 0; i < count; ++i) {
        int closed = 0;
        size_t n = 0;
        // The limit is for all outlines together. As points never exceeds kMaxPoints, the unsigned
        // subtraction cannot wrap: after 999990 points an outline of 10 is taken and one of 11
        // refused, before any of its triples is read.
        if (!(in >> word >> closed >> n) || word != "path" || n > kMaxPoints - points) return 1;
        points += n;
        std::vector<SimplePathVertexTriple> triples;
        for (size_t k = 0; k < n; ++k) {
            SimplePathVertexTriple t;
            if (!(in >> t.in.x >> t.in.y >> t.vertex.x >> t.vertex.y >> t.out.x >> t.out.y >> t.mode)) return 1;
            // The mode must be 0, 1 or 2; anything else refuses the whole file rather than just
            // the point.
            if (!finite(t.in) || !finite(t.vertex) || !finite(t.out) || t.mode < 0 || t.mode > 2) return 1;
            triples.push_back(t);
        }
        paths.emplace_back(triples, closed ? 1 : 0);
    }
    // Nothing from here on can refuse the file, so the members change together.
    name_ = PString(name.c_str());
    id_ = id;
    paths_ = std::move(paths);
    eccentric_ = eccentric ? 1 : 0;
    holeIndex_ = hole;
    return 0;
}

namespace {
// Appends one outline in the same form as PSequinShape::write uses. On false, out already holds
// part of the outline, so the caller must drop the text.
bool appendPath(std::string& out, const SimplePath& p) {
    char line[256];
    const auto& triples = p.getTripleList();
    std::snprintf(line, sizeof line, "path %d %zu\n", p.isClosedSimplePath() ? 1 : 0, triples.size());
    out += line;
    for (const SimplePathVertexTriple& t : triples) {
        if (!finite(t.in) || !finite(t.vertex) || !finite(t.out)) return false;
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %.17g %d\n", t.in.x, t.in.y, t.vertex.x,
                      t.vertex.y, t.out.x, t.out.y, t.mode);
        out += line;
    }
    return true;
}
// Reads what appendPath wrote. The point limit applies to this one outline, as an end has no
// others, and path is assigned only when every triple was accepted.
bool readPath(std::istream& in, SimplePath& path) {
    std::string word;
    int closed = 0;
    size_t n = 0;
    if (!(in >> word >> closed >> n) || word != "path" || n > PSequinShape::kMaxPoints) return false;
    std::vector<SimplePathVertexTriple> triples;
    for (size_t k = 0; k < n; ++k) {
        SimplePathVertexTriple t;
        if (!(in >> t.in.x >> t.in.y >> t.vertex.x >> t.vertex.y >> t.out.x >> t.out.y >> t.mode)) return false;
        if (!finite(t.in) || !finite(t.vertex) || !finite(t.out) || t.mode < 0 || t.mode > 2) return false;
        triples.push_back(t);
    }
    path = SimplePath(triples, closed ? 1 : 0);
    return true;
}
}  // namespace

// A reference point outside 0 to 2 falls back to 0, the first point: 2 stays 2, while 3 or -1
// becomes 0.
void PCustomConnectionEnd::init(const PString& name, const SimplePath& path, int referencePoint) {
    name_ = name;
    id_ = connectionEndIdOfName(name);
    path_ = path;
    reference_ = referencePoint >= 0 && referencePoint <= 2 ? referencePoint : 0;
}

// Works as PSequinShape::write does: name and points are checked while the text is built, and the
// file is written only once the text is complete.
int PCustomConnectionEnd::write(const PString& path) const {
    const std::string name = name_.str();
    if (name.size() > kMaxName || name.find('\n') != std::string::npos) return 1;
    std::string out = std::string(kEndMagic) + " " + std::to_string(kIdVersion) + "\n";
    out += "name " + std::to_string(name.size()) + "\n" + name + "\n";
    out += "id " + sequinIdHex(id_.isValid() ? id_ : connectionEndIdOfName(name_)) + "\n";
    out += "reference " + std::to_string(reference_) + "\n";
    if (!appendPath(out, path_)) return 1;
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), out) ? 0 : 1;
}

int PCustomConnectionEnd::read(const PString& path) {
    std::string data;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), PSequinShape::kMaxFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return 1;
    return readBytes(data);
}

// Follows the steps of PSequinShape::readBytes, with the end's own first word and identifier kind.
// The members are set only after the outline has been read.
int PCustomConnectionEnd::readBytes(const std::string& bytes) {
    if (bytes.size() > PSequinShape::kMaxFileBytes) return 1;
    std::istringstream in(bytes);
    std::string word;
    int version = 0;
    if (!(in >> word >> version) || word != kEndMagic || (version != kVersion && version != kIdVersion)) return 1;
    size_t nameLength = 0;
    if (!(in >> word >> nameLength) || word != "name" || nameLength > kMaxName || in.get() != '\n') return 1;
    std::string name(nameLength, '\0');
    if (nameLength && !in.read(name.data(), static_cast<std::streamsize>(nameLength))) return 1;
    PGUIDWrapper id = sequinNameId(name, kEndIdKind);
    std::string idText;
    if (version == kIdVersion &&
        (!(in >> word >> idText) || word != "id" || !sequinPatternHex(idText, id) || !id.isValid() || id.isRound()))
        return 1;
    int reference = 0;
    // Unlike init, which falls back to 0, reading refuses a reference point outside the range as a
    // malformed file.
    if (!(in >> word >> reference) || word != "reference" || reference < 0 || reference > 2) return 1;
    SimplePath p;
    if (!readPath(in, p)) return 1;
    name_ = PString(name.c_str());
    id_ = id;
    path_ = p;
    reference_ = reference;
    return 0;
}

// ---- sequin patterns: a name, an identifier and the rows of sections ----
namespace {
constexpr const char* kSequinPatternMagic = "BRTVQ";

}  // namespace

// Each row is one line: its section count, then type and repeats for each section, so (Sequin1, 3)
// and (Sequin2, 1) give "row 2 0 3 1 1". The name is not checked here; writeSequinPattern does
// that before it calls this.
std::string sequinPatternBytes(const PSequinPattern& pattern) {
    std::string out = std::string(kSequinPatternMagic) + " " + std::to_string(kVersion) + "\n";
    const std::string name = pattern.getName().str();
    out += "name " + std::to_string(name.size()) + "\n" + name + "\n";
    out += "id " + sequinIdHex(pattern.getID());
    out += "\nrows " + std::to_string(pattern.getRows().size()) + "\n";
    for (const auto& row : pattern.getRows()) {
        out += "row " + std::to_string(row.size());
        for (const PSequinPattern::Section& s : row)
            out += " " + std::to_string(s.first) + " " + std::to_string(s.second);
        out += "\n";
    }
    out += "end\n";
    return out;
}

int writeSequinPattern(const PSequinPattern& pattern, const PString& path) {
    const std::string name = pattern.getName().str();
    if (name.size() > kMaxName || name.find('\n') != std::string::npos) return 1;
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), sequinPatternBytes(pattern)) ? 0 : 1;
}

int readSequinPattern(PSequinPattern& pattern, const PString& path) {
    std::string data;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), kMaxSequinPatternFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return 1;
    return readSequinPatternBytes(pattern, data);
}

// Fills locals and touches the pattern only in the last two calls, so any refusal leaves it
// unchanged. Counts are read as long long, so that negative or large values meet the range checks
// before they are narrowed to int.
int readSequinPatternBytes(PSequinPattern& pattern, const std::string& bytes) {
    using Section = PSequinPattern::Section;
    if (bytes.size() > kMaxSequinPatternFileBytes) return 1;
    std::istringstream in(bytes);
    std::string word;
    int version = 0;
    if (!(in >> word >> version) || word != kSequinPatternMagic || version != kVersion) return 1;
    size_t nameLength = 0;
    if (!(in >> word >> nameLength) || word != "name" || nameLength > kMaxName || in.get() != '\n') return 1;
    std::string name(nameLength, '\0');
    // Stricter than the shape reader: the name must not be empty and must be followed directly by
    // its newline, so a wrong length is noticed here.
    if (!in.read(name.data(), static_cast<std::streamsize>(nameLength)) || in.get() != '\n' || name.empty()) return 1;
    std::string idText;
    PGUIDWrapper id;
    if (!(in >> word >> idText) || word != "id" || !sequinPatternHex(idText, id)) return 1;
    long long rowCount = 0;
    if (!(in >> word >> rowCount) || word != "rows" || rowCount < 1 || rowCount > kMaxSequinPatternRows) return 1;
    PSequinPattern::Rows rows;
    for (long long r = 0; r < rowCount; ++r) {
        long long sections = 0;
        if (!(in >> word >> sections) || word != "row" || sections < 1 || sections > kMaxSequinPatternSections)
            return 1;
        std::vector<Section> row;
        for (long long k = 0; k < sections; ++k) {
            long long type = 0, repeats = 0;
            // Zero repeats are allowed: such a section stays in the rows but adds nothing when
            // PSequinPatternState walks them.
            if (!(in >> type >> repeats) || type < PSequinPattern::Sequin1 || type > PSequinPattern::Sequin21 ||
                repeats < 0 || repeats > kMaxSequinPatternRepeats)
                return 1;
            row.emplace_back(static_cast<int>(type), static_cast<int>(repeats));
        }
        rows.push_back(std::move(row));
    }
    // The closing word shows that the file was not cut short, and any further word after it
    // refuses the file.
    if (!(in >> word) || word != "end" || (in >> word)) return 1;
    // The first row exists, because a row count below 1 was refused above.
    const int sections = static_cast<int>(rows.front().size());
    pattern.init(PString(name), sections, rows);
    // Must come after init, which sets the identifier made from the name and would overwrite the
    // one from the file.
    pattern.setID(id);
    return 0;
}
