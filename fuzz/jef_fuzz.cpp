// Arbitrary bytes as a JEF file (see stitchfile_fuzz.h). The head's date is
// the time of writing: two writes compare without it.
#include "stitchfile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return checkStitchFile(
        data, size, [](const std::vector<uint8_t>& b, PStitchFileData& d) { return PStitchFile::readJEF(b, d); },
        [](const PStitchFileData& d) {
            std::vector<uint8_t> bytes = PStitchFile::writeJEF(d);
            std::fill(bytes.begin() + 8, bytes.begin() + 22, uint8_t('0'));
            return bytes;
        });
}
