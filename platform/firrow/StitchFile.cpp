#include "firrow/StitchFile.h"
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Positions are followed in 64 bits and clamped only into the stitch.
struct Pen {
    int64_t x = 0, y = 0;
    PStitchFileData* out;
    int color = 0;
    void emit(int64_t dx, int64_t dy, uint8_t flag) {
        x += dx;
        y += dy;
        // A colour change starts the next thread: it and what follows carry it.
        if (flag == PSF_ColorChange) color = (color + 1) & 0xFF;
        int clamped = 0;
        PStitch s(clampStitchCoordinate(double(x), clamped), clampStitchCoordinate(double(y), clamped), flag,
                  static_cast<uint8_t>(color));
        out->clampedStitches += clamped;
        out->stitches.push_back(s);
    }
};

// The kind a stitch is written as in formats that know only stitches,
// jumps, trims and colour changes.
uint8_t writtenKind(const PStitch& s) {
    switch (s.flags) {
    case PSF_Jump:
    case PSF_Trim:
    case PSF_ColorChange: return s.flags;
    case PSF_Stop: return PSF_ColorChange;
    default: return PSF_Normal;
    }
}

// Splits a move into steps of at most 'limit' on each axis: all but the last
// are jumps, the last has the stitch's own kind.
template <class Emit>
void splitMove(int64_t dx, int64_t dy, int limit, uint8_t kind, Emit emit) {
    while (dx > limit || dx < -limit || dy > limit || dy < -limit) {
        int64_t sx = std::clamp<int64_t>(dx, -limit, limit);
        int64_t sy = std::clamp<int64_t>(dy, -limit, limit);
        emit(static_cast<int>(sx), static_cast<int>(sy), PSF_Jump);
        dx -= sx;
        dy -= sy;
    }
    emit(static_cast<int>(dx), static_cast<int>(dy), kind);
}

// ---- DST ----
constexpr size_t kDSTHeader = 512;
constexpr int kDSTMove = 121;  // 81 + 27 + 9 + 3 + 1
constexpr int kMaxRecords = 20'000'000;

// Bit of each ternary digit in the record, for x and y: {byte, +bit, -bit}.
struct Digit {
    int weight, byte, xPlus, xMinus, yPlus, yMinus;
};
// Largest weight first, the order in which a value is encoded.
constexpr Digit kDigits[] = {
    {81, 2, 0x04, 0x08, 0x20, 0x10}, {27, 1, 0x04, 0x08, 0x20, 0x10}, {9, 0, 0x04, 0x08, 0x20, 0x10},
    {3, 1, 0x01, 0x02, 0x80, 0x40},  {1, 0, 0x01, 0x02, 0x80, 0x40},
};

// Balanced ternary: each digit is -1, 0 or +1 of its weight.
void encodeAxis(int v, bool isX, uint8_t rec[3]) {
    for (const Digit& d : kDigits) {
        int half = d.weight / 2;
        if (v > half) {
            rec[d.byte] |= static_cast<uint8_t>(isX ? d.xPlus : d.yPlus);
            v -= d.weight;
        } else if (v < -half) {
            rec[d.byte] |= static_cast<uint8_t>(isX ? d.xMinus : d.yMinus);
            v += d.weight;
        }
    }
}

void decodeRecord(const uint8_t rec[3], int& dx, int& dy) {
    dx = dy = 0;
    for (const Digit& d : kDigits) {
        uint8_t b = rec[d.byte];
        if (b & d.xPlus) dx += d.weight;
        if (b & d.xMinus) dx -= d.weight;
        if (b & d.yPlus) dy += d.weight;
        if (b & d.yMinus) dy -= d.weight;
    }
}

// The decimal number of a header field "KEY:value\r"; false when the key is
// missing or its value is not a number. A key counts only where a field
// starts (after a carriage return): the label may hold text such as "ST:".
bool headerNumber(const std::vector<uint8_t>& h, const char* key, long& value) {
    const char* begin = reinterpret_cast<const char*>(h.data());
    const char* end = begin + kDSTHeader;
    const size_t keyLength = std::strlen(key);
    const char* at = begin;
    for (;; ++at) {
        at = std::search(at, end, key, key + keyLength);
        if (at == end) return false;
        if (at != begin && at[-1] == '\r') break;
    }
    at += keyLength;
    while (at < end && *at == ' ') ++at;
    bool neg = false;
    if (at < end && (*at == '+' || *at == '-')) neg = *at++ == '-';
    while (at < end && *at == ' ') ++at;
    if (at == end || !std::isdigit(static_cast<unsigned char>(*at))) return false;
    long v = 0;
    int digits = 0;
    for (; at < end && std::isdigit(static_cast<unsigned char>(*at)); ++at)
        if (++digits > 9)
            return false;
        else
            v = v * 10 + (*at - '0');
    value = neg ? -v : v;
    return true;
}

// ---- EXP ----
constexpr int kEXPMove = 127;
constexpr uint8_t kEscape = 0x80;

int8_t signedByte(uint8_t b) { return static_cast<int8_t>(b); }

// Only a regular file is read (a FIFO or a device in its place is not waited
// on), and no more of it than the bound.
bool readFile(const PString& path, std::vector<uint8_t>& bytes, int& result) {
    std::string data;
    switch (platform::files::readRegularFile(hostPath(path), PStitchFile::kMaxFileSize, data)) {
    case platform::files::ReadStatus::Ok: break;
    case platform::files::ReadStatus::TooLarge: result = PStitchFile::InvalidData; return false;
    default: result = PStitchFile::CannotOpen; return false;
    }
    bytes.assign(data.begin(), data.end());
    return true;
}

}  // namespace

int PFileFormat::isDSTHeader(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kDSTHeader || std::memcmp(bytes.data(), "LA:", 3) != 0) return 0;
    long st = 0, co = 0;
    return headerNumber(bytes, "ST:", st) && headerNumber(bytes, "CO:", co) ? 1 : 0;
}

int PStitchFile::readDST(const std::vector<uint8_t>& bytes, PStitchFileData& out) {
    if (bytes.size() > kMaxFileSize || !PFileFormat::isDSTHeader(bytes)) return InvalidData;
    long stitchCount = 0, colourCount = 0;
    headerNumber(bytes, "ST:", stitchCount);
    headerNumber(bytes, "CO:", colourCount);
    if (stitchCount < 0 || stitchCount > kMaxRecords || colourCount < 0 || colourCount > stitchCount)
        return InvalidData;

    PStitchFileData data;
    // The label: what follows "LA:" up to the carriage return, without the padding.
    std::string label(reinterpret_cast<const char*>(bytes.data()) + 3, 16);
    label = label.substr(0, label.find_first_of("\r\0", 0, 2));
    while (!label.empty() && label.back() == ' ') label.pop_back();
    data.label = PString(label);
    Pen pen;
    pen.out = &data;
    data.stitches.reserve(static_cast<size_t>(std::min<long>(stitchCount, (bytes.size() - kDSTHeader) / 3)));
    size_t at = kDSTHeader;
    bool ended = false;
    while (at + 3 <= bytes.size()) {
        const uint8_t* rec = bytes.data() + at;
        at += 3;
        if (rec[2] == 0xF3) {
            ended = true;
            break;
        }
        int dx, dy;
        decodeRecord(rec, dx, dy);
        uint8_t kind = PSF_Normal;
        if ((rec[2] & 0xC0) == 0xC0)
            kind = PSF_ColorChange;
        else if (rec[2] & 0x80)
            kind = PSF_Jump;
        pen.emit(dx, dy, kind);
    }
    // No end record: the file was cut short. A count beyond what the file
    // holds (the end record may be counted) is refused too.
    if (!ended || static_cast<size_t>(stitchCount) > data.stitches.size() + 1) return InvalidData;
    out = std::move(data);
    return Ok;
}

std::vector<uint8_t> PStitchFile::writeDST(const PStitchFileData& data) {
    std::vector<uint8_t> body;
    body.reserve(data.stitches.size() * 3 + 3);
    int64_t px = 0, py = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    int records = 0, colours = 0;
    for (const PStitch& s : data.stitches) {
        uint8_t kind = writtenKind(s);
        if (kind == PSF_Trim) kind = PSF_Jump;
        splitMove(int64_t(s.x) - px, int64_t(s.y) - py, kDSTMove, kind, [&](int dx, int dy, uint8_t k) {
            uint8_t rec[3] = {0, 0, 0x03};
            encodeAxis(dx, true, rec);
            encodeAxis(dy, false, rec);
            if (k == PSF_Jump) rec[2] |= 0x80;
            if (k == PSF_ColorChange) {
                rec[2] |= 0xC0;
                ++colours;
            }
            body.insert(body.end(), rec, rec + 3);
            px += dx;
            py += dy;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
            ++records;
        });
    }
    const uint8_t end[3] = {0x00, 0x00, 0xF3};
    body.insert(body.end(), end, end + 3);

    std::string label = data.label.str().substr(0, 16);
    for (char& c : label)
        if (c == '\r' || c == '\x1a') c = ' ';
    char head[160];
    int n = std::snprintf(head, sizeof head,
                          "LA:%-16s\rST:%7d\rCO:%3d\r+X:%5d\r-X:%5d\r+Y:%5d\r-Y:%5d\r"
                          "AX:%c%5d\rAY:%c%5d\rMX:+%5d\rMY:+%5d\rPD:******\r\x1a",
                          label.c_str(), records, colours, int(maxX), int(-minX), int(maxY), int(-minY),
                          px < 0 ? '-' : '+', int(px < 0 ? -px : px), py < 0 ? '-' : '+', int(py < 0 ? -py : py), 0, 0);
    std::vector<uint8_t> out(kDSTHeader + body.size(), ' ');
    std::memcpy(out.data(), head, static_cast<size_t>(std::clamp(n, 0, int(kDSTHeader))));
    std::memcpy(out.data() + kDSTHeader, body.data(), body.size());
    return out;
}

int PStitchFile::readEXP(const std::vector<uint8_t>& bytes, PStitchFileData& out) {
    if (bytes.size() > kMaxFileSize || bytes.size() % 2 != 0) return InvalidData;
    PStitchFileData data;
    Pen pen;
    pen.out = &data;
    data.stitches.reserve(bytes.size() / 2);
    size_t at = 0;
    while (at < bytes.size()) {
        uint8_t a = bytes[at], b = bytes[at + 1];
        at += 2;
        if (a != kEscape) {
            pen.emit(signedByte(a), signedByte(b), PSF_Normal);
            continue;
        }
        // An escape and its command are followed by two bytes of move.
        if (at + 2 > bytes.size()) return InvalidData;
        int dx = signedByte(bytes[at]), dy = signedByte(bytes[at + 1]);
        at += 2;
        switch (b) {
        case 0x01: pen.emit(dx, dy, PSF_ColorChange); break;
        case 0x02:
        case 0x04: pen.emit(dx, dy, PSF_Jump); break;
        case 0x80: pen.emit(0, 0, PSF_Trim); break;  // the two bytes are no move
        default: return InvalidData;
        }
    }
    out = std::move(data);
    return Ok;
}

std::vector<uint8_t> PStitchFile::writeEXP(const PStitchFileData& data) {
    std::vector<uint8_t> out;
    out.reserve(data.stitches.size() * 2);
    int64_t px = 0, py = 0;
    for (const PStitch& s : data.stitches) {
        uint8_t kind = writtenKind(s);
        int64_t dx = int64_t(s.x) - px, dy = int64_t(s.y) - py;
        if (kind == PSF_Trim) {
            // A trim carries no move: get there first, then cut.
            if (dx || dy)
                splitMove(dx, dy, kEXPMove, PSF_Jump, [&](int x, int y, uint8_t) {
                    out.insert(out.end(), {kEscape, 0x04, uint8_t(int8_t(x)), uint8_t(int8_t(y))});
                });
            out.insert(out.end(), {kEscape, 0x80, 0x07, 0x00});
            px = s.x;
            py = s.y;
            continue;
        }
        splitMove(dx, dy, kEXPMove, kind, [&](int x, int y, uint8_t k) {
            uint8_t bx = uint8_t(int8_t(x)), by = uint8_t(int8_t(y));
            if (k == PSF_Jump)
                out.insert(out.end(), {kEscape, 0x04, bx, by});
            else if (k == PSF_ColorChange)
                out.insert(out.end(), {kEscape, 0x01, bx, by});
            else
                out.insert(out.end(), {bx, by});
        });
        px = s.x;
        py = s.y;
    }
    return out;
}

int PStitchFile::read(const PString& path, int format, PStitchFileData& out) {
    if (format != PDFF_DST && format != PDFF_EXP) return InvalidData;
    std::vector<uint8_t> bytes;
    int result = Ok;
    if (!readFile(path, bytes, result)) return result;
    return format == PDFF_DST ? readDST(bytes, out) : readEXP(bytes, out);
}

int PStitchFile::write(const PString& path, int format, const PStitchFileData& data) {
    if (format != PDFF_DST && format != PDFF_EXP) return InvalidData;
    std::vector<uint8_t> bytes = format == PDFF_DST ? writeDST(data) : writeEXP(data);
    // Written safely: a write that fails leaves the old file whole.
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return platform::files::writeFileSafely(hostPath(path), content) ? Ok : WriteFault;
}

// ---- recognising files ----
int PFileFormat::convertExtToFileFormat(const PString& extension) {
    std::string e = extension.str();
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const struct {
        const char* ext;
        int format;
    } kExtensions[] = {{"DST", PDFF_DST},        {"EXP", PDFF_EXP},    {"TVS", PDFF_StitchContainer},
                       {"TVX", PDFF_TVX},        {"VUV", PDFF_TVX},    {"LAS", PDFF_TVX},
                       {"TVO", PDFF_TVO},        {"PAT", PDFF_Saurer}, {"T15", PDFF_Saurer},
                       {"10O", PDFF_MachineFile}};
    for (const auto& k : kExtensions)
        if (e == k.ext) return k.format;
    return PDFF_None;
}

int PFileFormat::getFileFormatFromFile(const PString& path, int byContent) {
    std::string p = hostPath(path);
    size_t dot = p.find_last_of('.');
    size_t slash = p.find_last_of('/');
    int byExtension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                          ? PDFF_None
                          : convertExtToFileFormat(PString(p.substr(dot)));
    if (!byContent) return byExtension;
    std::vector<uint8_t> bytes;
    int result = 0;
    if (!readFile(path, bytes, result)) return byExtension;
    return getFileFormatFromBytes(bytes, byExtension);
}

int PFileFormat::getFileFormatFromBytes(const std::vector<uint8_t>& bytes, int byExtension) {
    if (readDesignContainerFormat(bytes.data(), bytes.size()) >= 0)
        return byExtension == PDFF_TVX || byExtension == PDFF_TVO ? byExtension : PDFF_StitchContainer;
    if (PFileFormat::isDSTHeader(bytes)) return PDFF_DST;
    // EXP has no header: a name that says EXP and a stream that reads.
    PStitchFileData probe;
    if (byExtension == PDFF_EXP) return PStitchFile::readEXP(bytes, probe) == PStitchFile::Ok ? PDFF_EXP : PDFF_None;
    return byExtension;
}

int PFileFormat::getFileFormatFromTVSFile(const PString& path) {
    std::vector<uint8_t> bytes;
    int result = 0;
    if (!readFile(path, bytes, result)) return PDFF_None;
    int inner = readDesignContainerFormat(bytes.data(), bytes.size());
    return inner < 0 ? PDFF_None : inner;
}

int PFileFormat::convertFilterToFileFormat(const PString& pattern) {
    std::string p = pattern.str();
    p = p.substr(0, p.find(';'));
    size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || p.find_first_of("*?", dot) != std::string::npos) return PDFF_None;
    return convertExtToFileFormat(PString(p.substr(dot)));
}
