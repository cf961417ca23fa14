// Arbitrary bytes as an EXP file (see stitchfile_fuzz.h).
#include "stitchfile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return checkStitchFile(data, size, PStitchFile::readEXP, PStitchFile::writeEXP);
}
