// Arbitrary bytes as a language resource file (the library's Broskin and
// the program's language files): decoding never crashes; what it accepts
// encodes to the same bytes.
#include "hestor/LanguageResourceFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    LanguageResourceFile f;
    if (!LanguageResourceFile::decode(bytes, f)) return 0;
    if (f.encode() != bytes) std::abort();
    return 0;
}
