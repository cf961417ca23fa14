// Arbitrary bytes as a language resource file (the library's Broskin and
// the program's language files): decoding never crashes; what it accepts
// encodes to the same bytes (an older format's as the current one); once checked against the library's built-in
// texts, every text that carries conversions carries those of its built-in
// text. A file ends in the CRC of what comes before it, so the mutator makes
// that CRC right after each mutation: the inputs reach the parser instead of
// stopping at the checksum.
#include "hestor/LanguageResourceFile.h"
#include <cstdlib>
#include <cstring>
#include <map>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const std::map<int, PString>& builtInTexts() {
    static const std::map<int, PString> texts = {
#define X(name, id, text) {id, PString(text)},
#include "broskel/Strings.def"
#undef X
    };
    return texts;
}

// Writes the CRC of the bytes before the last four into those four.
void closeWithChecksum(uint8_t* data, size_t size) {
    if (size < 4) return;
    uint32_t crc = LanguageResourceFile::checksum(data, size - 4);
    for (int i = 0; i < 4; ++i) data[size - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    closeWithChecksum(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    LanguageResourceFile f;
    if (!LanguageResourceFile::decode(bytes, f)) return 0;
    // The file's format version sits after the four-byte magic: a file of
    // the current version encodes to its own bytes; an older one encodes as
    // the current version, which reads back as what it holds.
    const unsigned version = size >= 6 ? unsigned(data[4]) | unsigned(data[5]) << 8 : 0;
    const std::string again = f.encode();
    if (version == LanguageResourceFile::kFormatVersion) {
        if (again != bytes) std::abort();
    } else {
        LanguageResourceFile back;
        if (!LanguageResourceFile::decode(again, back) || back.encode() != again || back.strings != f.strings ||
            back.fileVersion != f.fileVersion || back.dialogTexts != f.dialogTexts)
            std::abort();
    }
    f.keepConversionsOf(builtInTexts());
    for (const auto& [id, text] : f.strings) {
        auto conversions = LanguageResourceFile::conversionsOf(text.str());
        auto b = builtInTexts().find(id);
        if (!conversions.empty() &&
            (b == builtInTexts().end() || conversions != LanguageResourceFile::conversionsOf(b->second.str())))
            std::abort();
    }
    return 0;
}
