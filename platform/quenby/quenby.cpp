/*
 * Writes and reads little-endian record files for stitch patterns, needle positions and the Saurer
 * data of a design. The writers build the complete file in a string and hand it to writeWhole in
 * one call. The readers load the complete file, compare its 8-byte tag, and check the stated count
 * against the bytes that remain before they loop, so a wrong count cannot lead a read past the
 * end. Positions pass through appendPosition and readPosition in both position formats, so those
 * two must keep the same field order and widths.
 */
#include "quenby/quenby.h"
#include "besko/LittleEndian.h"
#include "core/SafeFile.h"
#include "hestor/PFile.h"
#include "win32/files.h"
#include "yarrick/PStcDesign.h"
#include "yarrick/StitchRecord.h"

namespace {
bool writeWhole(const PString& path, const std::string& bytes) {
    return !path.isEmpty() && platform::files::writeFileSafely(platform::files::hostPath(path.str()), bytes);
}

bool quenbyReadWhole(const PString& path, std::string& data) {
    return !path.isEmpty() &&
           platform::files::readRegularFile(platform::files::hostPath(path.str()), CSaurerFile::kMaxFileSize, data) ==
               platform::files::ReadStatus::Ok;
}

// Reads little-endian fields from a byte string, failing past its end.
struct QuenbyCursor {
    // A reference, so the string must outlive the cursor.
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    uint32_t u(int width) {
        // Callers start at inside the bytes and it moves only after this test, so the subtraction
        // cannot wrap. After one failure later reads give 0 too, so a caller may do several reads
        // and look at ok once.
        if (!ok || bytes.size() - at < static_cast<size_t>(width)) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        // The low byte comes first: 2C 01 gives 0x2C | 0x01 << 8 = 300.
        for (int i = 0; i < width; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += static_cast<size_t>(width);
        return v;
    }
    // The top bit becomes the sign: FF FF is read as 65535 and comes out as -1.
    int16_t s16() { return static_cast<int16_t>(static_cast<uint16_t>(u(2))); }
    // A count of records of the size that the rest of the bytes can hold.
    bool count(size_t recordSize, uint32_t& n) {
        // Dividing the remaining bytes avoids the overflow that n * recordSize could have: with 12
        // bytes left and records of 6, n may be at most 2. A failed read also gives n = 0, so ok
        // has to be tested as well, or a missing count would pass for an empty list.
        n = u(4);
        return ok && n <= (bytes.size() - at) / recordSize;
    }
};

void appendPosition(std::string& out, const PSaurerNP& p) {
    besko::appendLE16(out, static_cast<uint16_t>(p.needleHeight));
    besko::appendLE16(out, static_cast<uint16_t>(p.looperNumber));
    besko::appendLE16(out, static_cast<uint16_t>(p.nippleStroke));
}

PSaurerNP readPosition(QuenbyCursor& in) {
    PSaurerNP p;
    p.needleHeight = in.s16();
    p.looperNumber = in.s16();
    p.nippleStroke = in.s16();
    return p;
}

constexpr size_t kQuenbyPositionSize = 6;
// A flag byte, a zero byte and a position: 1 + 1 + 6.
constexpr size_t kQuenbyRecordSize = 8;
}  // namespace

int CSaurerFile::Save(const PString& path, const PXArray<PStitch>& stitches) {
    std::string out;
    besko::appendField(out, "BRSPAT1", 8);
    besko::appendLE32(out, static_cast<uint32_t>(stitches.length()));
    for (const PStitch& s : stitches) appendStitchRecord(out, s);
    return writeWhole(path, out) ? 1 : 0;
}

int CSaurerFile::Read(const PString& path, PXArray<PStitch>& stitches) {
    stitches.clear();
    std::string data;
    if (path.isEmpty() || platform::files::readRegularFile(platform::files::hostPath(path.str()), kMaxFileSize, data) !=
                              platform::files::ReadStatus::Ok)
        return 0;
    constexpr size_t kHead = 12;
    // The explicit length 8 keeps the zero byte that ends the tag; without it the string would
    // stop after seven characters.
    if (data.size() < kHead || data.compare(0, 8, std::string("BRSPAT1\0", 8)) != 0) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const uint32_t count = static_cast<uint32_t>(bytes[8]) | static_cast<uint32_t>(bytes[9]) << 8 |
                           static_cast<uint32_t>(bytes[10]) << 16 | static_cast<uint32_t>(bytes[11]) << 24;
    // Checked before the first stitch is added, so a refused file leaves the list empty. Bytes
    // after the last record are accepted here, unlike in loadSaurerData.
    if (count > (data.size() - kHead) / kStitchRecordSize) return 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = bytes + kHead + static_cast<size_t>(i) * kStitchRecordSize;
        const auto x = static_cast<int16_t>(static_cast<uint16_t>(r[0] | r[1] << 8));
        const auto y = static_cast<int16_t>(static_cast<uint16_t>(r[2] | r[3] << 8));
        stitches.add(PStitch(x, y, r[4], r[5]));
    }
    return 1;
}

PSaurerNPArray PSaurerNPArray::fromDesign(const PStcDesign& design) {
    PSaurerNPArray positions;
    for (const PStitch& s : design.stitches()) {
        positions.add(PSaurerNP{static_cast<int16_t>(s.getNeedleHeight()), static_cast<int16_t>(s.getLooperNumber()),
                                static_cast<int16_t>(s.getNippleStroke())});
    }
    return positions;
}

int PSaurerNPArray::exp(const PString& patternPath) const {
    std::string out;
    besko::appendField(out, "BRSNP01", 8);
    besko::appendLE32(out, static_cast<uint32_t>(length()));
    for (const PSaurerNP& p : *this) appendPosition(out, p);
    return writeWhole(PFile::fixname(patternPath, PString(".snp")), out) ? 1 : 0;
}

int PSaurerNPArray::import(const PString& patternPath) {
    // Emptied before anything can fail, so the early returns below leave no old positions behind.
    clear();
    std::string data;
    if (patternPath.isEmpty() || !quenbyReadWhole(PFile::fixname(patternPath, PString(".snp")), data)) return 0;
    if (data.size() < 12 || data.compare(0, 8, std::string("BRSNP01\0", 8)) != 0) return 0;
    QuenbyCursor in{data, 8};
    uint32_t n = 0;
    if (!in.count(kQuenbyPositionSize, n)) return 0;
    for (uint32_t i = 0; i < n; ++i) add(readPosition(in));
    return 1;
}

PString saurerDataPath(const PString& designPath) { return PFile::fixname(designPath, PString(".ssd")); }

int saveSaurerData(const PString& designPath, const PSaurerNPArray& positions,
                   const std::vector<PSaurerFileRec>& records) {
    if (designPath.isEmpty()) return 0;
    std::string out;
    besko::appendField(out, "BRSSD01", 8);
    besko::appendLE32(out, static_cast<uint32_t>(positions.length()));
    for (const PSaurerNP& p : positions) appendPosition(out, p);
    besko::appendLE32(out, static_cast<uint32_t>(records.size()));
    for (const PSaurerFileRec& r : records) {
        out.push_back(static_cast<char>(r.flag));
        // Fills the record up to kQuenbyRecordSize; loadSaurerData steps over this byte without
        // looking at its value.
        out.push_back('\0');
        appendPosition(out, r.saurer);
    }
    // loadSaurerData refuses anything larger, so such data is turned down here instead of becoming
    // a file that cannot be read back.
    if (out.size() > CSaurerFile::kMaxFileSize) return 0;
    return writeWhole(saurerDataPath(designPath), out) ? 1 : 0;
}

int loadSaurerData(const PString& designPath, PSaurerNPArray& positions, std::vector<PSaurerFileRec>& records) {
    positions.clear();
    records.clear();
    std::string data;
    if (designPath.isEmpty() || !quenbyReadWhole(saurerDataPath(designPath), data)) return 0;
    // The smallest complete file has 16 bytes: the tag and two zero counts.
    if (data.size() < 16 || data.compare(0, 8, std::string("BRSSD01\0", 8)) != 0) return 0;
    QuenbyCursor in{data, 8};
    // Filled aside and moved to the caller only after the last check, so a file that fails at its
    // second count or its end still leaves both lists empty.
    PSaurerNPArray readPositions;
    std::vector<PSaurerFileRec> readRecords;
    uint32_t n = 0;
    if (!in.count(kQuenbyPositionSize, n)) return 0;
    for (uint32_t i = 0; i < n; ++i) readPositions.add(readPosition(in));
    if (!in.count(kQuenbyRecordSize, n)) return 0;
    for (uint32_t i = 0; i < n; ++i) {
        PSaurerFileRec r;
        r.flag = static_cast<uint8_t>(in.u(1));
        in.u(1);
        r.saurer = readPosition(in);
        readRecords.push_back(r);
    }
    // Nothing may follow the records.
    if (!in.ok || in.at != data.size()) return 0;
    positions = std::move(readPositions);
    records = std::move(readRecords);
    return 1;
}
