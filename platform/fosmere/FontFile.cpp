/*
 * Reads and writes a font file: a fixed header followed by letters, each holding a whole design as
 * bytes. Loading goes from a bounded file read through the header check to the letters, and a
 * refused load leaves the font closed instead of half filled. Letters are kept in ascending key
 * order, which the reader demands, the searches depend on and the writer passes on by writing them
 * as they lie. A running byte count of the letters lets a new one be refused before the file would
 * outgrow its bound.
 */
#include "fosmere/FontFile.h"
#include "core/SafeFile.h"
#include "fosmere/PDesign.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr char kFontFileMagic[4] = {'B', 'R', 'F', 'N'};
constexpr int kFontFileOk = 0;
constexpr int kFontFileFileNotFound = 2;
constexpr int kFontFileInvalidData = 13;
constexpr int kFontFileWriteFault = 29;
// Each letter: its key code, two bytes kept zero and the size of its data.
constexpr size_t kLetterHead = 8;

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters: 01
// 02 00 00 gives 513.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void append32(std::string& out, uint32_t v) {
    uint8_t b[4];
    put32(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

// With partial set, a file longer than bound is accepted, because a caller that wants only the
// header needs just the leading bytes.
int readFile(const PString& path, size_t bound, std::string& data, bool partial) {
    using platform::files::ReadStatus;
    switch (platform::files::readRegularFile(hostPath(path), bound, data)) {
    case ReadStatus::Ok: return kFontFileOk;
    case ReadStatus::TooLarge: return partial ? kFontFileOk : kFontFileInvalidData;
    default: return kFontFileFileNotFound;
    }
}
}  // namespace

int CLetterDesign::Load(const PString& path) {
    std::string bytes;
    if (int r = readFile(path, CFontFile::kMaxFileSize, bytes, false)) return r;
    return LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int CLetterDesign::LoadBytes(const uint8_t* data, size_t size) {
    // A letter must fit a font beside its header and be a design a lettering
    // tool can read.
    if (size > CFontFile::kMaxFileSize - sizeof(FontFileHeader) - kLetterHead) return kFontFileInvalidData;
    if (UnifiedDesign::checkDesignContainer(data, size) != kFontFileOk) return kFontFileInvalidData;
    // Stored only after both checks, so a refused letter keeps the data it had.
    data_.assign(reinterpret_cast<const char*>(data), size);
    return kFontFileOk;
}

void CFontFile::CleanFontHeader(FontFileHeader& header) {
    // The forced final NUL gives strlen an end inside the field. Zeroing what follows the name
    // keeps stray bytes from being carried along.
    header.name[sizeof header.name - 1] = '\0';
    const size_t n = std::strlen(header.name);
    std::fill(header.name + n, header.name + sizeof header.name, '\0');
    std::memset(header.reserved1, 0, sizeof header.reserved1);
    std::memset(header.reserved2, 0, sizeof header.reserved2);
    std::memset(header.reserved3, 0, sizeof header.reserved3);
}

int CFontFile::readHeader(const uint8_t* data, size_t size, uint32_t& count) {
    if (size < sizeof(FontFileHeader)) return kFontFileInvalidData;
    FontFileHeader h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, kFontFileMagic, sizeof kFontFileMagic) != 0 || le32(h.version) != uint32_t(kVersion))
        return kFontFileInvalidData;
    // A name that fills its field without an end is no name of ours.
    if (std::memchr(h.name, '\0', sizeof h.name) == nullptr) return kFontFileInvalidData;
    count = le32(h.letterCount);
    if (count > uint32_t(kMaxLetters) || h.v11Compatible > 1) return kFontFileInvalidData;
    CleanFontHeader(h);
    name_ = PString(h.name);
    fontType_ = h.fontType;
    v11_ = h.v11Compatible;
    return kFontFileOk;
}

int CFontFile::LoadFontHeader(const PString& path) {
    Close();
    std::string bytes;
    if (int r = readFile(path, sizeof(FontFileHeader), bytes, true)) return r;
    uint32_t count = 0;
    if (int r = readHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), count)) {
        Close();
        return r;
    }
    path_ = path;
    return kFontFileOk;
}

int CFontFile::Load(const PString& path, int loadLetters) {
    Close();
    std::string bytes;
    if (int r = readFile(path, kMaxFileSize, bytes, false)) return r;
    if (int r = LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), loadLetters)) return r;
    // Set last: after a refused load the path is empty, and Save then answers a write fault
    // instead of writing over that file.
    path_ = path;
    return kFontFileOk;
}

int CFontFile::LoadBytes(const uint8_t* data, size_t size, int loadLetters) {
    // Close clears the path too, so a copy is put back here and on refusal: replacing the contents
    // from bytes does not change where the font is saved.
    const PString path = path_;
    Close();
    path_ = path;
    auto refuse = [&] {
        Close();
        path_ = path;
        return kFontFileInvalidData;
    };
    if (size > kMaxFileSize) return refuse();
    uint32_t count = 0;
    if (readHeader(data, size, count)) return refuse();
    if (!loadLetters) return kFontFileOk;
    size_t at = sizeof(FontFileHeader);
    // Each letter needs at least its head: no count makes the reader reserve
    // beyond its data.
    if (count > (size - at) / kLetterHead) return refuse();
    // The count is bounded by the data now: 80 bytes after the header admit at most 10 letters.
    letters_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // at never passes size, so the subtraction cannot wrap. The test is repeated for each
        // letter because the data of earlier ones may have used up the bytes the count check
        // relied on.
        if (size - at < kLetterHead) return refuse();
        const uint16_t key = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        const uint32_t n = le32(data + at + 4);
        if (data[at + 2] || data[at + 3]) return refuse();
        at += kLetterHead;
        // Compared with the bytes left instead of adding n to at, so a huge n cannot overflow the
        // sum.
        if (n > size - at) return refuse();
        // Letters lie in key order, each key once.
        if (!letters_.empty() && letters_.back().GetKeyCode() >= key) return refuse();
        CLetterDesign letter;
        letter.SetKeyCode(key);
        if (letter.LoadBytes(data + at, n)) return refuse();
        letters_.push_back(std::move(letter));
        // The head is counted as well, as in SetLetter: a letter of 100 bytes adds 108.
        letterBytes_ += kLetterHead + n;
        at += n;
    }
    // Nothing follows the last letter.
    if (at != size) return refuse();
    return kFontFileOk;
}

void CFontFile::Close() {
    path_ = PString();
    name_ = PString();
    fontType_ = 0;
    v11_ = 1;
    letters_.clear();
    letterBytes_ = 0;
}

void CFontFile::Create(const PString& name, int fontType, int v11Compatible) {
    Close();
    std::string n = name.str();
    if (n.size() > kMaxName) n.resize(kMaxName);
    // The name ends at its first NUL on disk.
    n = n.substr(0, n.find('\0'));
    name_ = PString(n);
    // The header has one byte for the type, so 300 becomes 44 already here and does not change
    // across a save and a load.
    fontType_ = fontType & 0xFF;
    v11_ = v11Compatible ? 1 : 0;
}

// The binary search needs letters_ in ascending key order. For an unknown key it stops at the next
// larger one or the end, hence the second comparison before answering an index.
int CFontFile::FindKeyCode(uint16_t key) const {
    auto it = std::lower_bound(letters_.begin(), letters_.end(), key,
                               [](const CLetterDesign& l, uint16_t k) { return l.GetKeyCode() < k; });
    return it != letters_.end() && it->GetKeyCode() == key ? static_cast<int>(it - letters_.begin()) : -1;
}

// The pointer leads into letters_ and must not be kept across a SetLetter, Load or Close, which
// may move or destroy the letters.
const CLetterDesign* CFontFile::GetLetter(int index) const {
    return index >= 0 && index < GetNumLetters() ? &letters_[static_cast<size_t>(index)] : nullptr;
}

int CFontFile::SetLetter(uint16_t key, const CLetterDesign& letter) {
    auto it = std::lower_bound(letters_.begin(), letters_.end(), key,
                               [](const CLetterDesign& l, uint16_t k) { return l.GetKeyCode() < k; });
    const bool replaces = it != letters_.end() && it->GetKeyCode() == key;
    // The new total is worked out before anything changes, so a refusal leaves the font as it was.
    // With 1000 bytes held, replacing a letter of 100 by one of 60 gives 892 + 68 = 960.
    const size_t others = letterBytes_ - (replaces ? kLetterHead + it->GetData().size() : 0);
    const size_t added = kLetterHead + letter.GetData().size();
    if (sizeof(FontFileHeader) + others + added > kMaxFileSize) return kFontFileInvalidData;
    // Copied before the vector changes, so letter may itself be one of this font's letters.
    CLetterDesign stored = letter;
    stored.SetKeyCode(key);
    if (replaces)
        *it = std::move(stored);
    else
        letters_.insert(it, std::move(stored));
    letterBytes_ = others + added;
    return kFontFileOk;
}

std::string CFontFile::GetBytes() const {
    FontFileHeader h{};
    std::memcpy(h.magic, kFontFileMagic, sizeof kFontFileMagic);
    put32(h.version, kVersion);
    put32(h.letterCount, static_cast<uint32_t>(letters_.size()));
    h.v11Compatible = static_cast<uint8_t>(v11_);
    h.fontType = static_cast<uint8_t>(fontType_);
    const std::string n = name_.str();
    std::memcpy(h.name, n.data(), std::min(n.size(), kMaxName));
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (const CLetterDesign& l : letters_) {
        // Four bytes cover the key and the two zero bytes the reader insists on: 'A' (65) is
        // written as 41 00 00 00.
        append32(out, l.GetKeyCode());
        append32(out, static_cast<uint32_t>(l.GetData().size()));
        out += l.GetData();
    }
    return out;
}

int CFontFile::Save() { return path_.isEmpty() ? kFontFileWriteFault : SaveAs(path_); }

int CFontFile::SaveAs(const PString& path) {
    const std::string bytes = GetBytes();
    if (bytes.size() > kMaxFileSize) return kFontFileInvalidData;
    platform::files::SafeWriter f(hostPath(path));
    f.write(bytes);
    if (!f.commit()) return kFontFileWriteFault;
    // The font takes the new path only once the write is committed; after a failure Save still
    // goes to the earlier one.
    path_ = path;
    return kFontFileOk;
}
