// Arbitrary bytes as a DST file (see stitchfile_fuzz.h).
#include "stitchfile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return checkStitchFile(data, size, PStitchFile::readDST, PStitchFile::writeDST);
}
