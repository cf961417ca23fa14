#include "firrow/StitchFile.h"
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- the written form of every command ----
constexpr int kCommands = PSF_LastCommand + 1;
constexpr int kDSTColumn = 0, kEXPColumn = 1;

struct FormRow {
    uint8_t flag;
    PStitchForm dst, exp;
};
// Commands neither format has a code for are needle-up moves (the frame goes
// where the command is, the needle stays up) unless listed here.
constexpr FormRow kFormRows[] = {
    {PSF_Normal, PStitchForm::Stitch, PStitchForm::Stitch},
    {PSF_Jump, PStitchForm::Jump, PStitchForm::Jump},
    {PSF_ColorChange, PStitchForm::Stop, PStitchForm::Stop},
    {PSF_Trim, PStitchForm::Trim, PStitchForm::Trim},
    // Speed changes sew their stitch at the machine's own speed.
    {PSF_Slow, PStitchForm::Stitch, PStitchForm::Stitch},
    {PSF_Fast, PStitchForm::Stitch, PStitchForm::Stitch},
    // Every stop is the one stop both formats have: a colour change.
    {PSF_Stop, PStitchForm::Stop, PStitchForm::Stop},
    {PSF_TwoStop, PStitchForm::Stop, PStitchForm::Stop},
    {PSF_ThreeStop, PStitchForm::Stop, PStitchForm::Stop},
    {PSF_UpperTrim, PStitchForm::Trim, PStitchForm::Trim},
    {PSF_TrimJumps, PStitchForm::Trim, PStitchForm::Trim},
    // Chenille stitches are stitches to a lock-stitch machine.
    {PSF_Chain, PStitchForm::Stitch, PStitchForm::Stitch},
    {PSF_Moss, PStitchForm::Stitch, PStitchForm::Stitch},
    {PSF_SequinStart, PStitchForm::SequinMode, PStitchForm::Move},
    {PSF_SequinEnd, PStitchForm::SequinMode, PStitchForm::Move},
};

struct FormTable {
    PStitchForm forms[kCommands][2];
    constexpr FormTable() : forms{} {
        for (auto& f : forms) f[0] = f[1] = PStitchForm::Move;
        for (int c = PSF_FirstChenille; c <= PSF_LastChenille; ++c) forms[c][0] = forms[c][1] = PStitchForm::Stitch;
        for (const FormRow& r : kFormRows) {
            forms[r.flag][kDSTColumn] = r.dst;
            forms[r.flag][kEXPColumn] = r.exp;
        }
    }
};
constexpr FormTable kForms;

inline PStitchForm formOf(uint8_t flag, int column) {
    return flag < kCommands ? kForms.forms[flag][column] : PStitchForm::Move;
}

// v within the 16-bit range; clamped is set when it had to be moved.
inline int16_t clamp16(int64_t v, bool& clamped) {
    if (v > PStitchFile::kMaxPosition) {
        clamped = true;
        return PStitchFile::kMaxPosition;
    }
    if (v < -PStitchFile::kMaxPosition - 1) {
        clamped = true;
        return static_cast<int16_t>(-PStitchFile::kMaxPosition - 1);
    }
    return static_cast<int16_t>(v);
}

// ---- writing ----

// The bytes of a file as they are made: room is taken ahead, so that a
// record is three stores and no capacity check of its own.
class Sink {
public:
    explicit Sink(std::vector<uint8_t>& v, size_t at) : v_(v), at_(at) {}
    uint8_t* take(size_t n) {
        if (at_ + n > v_.size()) v_.resize(std::max(v_.size() * 2, at_ + n + 1024));
        uint8_t* p = v_.data() + at_;
        at_ += n;
        return p;
    }
    void finish() { v_.resize(at_); }

private:
    std::vector<uint8_t>& v_;
    size_t at_;
};

// Room for a record per stitch and an eighth more for jumps, trims and the
// records long moves split into: a design rarely needs more, so the buffer is
// seldom grown (a doubling copies and clears the whole file once more).
size_t firstGuess(size_t stitches, size_t recordBytes) { return (stitches + stitches / 8 + 16) * recordBytes; }

// One out-and-back run of jump records: 'count' moves of 'step' that end
// where they began, and none of whose part-way sums is zero (so that no
// shorter run inside it ends where it began). One of the eight mirror images
// of the square (by 'turn') lets a trim avoid the moves before it.
std::vector<std::pair<int, int>> trimLoop(int count, int step, int turn) {
    std::vector<std::pair<int, int>> moves;
    const int half = count / 2;
    if (count % 2 == 0) {
        moves.assign(static_cast<size_t>(half), {step, 0});
        moves.insert(moves.end(), static_cast<size_t>(half), {-step, 0});
    } else {
        moves.assign(static_cast<size_t>(half), {step, 0});
        moves.push_back({0, step});
        moves.insert(moves.end(), static_cast<size_t>(half - 1), {-step, 0});
        moves.push_back({-step, -step});
    }
    for (auto& [x, y] : moves) {
        if (turn & 1) std::swap(x, y);
        if (turn & 2) x = -x;
        if (turn & 4) y = -y;
    }
    return moves;
}

// Walks the stitches and hands each record to the format: Records has
// kMove (the longest move of one record) and stitch, jump, stop, sequin
// (each with a move) and trimCode.
template <class Records>
class Writer {
public:
    Writer(Records& records, int column, int trimJumps) : r_(records), column_(column), trimJumps_(trimJumps) {}

    void write(const std::vector<PStitch>& stitches) {
        for (const PStitch& s : stitches) {
            const int64_t dx = int64_t(s.x) - x_, dy = int64_t(s.y) - y_;
            PStitchForm form = formOf(s.flags, column_);
            if (form == PStitchForm::SequinMode && (s.flags == PSF_SequinStart) == sequin_) form = PStitchForm::Move;
            switch (form) {
            case PStitchForm::Stitch:
                if (fits(dx, dy)) {
                    r_.stitch(int(dx), int(dy));
                } else {
                    moveTo(dx, dy, 1);
                    r_.stitch(lastX_, lastY_);
                }
                free_ = 0;
                break;
            case PStitchForm::Jump:
                if (fits(dx, dy))
                    jump(int(dx), int(dy));
                else
                    moveTo(dx, dy, 0);
                break;
            case PStitchForm::Move: moveTo(dx, dy, 0); break;
            case PStitchForm::Stop:
                moveTo(dx, dy, 1);
                r_.stop(lastX_, lastY_);
                free_ = 0;
                break;
            case PStitchForm::SequinMode:
                moveTo(dx, dy, 1);
                r_.sequin(lastX_, lastY_);
                sequin_ = !sequin_;
                free_ = 0;
                break;
            case PStitchForm::Trim:
                moveTo(dx, dy, 0);
                if (trimJumps_ == 0) {
                    r_.trimCode();
                    free_ = 0;
                } else {
                    trimByJumps();
                }
                break;
            }
            x_ = s.x;
            y_ = s.y;
        }
    }

private:
    static constexpr int kRing = 128;  // more than the most jumps a trim takes

    bool fits(int64_t dx, int64_t dy) const {
        return dx <= Records::kMove && dx >= -Records::kMove && dy <= Records::kMove && dy >= -Records::kMove;
    }
    void jump(int dx, int dy) {
        r_.jump(dx, dy);
        freeMoves_[free_ % kRing] = {dx, dy};
        ++free_;
    }
    // Jump records for the move; with keepLast the last step is left for
    // the caller's own record (lastX_, lastY_), which may be of no length.
    void moveTo(int64_t dx, int64_t dy, bool keepLast) {
        const int limit = Records::kMove;
        while (dx > limit || dx < -limit || dy > limit || dy < -limit || (!keepLast && (dx || dy))) {
            int sx = int(std::clamp<int64_t>(dx, -limit, limit));
            int sy = int(std::clamp<int64_t>(dy, -limit, limit));
            jump(sx, sy);
            dx -= sx;
            dy -= sy;
        }
        lastX_ = int(dx);
        lastY_ = int(dy);
    }
    // The trim's run of jumps. A reader takes the first run of trimJumps_
    // jump records that ends where it began for the trim: the run is chosen
    // so that no such run begins among the jumps just before it.
    void trimByJumps() {
        const int n = trimJumps_;
        const int before = std::min(free_, n - 1);
        for (int step = 1;; ++step)
            for (int turn = 0; turn < 8; ++turn) {
                std::vector<std::pair<int, int>> loop = trimLoop(n, step, turn);
                bool clear = true;
                // A run of m jumps before and n - m of the loop.
                int64_t tx = 0, ty = 0;
                for (int m = 1; m <= before && clear; ++m) {
                    const auto& [jx, jy] = freeMoves_[(free_ - m) % kRing];
                    tx += jx;
                    ty += jy;
                    int64_t lx = 0, ly = 0;
                    for (int i = 0; i < n - m; ++i) {
                        lx += loop[size_t(i)].first;
                        ly += loop[size_t(i)].second;
                    }
                    if (tx + lx == 0 && ty + ly == 0) clear = false;
                }
                if (!clear && step < Records::kMove) continue;
                for (const auto& [lx, ly] : loop) r_.jump(lx, ly);
                free_ = 0;
                return;
            }
    }

    Records& r_;
    const int column_;
    const int trimJumps_;
    int64_t x_ = 0, y_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool sequin_ = false;
    // The jump records since the last record of another kind or trim.
    int free_ = 0;
    std::pair<int, int> freeMoves_[kRing];
};

// ---- reading ----

// Turns records into stitches: positions followed in 64 bits and clamped
// only into the stitch; a colour change starts the next thread; a run of
// trimJumps jump records that ends where it began is a trim (the jumps of no
// length right after it belong to it).
class Reader {
public:
    Reader(PStitchFileData& out, int trimJumps) : out_(out), trimJumps_(trimJumps) {}

    void stitch(int dx, int dy) { emit(dx, dy, PSF_Normal); }
    void stop(int dx, int dy) {
        colour_ = (colour_ + 1) & 0xFF;
        emit(dx, dy, PSF_ColorChange);
    }
    void sequin(int dx, int dy) {
        emit(dx, dy, sequin_ ? PSF_SequinEnd : PSF_SequinStart);
        sequin_ = !sequin_;
    }
    void trimCode() { emit(0, 0, PSF_Trim); }
    void unknown(int dx, int dy) {
        ++out_.unknownCommands;
        jump(dx, dy);
    }
    void jump(int dx, int dy) {
        if (trimJumps_ == 0) {
            emit(dx, dy, PSF_Jump);
            return;
        }
        if (afterTrim_ && dx == 0 && dy == 0) return;
        const int clampsBefore = out_.clampedStitches;
        const int64_t bx = x_, by = y_;
        emit(dx, dy, PSF_Jump);
        afterTrim_ = false;
        Free& f = free_[run_ % kRing];
        f = {bx, by, out_.clampedStitches != clampsBefore};
        ++run_;
        if (run_ < trimJumps_) return;
        const Free& first = free_[(run_ - trimJumps_) % kRing];
        if (first.x != x_ || first.y != y_) return;
        for (int i = 1; i <= trimJumps_; ++i) out_.clampedStitches -= free_[(run_ - i) % kRing].clamped;
        out_.stitches.resize(out_.stitches.size() - size_t(trimJumps_));
        emit(0, 0, PSF_Trim);
        afterTrim_ = true;
    }

private:
    static constexpr int kRing = 128;
    struct Free {
        int64_t x, y;  // where the jump began
        bool clamped;
    };

    void emit(int dx, int dy, uint8_t flag) {
        x_ += dx;
        y_ += dy;
        if (flag != PSF_Jump) {
            run_ = 0;
            afterTrim_ = false;
        }
        bool clamped = false;
        out_.stitches.emplace_back(clamp16(x_, clamped), clamp16(y_, clamped), flag, static_cast<uint8_t>(colour_));
        out_.clampedStitches += clamped;
    }

    PStitchFileData& out_;
    const int trimJumps_;
    int64_t x_ = 0, y_ = 0;
    int colour_ = 0;
    bool sequin_ = false;
    bool afterTrim_ = false;
    int run_ = 0;  // jump records since the last other stitch or trim
    Free free_[kRing];
};

// ---- DST ----
constexpr size_t kDSTHeader = 512;
constexpr int kDSTMove = 121;  // 81 + 27 + 9 + 3 + 1
constexpr int kMaxRecords = 20'000'000;
// Byte 2 of a record: two bits always set, then the kind.
constexpr uint8_t kDSTSet = 0x03, kDSTJump = 0x80, kDSTStop = 0xC0, kDSTSequin = 0x40, kDSTKind = 0xC0;
constexpr uint8_t kDSTEnd = 0xF3;

// Bit of each ternary digit in the record, for x and y: {byte, +bit, -bit}.
struct Digit {
    int weight, byte, xPlus, xMinus, yPlus, yMinus;
};
constexpr Digit kDigits[] = {
    {81, 2, 0x04, 0x08, 0x20, 0x10}, {27, 1, 0x04, 0x08, 0x20, 0x10}, {9, 0, 0x04, 0x08, 0x20, 0x10},
    {3, 1, 0x01, 0x02, 0x80, 0x40},  {1, 0, 0x01, 0x02, 0x80, 0x40},
};

// The record bits of every move on each axis (bytes 0-2 in the low three
// bytes of a word) and the move each record byte stands for: a record is
// made by two look-ups and read by three.
struct DSTTables {
    uint32_t x[2 * kDSTMove + 1], y[2 * kDSTMove + 1];
    struct Move {
        int8_t dx, dy;
    } byteMove[3][256];
    constexpr DSTTables() : x{}, y{}, byteMove{} {
        for (int v = -kDSTMove; v <= kDSTMove; ++v)
            for (int axis = 0; axis < 2; ++axis) {
                // Balanced ternary, largest weight first: each digit is -1, 0 or +1.
                uint32_t bits = 0;
                int rest = v;
                for (const Digit& d : kDigits) {
                    const int half = d.weight / 2;
                    if (rest > half) {
                        bits |= uint32_t(axis == 0 ? d.xPlus : d.yPlus) << (8 * d.byte);
                        rest -= d.weight;
                    } else if (rest < -half) {
                        bits |= uint32_t(axis == 0 ? d.xMinus : d.yMinus) << (8 * d.byte);
                        rest += d.weight;
                    }
                }
                (axis == 0 ? x : y)[v + kDSTMove] = bits;
            }
        for (int byte = 0; byte < 3; ++byte)
            for (int b = 0; b < 256; ++b) {
                int dx = 0, dy = 0;
                for (const Digit& d : kDigits) {
                    if (d.byte != byte) continue;
                    if (b & d.xPlus) dx += d.weight;
                    if (b & d.xMinus) dx -= d.weight;
                    if (b & d.yPlus) dy += d.weight;
                    if (b & d.yMinus) dy -= d.weight;
                }
                byteMove[byte][b] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy)};
            }
    }
};
constexpr DSTTables kDST;

struct DSTRecords {
    static constexpr int kMove = kDSTMove;
    explicit DSTRecords(Sink& sink) : sink_(sink) {}
    void put(int dx, int dy, uint8_t kind) {
        const uint32_t r = kDST.x[dx + kDSTMove] | kDST.y[dy + kDSTMove] | uint32_t(kDSTSet | kind) << 16;
        uint8_t* p = sink_.take(3);
        p[0] = uint8_t(r);
        p[1] = uint8_t(r >> 8);
        p[2] = uint8_t(r >> 16);
        x += dx;
        y += dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        ++records;
    }
    void stitch(int dx, int dy) { put(dx, dy, 0); }
    void jump(int dx, int dy) { put(dx, dy, kDSTJump); }
    void stop(int dx, int dy) {
        put(dx, dy, kDSTStop);
        ++colours;
    }
    void sequin(int dx, int dy) { put(dx, dy, kDSTSequin); }
    void trimCode() {}  // DST has none: trims are always jumps

    Sink& sink_;
    int64_t x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    int records = 0, colours = 0;
};

// The decimal number of a header field "KEY:value\r"; false when the key is
// missing or its value is not a number. A key counts only where a field
// starts (after a carriage return): the label may hold text such as "ST:".
bool headerNumber(const uint8_t* h, const char* key, long& value) {
    const char* begin = reinterpret_cast<const char*>(h);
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
constexpr uint8_t kEXPStop = 0x01, kEXPJump = 0x04, kEXPOtherJump = 0x02, kEXPTrim = 0x80;

int8_t signedByte(uint8_t b) { return static_cast<int8_t>(b); }

struct EXPRecords {
    static constexpr int kMove = kEXPMove;
    explicit EXPRecords(Sink& sink) : sink_(sink) {}
    void stitch(int dx, int dy) {
        uint8_t* p = sink_.take(2);
        p[0] = uint8_t(int8_t(dx));
        p[1] = uint8_t(int8_t(dy));
    }
    void command(uint8_t code, int dx, int dy) {
        uint8_t* p = sink_.take(4);
        p[0] = kEscape;
        p[1] = code;
        p[2] = uint8_t(int8_t(dx));
        p[3] = uint8_t(int8_t(dy));
    }
    void jump(int dx, int dy) { command(kEXPJump, dx, dy); }
    void stop(int dx, int dy) { command(kEXPStop, dx, dy); }
    void sequin(int dx, int dy) { jump(dx, dy); }  // never asked: EXP has no sequin code
    // The trim's two bytes after its code are no move.
    void trimCode() { command(kEXPTrim, 0x07, 0x00); }

    Sink& sink_;
};

// Only a regular file is read (a FIFO or a device in its place is not waited
// on), and no more of it than the bound: a file whose size is over it is
// refused before any of it is read.
// read() until count bytes or the end of the file: the bytes read, -1 on
// an error.
ssize_t readAll(int fd, uint8_t* to, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, to + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool readFile(const PString& path, std::string& data, int& result) {
    std::error_code error;
    const std::string host = hostPath(path);
    if (const auto size = std::filesystem::file_size(host, error); !error && size > PStitchFile::kMaxFileSize) {
        result = PStitchFile::InvalidData;
        return false;
    }
    switch (platform::files::readRegularFile(host, PStitchFile::kMaxFileSize, data)) {
    case platform::files::ReadStatus::Ok: break;
    case platform::files::ReadStatus::TooLarge: result = PStitchFile::InvalidData; return false;
    default: result = PStitchFile::CannotOpen; return false;
    }
    return true;
}

// The first bytes of the regular file at host (as many as head holds, or
// the whole of a shorter file); false for what cannot be read or is over
// the readers' bound.
template <size_t N>
bool readFileHead(const std::string& host, uint8_t (&head)[N], size_t& got) {
    got = 0;
    const int fd = platform::files::openRegularFile(host);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) <= PStitchFile::kMaxFileSize;
    const size_t want = ok ? std::min(N, static_cast<size_t>(st.st_size)) : 0;
    while (ok && got < want) {
        const ssize_t r = ::pread(fd, head + got, want - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        ok = r > 0;
        if (ok) got += static_cast<size_t>(r);
    }
    close(fd);
    return ok;
}

bool isDSTHeaderAt(const uint8_t* bytes, size_t size) {
    if (size < kDSTHeader || std::memcmp(bytes, "LA:", 3) != 0) return false;
    long st = 0, co = 0;
    return headerNumber(bytes, "ST:", st) && headerNumber(bytes, "CO:", co);
}

int decodeDST(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine);
int decodeEXP(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine);
int decodeJEF(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine);

// What getFileFormatFromBytes answers, from the bytes where they lie.
int formatFromBytes(const uint8_t* bytes, size_t size, int byExtension) {
    if (readDesignContainerFormat(bytes, size) >= 0)
        return byExtension == PDFF_TVX || byExtension == PDFF_TVO ? byExtension : PDFF_StitchContainer;
    if (isDSTHeaderAt(bytes, size)) return PDFF_DST;
    // EXP has no header: a name that says EXP and a stream that reads.
    PStitchFileData probe;
    if (byExtension == PDFF_EXP)
        return decodeEXP(bytes, size, probe, StitchOptions()) == PStitchFile::Ok ? PDFF_EXP : PDFF_None;
    if (byExtension == PDFF_JEF)
        return decodeJEF(bytes, size, probe, StitchOptions()) == PStitchFile::Ok ? PDFF_JEF : PDFF_None;
    return byExtension;
}

}  // namespace

PStitchForm PStitchFile::writtenForm(int flag, int format) {
    if (flag < 0 || flag >= kCommands) return PStitchForm::Move;
    // A format without DST's sequin code writes its commands as EXP does.
    return kForms.forms[flag][format == PDFF_DST ? kDSTColumn : kEXPColumn];
}

int PStitchFile::jumpsPerTrim(int format, const StitchOptions& machine) {
    const bool hasTrimCode = format == PDFF_EXP;
    if (hasTrimCode && machine.getHasTrimCode() && !machine.getTrimsAsJumps()) return 0;
    const int n = machine.getJumpsPerTrim();
    return n <= 0 ? kDefaultJumpsPerTrim : std::clamp(n, 2, 99);
}

int PFileFormat::isDSTHeader(const std::vector<uint8_t>& bytes) { return isDSTHeaderAt(bytes.data(), bytes.size()); }

int PStitchFile::readDST(const std::vector<uint8_t>& bytes, PStitchFileData& out, const StitchOptions& machine) {
    return decodeDST(bytes.data(), bytes.size(), out, machine);
}

namespace {
// The DST records after the header, decoded as they come: from the bytes
// where they lie, or piece by piece as a file is read, never whole.
class DSTDecoder {
public:
    // The header (kDSTHeader bytes) of a file of the size given; ok() tells
    // whether it is one this reader takes.
    DSTDecoder(const uint8_t* header, size_t fileSize, const StitchOptions& machine)
        : reader_(data_, PStitchFile::jumpsPerTrim(PDFF_DST, machine)) {
        if (fileSize > PStitchFile::kMaxFileSize || !isDSTHeaderAt(header, fileSize)) return;
        long colourCount = 0;
        headerNumber(header, "ST:", stitchCount_);
        headerNumber(header, "CO:", colourCount);
        if (stitchCount_ < 0 || stitchCount_ > kMaxRecords || colourCount < 0 || colourCount > stitchCount_) return;
        // The label: what follows "LA:" up to the carriage return, without the padding.
        std::string label(reinterpret_cast<const char*>(header) + 3, 16);
        label = label.substr(0, label.find_first_of("\r\0", 0, 2));
        while (!label.empty() && label.back() == ' ') label.pop_back();
        data_.label = PString(label);
        // Room once, for what the file can hold whatever its header says.
        data_.stitches.reserve(static_cast<size_t>(std::min<long>(stitchCount_, long((fileSize - kDSTHeader) / 3))));
        ok_ = true;
    }
    bool ok() const { return ok_; }
    bool ended() const { return ended_; }
    // Decodes the whole records of the bytes up to the end record; answers
    // the bytes taken (a multiple of 3).
    size_t feed(const uint8_t* rec, size_t size) {
        // Kept in locals through the loop, so that the walk runs in registers.
        const uint8_t* const first = rec;
        const uint8_t* const last = rec + size;
        size_t records = records_;
        bool ended = ended_;
        for (; !ended && last - rec >= 3; rec += 3) {
            if (rec[2] == kDSTEnd) {
                ended = true;
                break;
            }
            ++records;
            const auto m0 = kDST.byteMove[0][rec[0]], m1 = kDST.byteMove[1][rec[1]], m2 = kDST.byteMove[2][rec[2]];
            const int dx = m0.dx + m1.dx + m2.dx, dy = m0.dy + m1.dy + m2.dy;
            switch (rec[2] & kDSTKind) {
            case 0: reader_.stitch(dx, dy); break;
            case kDSTJump: reader_.jump(dx, dy); break;
            case kDSTStop: reader_.stop(dx, dy); break;
            default: reader_.sequin(dx, dy); break;
            }
        }
        records_ = records;
        ended_ = ended;
        return static_cast<size_t>(rec - first);
    }
    int finish(PStitchFileData& out) {
        // No end record: the file was cut short. A count beyond what the
        // file holds (the end record may be counted) is refused too.
        if (!ok_ || !ended_ || static_cast<size_t>(stitchCount_) > records_ + 1) return PStitchFile::InvalidData;
        out = std::move(data_);
        return PStitchFile::Ok;
    }

private:
    PStitchFileData data_;
    Reader reader_;
    long stitchCount_ = 0;
    size_t records_ = 0;
    bool ok_ = false, ended_ = false;
};

// The readers work on the bytes where they lie: a file read from disk is
// decoded from the buffer it was read into, with no copy of it.
int decodeDST(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine) {
    if (size < kDSTHeader) return PStitchFile::InvalidData;
    DSTDecoder decoder(bytes, size, machine);
    if (!decoder.ok()) return PStitchFile::InvalidData;
    decoder.feed(bytes + kDSTHeader, size - kDSTHeader);
    return decoder.finish(out);
}

// A regular file opened to be decoded a piece at a time, with its size;
// closed when it goes.
struct StreamedFile {
    explicit StreamedFile(const PString& path) {
        platform::files::ReadStatus why = platform::files::ReadStatus::Ok;
        fd = platform::files::openRegularFile(hostPath(path), &why);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0) size = static_cast<size_t>(st.st_size), stated = true;
    }
    ~StreamedFile() {
        if (fd >= 0) ::close(fd);
    }
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;
    bool ok() const { return fd >= 0 && stated; }
    int fd = -1;
    size_t size = 0;
    bool stated = false;
};

// A DST file decoded as it is read, a piece at a time: the stitches are
// the only copy of the design the read makes.
int streamDST(const PString& path, PStitchFileData& out, const StitchOptions& machine) {
    const StreamedFile file(path);
    if (!file.ok()) return PStitchFile::CannotOpen;
    const int fd = file.fd;
    const size_t size = file.size;
    // Refused before a byte of it is read.
    if (size > PStitchFile::kMaxFileSize) return PStitchFile::InvalidData;
    uint8_t header[kDSTHeader];
    const ssize_t got = readAll(fd, header, sizeof header);
    if (got < 0) return PStitchFile::CannotOpen;
    if (static_cast<size_t>(got) < sizeof header) return PStitchFile::InvalidData;
    DSTDecoder decoder(header, size, machine);
    if (!decoder.ok()) return PStitchFile::InvalidData;
    // Whole records per piece; a record cut by a piece's end waits for the
    // next one. The bytes read stop at the bound whatever the file grows to.
    std::vector<uint8_t> piece(3 * 21845 + 2);
    size_t held = 0, total = sizeof header;
    while (!decoder.ended()) {
        const ssize_t n = readAll(fd, piece.data() + held, piece.size() - held);
        if (n < 0) return PStitchFile::CannotOpen;
        if (n == 0) break;
        total += static_cast<size_t>(n);
        if (total > PStitchFile::kMaxFileSize) return PStitchFile::InvalidData;
        held += static_cast<size_t>(n);
        const size_t taken = decoder.feed(piece.data(), held);
        std::memmove(piece.data(), piece.data() + taken, held - taken);
        held -= taken;
    }
    return decoder.finish(out);
}
}  // namespace

std::vector<uint8_t> PStitchFile::writeDST(const PStitchFileData& data, const StitchOptions& machine) {
    std::vector<uint8_t> out(kDSTHeader + firstGuess(data.stitches.size(), 3), ' ');
    Sink sink(out, kDSTHeader);
    DSTRecords records(sink);
    Writer<DSTRecords>(records, kDSTColumn, jumpsPerTrim(PDFF_DST, machine)).write(data.stitches);
    uint8_t* end = sink.take(3);
    end[0] = end[1] = 0;
    end[2] = kDSTEnd;
    sink.finish();

    std::string label = data.label.str().substr(0, 16);
    for (char& c : label)
        if (c == '\r' || c == '\x1a') c = ' ';
    const int64_t px = records.x, py = records.y;
    char head[160];
    int n = std::snprintf(head, sizeof head,
                          "LA:%-16s\rST:%7d\rCO:%3d\r+X:%5d\r-X:%5d\r+Y:%5d\r-Y:%5d\r"
                          "AX:%c%5d\rAY:%c%5d\rMX:+%5d\rMY:+%5d\rPD:******\r\x1a",
                          label.c_str(), records.records, records.colours, int(records.maxX), int(-records.minX),
                          int(records.maxY), int(-records.minY), px < 0 ? '-' : '+', int(px < 0 ? -px : px),
                          py < 0 ? '-' : '+', int(py < 0 ? -py : py), 0, 0);
    std::memset(out.data(), ' ', kDSTHeader);
    std::memcpy(out.data(), head, static_cast<size_t>(std::clamp(n, 0, int(kDSTHeader))));
    return out;
}

int PStitchFile::readEXP(const std::vector<uint8_t>& bytes, PStitchFileData& out, const StitchOptions& machine) {
    return decodeEXP(bytes.data(), bytes.size(), out, machine);
}

namespace {
// The EXP records, decoded as they come: from the bytes where they lie, or
// piece by piece as a file is read, never whole.
class EXPDecoder {
public:
    // A file of the size given; ok() tells whether it is one this reader takes.
    EXPDecoder(size_t fileSize, const StitchOptions& machine)
        : reader_(data_, PStitchFile::jumpsPerTrim(PDFF_EXP, machine)) {
        if (fileSize > PStitchFile::kMaxFileSize || fileSize % 2 != 0) return;
        // Room once: a record is at least two bytes.
        data_.stitches.reserve(fileSize / 2);
        ok_ = true;
    }
    bool ok() const { return ok_; }
    // Decodes the whole records of the bytes; answers the bytes taken (an
    // escape waits for the two bytes of its move).
    size_t feed(const uint8_t* bytes, size_t size) {
        size_t at = 0;
        while (size - at >= 2) {
            const uint8_t a = bytes[at], b = bytes[at + 1];
            if (a != kEscape) {
                reader_.stitch(signedByte(a), signedByte(b));
                at += 2;
                continue;
            }
            // An escape and its command are followed by two bytes of move.
            if (size - at < 4) break;
            const int dx = signedByte(bytes[at + 2]), dy = signedByte(bytes[at + 3]);
            at += 4;
            switch (b) {
            case kEXPStop: reader_.stop(dx, dy); break;
            case kEXPOtherJump:
            case kEXPJump: reader_.jump(dx, dy); break;
            case kEXPTrim: reader_.trimCode(); break;
            // A code this reader does not know still moves the frame: the
            // needle stays up and the open says how many there were.
            default: reader_.unknown(dx, dy); break;
            }
        }
        return at;
    }
    // Bytes left over at the end (an escape without its move, half a
    // record) make the file bad.
    int finish(size_t leftOver, PStitchFileData& out) {
        if (!ok_ || leftOver != 0) return PStitchFile::InvalidData;
        out = std::move(data_);
        return PStitchFile::Ok;
    }

private:
    PStitchFileData data_;
    Reader reader_;
    bool ok_ = false;
};

int decodeEXP(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine) {
    EXPDecoder decoder(size, machine);
    if (!decoder.ok()) return PStitchFile::InvalidData;
    return decoder.finish(size - decoder.feed(bytes, size), out);
}

// An EXP file decoded as it is read, a piece at a time: the stitches are
// the only copy of the design the read makes.
int streamEXP(const PString& path, PStitchFileData& out, const StitchOptions& machine) {
    const StreamedFile file(path);
    if (!file.ok()) return PStitchFile::CannotOpen;
    const int fd = file.fd;
    // Refused before a byte of it is read.
    EXPDecoder decoder(file.size, machine);
    if (!decoder.ok()) return PStitchFile::InvalidData;
    // A record cut by a piece's end waits for the next one. The bytes read
    // stop at the bound whatever the file grows to.
    std::vector<uint8_t> piece(64 * 1024);
    size_t held = 0, total = 0;
    for (;;) {
        const ssize_t n = readAll(fd, piece.data() + held, piece.size() - held);
        if (n < 0) return PStitchFile::CannotOpen;
        if (n == 0) break;
        total += static_cast<size_t>(n);
        if (total > PStitchFile::kMaxFileSize) return PStitchFile::InvalidData;
        held += static_cast<size_t>(n);
        const size_t taken = decoder.feed(piece.data(), held);
        std::memmove(piece.data(), piece.data() + taken, held - taken);
        held -= taken;
    }
    return decoder.finish(held, out);
}
}  // namespace

std::vector<uint8_t> PStitchFile::writeEXP(const PStitchFileData& data, const StitchOptions& machine) {
    std::vector<uint8_t> out(firstGuess(data.stitches.size(), 2));
    Sink sink(out, 0);
    EXPRecords records(sink);
    Writer<EXPRecords>(records, kEXPColumn, jumpsPerTrim(PDFF_EXP, machine)).write(data.stitches);
    sink.finish();
    return out;
}

// ---- JEF ----
// A 116-byte head (where the records start, the date, the thread and record
// counts, the hoop and the design's reach), a palette index and a thread
// type per thread, then EXP-like 2-byte records with y downward: 0x80 0x01
// changes the thread, 0x80 0x02 moves with the needle up, 0x80 0x10 ends.
namespace {
constexpr size_t kJEFHeader = 116;
constexpr uint8_t kJEFStop = 0x01, kJEFJump = 0x02, kJEFEnd = 0x10;
constexpr int kJEFMaxThreads = 4096;
constexpr int32_t kJEFFlags = 0x14, kJEFThreadType = 0x0D;
// The machine's hoops, each with its code and its inside in tenths of a
// millimetre; the head keeps the margins of the first four, in code order.
struct JEFHoop {
    int code, width, height;
};
constexpr JEFHoop kJEFHoops[] = {{0, 1100, 1100}, {1, 500, 500}, {2, 1400, 2000}, {3, 1260, 1100}, {4, 2000, 2000}};
// The hoops from the smallest: the first that holds the design is written.
constexpr int kJEFHoopChoice[] = {1, 0, 3, 2, 4};

void putLE32(uint8_t* p, int64_t v) {
    const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v));
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}
int64_t getLE32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

struct JEFRecords {
    static constexpr int kMove = 127;
    explicit JEFRecords(Sink& sink) : sink_(sink) {}
    void track(int dx, int dy) {
        x += dx;
        y += dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void stitch(int dx, int dy) {
        uint8_t* p = sink_.take(2);
        p[0] = uint8_t(int8_t(dx));
        p[1] = uint8_t(int8_t(-dy));
        track(dx, dy);
    }
    void command(uint8_t code, int dx, int dy) {
        uint8_t* p = sink_.take(4);
        p[0] = kEscape;
        p[1] = code;
        p[2] = uint8_t(int8_t(dx));
        p[3] = uint8_t(int8_t(-dy));
        track(dx, dy);
    }
    void jump(int dx, int dy) { command(kJEFJump, dx, dy); }
    void stop(int dx, int dy) { command(kJEFStop, dx, dy); }
    void sequin(int dx, int dy) { jump(dx, dy); }  // never asked: JEF has no sequin code
    void trimCode() {}                             // never asked: JEF trims are jumps

    Sink& sink_;
    int64_t x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
};

int decodeJEFRecords(const uint8_t* bytes, size_t size, size_t at, Reader& reader) {
    while (size - at >= 2) {
        const uint8_t a = bytes[at], b = bytes[at + 1];
        if (a != kEscape) {
            reader.stitch(signedByte(a), -signedByte(b));
            at += 2;
            continue;
        }
        if (b == kJEFEnd) return PStitchFile::Ok;
        if (size - at < 4) break;
        const int dx = signedByte(bytes[at + 2]), dy = -signedByte(bytes[at + 3]);
        at += 4;
        switch (b) {
        case kJEFStop: reader.stop(dx, dy); break;
        case kJEFJump: reader.jump(dx, dy); break;
        default: reader.unknown(dx, dy); break;
        }
    }
    // No end record: the file was cut short.
    return PStitchFile::InvalidData;
}

int decodeJEF(const uint8_t* bytes, size_t size, PStitchFileData& out, const StitchOptions& machine) {
    if (size < kJEFHeader || size > PStitchFile::kMaxFileSize) return PStitchFile::InvalidData;
    const int64_t start = getLE32(bytes), threads = getLE32(bytes + 24);
    // The palette lies between the head and the records, inside the file.
    if (threads < 0 || threads > kJEFMaxThreads) return PStitchFile::InvalidData;
    if (start < int64_t(kJEFHeader) + 8 * threads || start > int64_t(size)) return PStitchFile::InvalidData;
    PStitchFileData data;
    data.stitches.reserve((size - size_t(start)) / 2);
    Reader reader(data, PStitchFile::jumpsPerTrim(PDFF_JEF, machine));
    if (decodeJEFRecords(bytes, size, size_t(start), reader) != PStitchFile::Ok) return PStitchFile::InvalidData;
    out = std::move(data);
    return PStitchFile::Ok;
}
}  // namespace

int PStitchFile::readJEF(const std::vector<uint8_t>& bytes, PStitchFileData& out, const StitchOptions& machine) {
    return decodeJEF(bytes.data(), bytes.size(), out, machine);
}

std::vector<uint8_t> PStitchFile::writeJEF(const PStitchFileData& data, const StitchOptions& machine) {
    // The threads in sewing order: the first stitch's, then each change's.
    // A change that is the first stitch still follows a thread of its own:
    // the moves written before it are read in the thread before the change,
    // which the reader numbers one lower.
    std::vector<int> threads;
    for (const PStitch& s : data.stitches) {
        const bool change = writtenForm(s.flags, PDFF_JEF) == PStitchForm::Stop;
        if (threads.empty()) threads.push_back(change ? (s.getColor() + 255) & 0xFF : s.getColor());
        if (change) threads.push_back(s.getColor());
    }
    const size_t start = kJEFHeader + 8 * threads.size();
    std::vector<uint8_t> out(start + firstGuess(data.stitches.size(), 2), 0);
    Sink sink(out, start);
    JEFRecords records(sink);
    Writer<JEFRecords>(records, kEXPColumn, jumpsPerTrim(PDFF_JEF, machine)).write(data.stitches);
    uint8_t* end = sink.take(2);
    end[0] = kEscape;
    end[1] = kJEFEnd;
    sink.finish();

    uint8_t* h = out.data();
    putLE32(h, int64_t(start));
    putLE32(h + 4, kJEFFlags);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d%H%M%S", &local);
    std::memcpy(h + 8, date, 14);
    putLE32(h + 24, int64_t(threads.size()));
    putLE32(h + 28, int64_t((out.size() - start) / 2));
    // The design's reach from its start point: left, top, right, bottom.
    const int64_t reach[4] = {-records.minX, records.maxY, records.maxX, -records.minY};
    auto margins = [&](const JEFHoop& hoop, int64_t m[4]) {
        const int64_t halfW = hoop.width / 2, halfH = hoop.height / 2;
        m[0] = halfW - reach[0];
        m[1] = halfH - reach[1];
        m[2] = halfW - reach[2];
        m[3] = halfH - reach[3];
        return m[0] >= 0 && m[1] >= 0 && m[2] >= 0 && m[3] >= 0;
    };
    int hoopCode = kJEFHoopChoice[std::size(kJEFHoopChoice) - 1];
    for (int code : kJEFHoopChoice) {
        int64_t m[4];
        if (margins(kJEFHoops[code], m)) {
            hoopCode = code;
            break;
        }
    }
    putLE32(h + 32, hoopCode);
    for (int i = 0; i < 4; ++i) putLE32(h + 36 + 4 * i, reach[i]);
    for (int hoop = 0; hoop < 4; ++hoop) {
        int64_t m[4];
        const bool fits = margins(kJEFHoops[hoop], m);
        for (int i = 0; i < 4; ++i) putLE32(h + 52 + 16 * hoop + 4 * i, fits ? m[i] : -1);
    }
    // The machine's palette has 78 threads, numbered from 1; a design's
    // thread slot is written as one of them, its types all plain.
    for (size_t i = 0; i < threads.size(); ++i) {
        putLE32(h + kJEFHeader + 4 * i, threads[i] % 78 + 1);
        putLE32(h + kJEFHeader + 4 * threads.size() + 4 * i, kJEFThreadType);
    }
    return out;
}

// ---- the formats by code ----
namespace {
int streamJEF(const PString& path, PStitchFileData& out, const StitchOptions& machine) {
    std::string bytes;
    int result = 0;
    if (!readFile(path, bytes, result)) return result;
    return decodeJEF(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, machine);
}

// Each stitch format read and written here: its code, its extension, how a
// file of it is read and how its bytes are made.
struct StitchFormatRow {
    int code;
    const char* extension;
    int (*read)(const PString&, PStitchFileData&, const StitchOptions&);
    std::vector<uint8_t> (*write)(const PStitchFileData&, const StitchOptions&);
};
constexpr StitchFormatRow kStitchFormats[] = {
    {PDFF_DST, ".DST", streamDST, PStitchFile::writeDST},
    {PDFF_EXP, ".EXP", streamEXP, PStitchFile::writeEXP},
    {PDFF_JEF, ".JEF", streamJEF, PStitchFile::writeJEF},
};

const StitchFormatRow* stitchFormat(int code) {
    for (const StitchFormatRow& r : kStitchFormats)
        if (r.code == code) return &r;
    return nullptr;
}
}  // namespace

int PStitchFile::isStitchFormat(int format) { return stitchFormat(format) ? 1 : 0; }

int PStitchFile::formatOfExtension(const PString& extension) {
    std::string e = extension.str();
    if (e.empty() || e[0] != '.') e.insert(0, 1, '.');
    for (const StitchFormatRow& r : kStitchFormats)
        if (strcasecmp(e.c_str(), r.extension) == 0) return r.code;
    return PDFF_None;
}

int PStitchFile::read(const PString& path, int format, PStitchFileData& out, const StitchOptions& machine) {
    const StitchFormatRow* row = stitchFormat(format);
    return row ? row->read(path, out, machine) : InvalidData;
}

int PStitchFile::write(const PString& path, int format, const PStitchFileData& data, const StitchOptions& machine) {
    const StitchFormatRow* row = stitchFormat(format);
    if (!row) return InvalidData;
    std::vector<uint8_t> bytes = row->write(data, machine);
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
    } kExtensions[] = {
        {"DST", PDFF_DST},    {"EXP", PDFF_EXP},    {"JEF", PDFF_JEF},         {"TVS", PDFF_StitchContainer},
        {"TVX", PDFF_TVX},    {"VUV", PDFF_TVX},    {"LAS", PDFF_TVX},         {"TVO", PDFF_TVO},
        {"PAT", PDFF_Saurer}, {"T15", PDFF_Saurer}, {"10O", PDFF_MachineFile}, {"PUM", PDFF_Proel},
        {"ARC", PDFF_Proel}};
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
    // A design container and a DST file tell themselves by their head: a
    // large design is not read whole only to be recognised, and then again
    // to be opened. Only a file with no header (EXP, JEF) is read through.
    uint8_t head[kDSTHeader];
    size_t headSize = 0;
    if (!readFileHead(p, head, headSize)) return byExtension;
    if (readDesignContainerFormat(head, headSize) >= 0 || isDSTHeaderAt(head, headSize) ||
        (byExtension != PDFF_EXP && byExtension != PDFF_JEF))
        return formatFromBytes(head, headSize, byExtension);
    std::string data;
    int result = 0;
    if (!readFile(path, data, result)) return byExtension;
    return formatFromBytes(reinterpret_cast<const uint8_t*>(data.data()), data.size(), byExtension);
}

int PFileFormat::getFileFormatFromBytes(const std::vector<uint8_t>& bytes, int byExtension) {
    return formatFromBytes(bytes.data(), bytes.size(), byExtension);
}

int PFileFormat::getFileFormatFromTVSFile(const PString& path) {
    std::string data;
    int result = 0;
    if (!readFile(path, data, result)) return PDFF_None;
    int inner = readDesignContainerFormat(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    return inner < 0 ? PDFF_None : inner;
}

int PFileFormat::convertFilterToFileFormat(const PString& pattern) {
    std::string p = pattern.str();
    p = p.substr(0, p.find(';'));
    size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || p.find_first_of("*?", dot) != std::string::npos) return PDFF_None;
    return convertExtToFileFormat(PString(p.substr(dot)));
}
