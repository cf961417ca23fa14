/*
 * Turns a language's texts into one checksummed byte string and back, and checks printf
 * conversions against built-in texts. encode() appends the fields in file order and closes with a
 * CRC; decode() verifies that CRC first, then walks the same fields through a bounded Reader into
 * a local object. write() and read() wrap the two with file access. Matching conversions is a
 * separate step: decode() does not do it, so a caller that uses loaded texts as formats has to
 * call keepConversionsOf() afterwards.
 */
#include "hestor/LanguageResourceFile.h"
#include "core/SafeFile.h"
#include <array>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Bits leave at the low end, so the polynomial is in its reflected form. For i = 128,
        // seven plain shifts bring c to 1 and the eighth gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

uint32_t crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    // The low byte of the running value, mixed with the input byte, picks the table entry that
    // stands for eight single-bit steps.
    for (size_t i = 0; i < n; ++i) c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putU16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void putU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An empty string passes. That suits the file version, which may be empty; template names get
// their own check for emptiness.
bool printableAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Reads fields of a byte string, never past its end.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    bool u16(uint16_t& v) {
        // pos_ never exceeds n_, so the subtraction cannot wrap. Comparing what is left, instead
        // of adding to pos_, keeps a huge count from overflowing in bytes() too.
        if (n_ - pos_ < 2) return false;
        v = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool u32(uint32_t& v) {
        if (n_ - pos_ < 4) return false;
        v = static_cast<uint32_t>(p_[pos_]) | (static_cast<uint32_t>(p_[pos_ + 1]) << 8) |
            (static_cast<uint32_t>(p_[pos_ + 2]) << 16) | (static_cast<uint32_t>(p_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool bytes(size_t count, std::string& out) {
        if (n_ - pos_ < count) return false;
        out.assign(reinterpret_cast<const char*>(p_ + pos_), count);
        pos_ += count;
        return true;
    }
    size_t pos() const { return pos_; }

private:
    const unsigned char* p_;
    size_t n_;
    size_t pos_ = 0;
};

// Always answers false, so that decode() and read() can set the reason and return in one
// statement. A null why is allowed.
bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

uint32_t LanguageResourceFile::checksum(const void* data, size_t size) {
    return crc32(static_cast<const unsigned char*>(data), size);
}

std::string LanguageResourceFile::encode() const {
    const std::string& version = fileVersion.str();
    // An empty result means refusal. It cannot be confused with a valid encoding, which holds at
    // least the magic, the header fields and the checksum.
    if (version.size() > kMaxVersionBytes || !printableAscii(version)) return {};
    if (strings.size() > kMaxStrings) return {};
    std::string s(kMagic, sizeof(kMagic));
    putU16(s, kFormatVersion);
    // The flags field; decode() refuses any value but 0.
    putU16(s, 0);
    putU16(s, static_cast<uint16_t>(version.size()));
    s += version;
    putU32(s, static_cast<uint32_t>(strings.size()));
    for (const auto& [id, text] : strings) {  // the map keeps ids ascending
        // The map's key is an int but the file stores 16 bits, so an id out of range is refused
        // here; the cast below would otherwise fold 65536 onto 0.
        if (id < 0 || id > 0xFFFF) return {};
        const std::string& t = text.str();
        if (t.size() > kMaxStringBytes || t.find('\0') != std::string::npos) return {};
        putU16(s, static_cast<uint16_t>(id));
        putU32(s, static_cast<uint32_t>(t.size()));
        s += t;
    }
    if (dialogTexts.size() > kMaxStrings) return {};
    putU32(s, static_cast<uint32_t>(dialogTexts.size()));
    for (const auto& [key, text] : dialogTexts) {  // ascending by template, then control
        const std::string& name = key.first;
        if (name.empty() || name.size() > kMaxVersionBytes || !printableAscii(name)) return {};
        if (key.second < kCaption || key.second > 0xFFFF) return {};
        const std::string& t = text.str();
        if (t.size() > kMaxStringBytes || t.find('\0') != std::string::npos) return {};
        putU16(s, static_cast<uint16_t>(name.size()));
        s += name;
        // The caption's -1 is written as 0xFFFFFFFF, which decode() turns back by a signed cast.
        putU32(s, static_cast<uint32_t>(key.second));
        putU32(s, static_cast<uint32_t>(t.size()));
        s += t;
    }
    // Has to come last: the sum covers all bytes appended so far, and its own four bytes are not
    // part of it.
    putU32(s, crc32(reinterpret_cast<const unsigned char*>(s.data()), s.size()));
    return s;
}

bool LanguageResourceFile::decode(const std::string& bytes, LanguageResourceFile& out, std::string* why) {
    if (bytes.size() > kMaxFileBytes) return refuse(why, "file too large");
    // The sum is magic, format, flags, version length, string count and checksum: 18 bytes, the
    // size of a version 1 file with no version text and no strings. It also keeps the subtraction
    // of 4 below from wrapping.
    if (bytes.size() < sizeof(kMagic) + 2 + 2 + 2 + 4 + 4) return refuse(why, "truncated");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t body = bytes.size() - 4;
    Reader crcReader(p + body, 4);
    uint32_t storedCrc = 0;
    crcReader.u32(storedCrc);
    if (crc32(p, body) != storedCrc) return refuse(why, "checksum mismatch");

    // This reader stops before the checksum, so no field can be read out of those four bytes.
    Reader r(p, body);
    std::string magic;
    uint16_t format = 0, flags = 0, versionLength = 0;
    r.bytes(sizeof(kMagic), magic);
    if (magic != std::string(kMagic, sizeof(kMagic))) return refuse(why, "not a language resource file");
    if (!r.u16(format) || format < 1 || format > kFormatVersion) return refuse(why, "unknown format version");
    if (!r.u16(flags) || flags != 0) return refuse(why, "unknown flags");
    if (!r.u16(versionLength) || versionLength > kMaxVersionBytes) return refuse(why, "file version too long");
    std::string version;
    if (!r.bytes(versionLength, version)) return refuse(why, "truncated");
    if (!printableAscii(version)) return refuse(why, "file version not printable");
    uint32_t count = 0;
    if (!r.u32(count)) return refuse(why, "truncated");
    if (count > kMaxStrings) return refuse(why, "too many strings");

    LanguageResourceFile f;
    f.fileVersion = PString(version);
    // Starting below 0 lets id 0 come first. Since an equal id is refused as well, duplicates
    // cannot silently overwrite each other.
    int previous = -1;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        uint32_t length = 0;
        if (!r.u16(id) || !r.u32(length)) return refuse(why, "truncated");
        if (static_cast<int>(id) <= previous) return refuse(why, "string ids not ascending");
        // Checked before the bytes are taken, so a text is copied only when its length is within
        // the bound.
        if (length > kMaxStringBytes) return refuse(why, "string too long");
        std::string text;
        if (!r.bytes(length, text)) return refuse(why, "truncated");
        if (text.find('\0') != std::string::npos) return refuse(why, "string holds NUL");
        // Ids arrive in ascending order, so the end is the right hint and each insertion avoids a
        // search.
        f.strings.emplace_hint(f.strings.end(), static_cast<int>(id), PString(std::move(text)));
        previous = id;
    }
    // A version 1 file ends after its strings and leaves dialogTexts empty.
    if (format >= 2) {
        uint32_t dialogCount = 0;
        if (!r.u32(dialogCount)) return refuse(why, "truncated");
        if (dialogCount > kMaxStrings) return refuse(why, "too many dialog texts");
        for (uint32_t i = 0; i < dialogCount; ++i) {
            uint16_t nameLength = 0;
            if (!r.u16(nameLength)) return refuse(why, "truncated");
            if (nameLength == 0 || nameLength > kMaxVersionBytes) return refuse(why, "template name out of bounds");
            std::string name;
            uint32_t control = 0, length = 0;
            if (!r.bytes(nameLength, name) || !r.u32(control) || !r.u32(length)) return refuse(why, "truncated");
            if (!printableAscii(name)) return refuse(why, "template name not printable");
            const int controlId = static_cast<int>(static_cast<int32_t>(control));
            if (controlId < kCaption || controlId > 0xFFFF) return refuse(why, "control id out of bounds");
            if (length > kMaxStringBytes) return refuse(why, "string too long");
            std::string text;
            if (!r.bytes(length, text)) return refuse(why, "truncated");
            if (text.find('\0') != std::string::npos) return refuse(why, "string holds NUL");
            std::pair<std::string, int> key(std::move(name), controlId);
            // Pairs compare by template name, then control id: ("A", 5) may follow ("A", -1), but
            // a repeated ("A", 5) is refused. The last map entry is the previous key, so no
            // separate variable is needed.
            if (!f.dialogTexts.empty() && !(f.dialogTexts.rbegin()->first < key))
                return refuse(why, "dialog texts not ascending");
            f.dialogTexts.emplace_hint(f.dialogTexts.end(), std::move(key), PString(std::move(text)));
        }
    }
    if (r.pos() != body) return refuse(why, "trailing bytes");
    // The caller's object is touched only here, so a refused file leaves it as it was.
    out = std::move(f);
    return true;
}

// Keeps only what affects the arguments; flags and literal widths or precisions are skipped.
// "%1$-5.2lf" gives "%1$lf": the number is kept, "-", "5" and ".2" are passed over, then "l" and
// "f" are added.
std::vector<std::string> LanguageResourceFile::conversionsOf(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::string c;
        size_t j = i + 1;
        auto digits = [&] {
            size_t from = j;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            return text.substr(from, j - from);
        };
        std::string number = digits();
        if (j < text.size() && text[j] == '$' && !number.empty()) {
            c += "%" + number + "$";
            ++j;
        } else {
            // Without a '$' the digits were flags or a width, so they are read again as such. In
            // "%05d" the scan steps back two places, takes "0" as a flag and "5" as the width, and
            // yields "d".
            j -= number.size();
        }
        while (j < text.size() && std::string_view("-+ #0'I").find(text[j]) != std::string_view::npos) ++j;
        if (j < text.size() && text[j] == '*') {
            c += "*";
            ++j;
        } else {
            digits();
        }
        if (j < text.size() && text[j] == '.') {
            ++j;
            if (j < text.size() && text[j] == '*') {
                c += ".*";
                ++j;
            } else {
                digits();
            }
        }
        while (j < text.size() && std::string_view("hlLqjzt").find(text[j]) != std::string_view::npos) c += text[j++];
        // A '%' at the very end is a conversion of its own kind: printf's
        // behaviour on it is undefined.
        c += j < text.size() ? text[j] : '\0';
        // Moves to the conversion character, so the second '%' of "%%" does not start another
        // conversion.
        i = j;
        if (c != "%") out.push_back(std::move(c));
    }
    return out;
}

std::vector<int> LanguageResourceFile::keepConversionsOf(const std::map<int, PString>& builtIn) {
    std::vector<int> replaced;
    for (auto it = strings.begin(); it != strings.end();) {
        std::vector<std::string> own = conversionsOf(it->second.str());
        auto b = builtIn.find(it->first);
        // The lists must match in order as well as content: "%s %d" against a built-in "%d %s" is
        // replaced, since each conversion would read the wrong argument.
        if (own.empty() || (b != builtIn.end() && own == conversionsOf(b->second.str()))) {
            ++it;
            continue;
        }
        replaced.push_back(it->first);
        if (b != builtIn.end()) {
            it->second = b->second;
            ++it;
        } else {
            // erase() answers the next entry, which keeps the loop valid after the removal.
            it = strings.erase(it);
        }
    }
    return replaced;
}

bool LanguageResourceFile::write(const PString& path) const {
    std::string bytes = encode();
    // Refused content stops here, before the existing file is touched.
    return !bytes.empty() && platform::files::writeFileSafely(path.str(), bytes);
}

bool LanguageResourceFile::read(const PString& path, LanguageResourceFile& out, std::string* why) {
    // Only a regular file is opened (never waited on), and one byte more
    // than allowed tells an oversized file from a full one.
    std::string bytes;
    switch (platform::files::readRegularFile(path.str(), kMaxFileBytes, bytes)) {
    case platform::files::ReadStatus::Ok: break;
    case platform::files::ReadStatus::Missing:
    case platform::files::ReadStatus::Unreadable: return refuse(why, "cannot open");
    case platform::files::ReadStatus::NotRegular: return refuse(why, "not a regular file");
    case platform::files::ReadStatus::TooLarge: return refuse(why, "file too large");
    }
    return decode(bytes, out, why);
}
