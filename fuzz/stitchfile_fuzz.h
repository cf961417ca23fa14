// The property both stitch-file targets check: reading never crashes, hangs
// or leaks; what a read accepts the writer writes so that it reads again, and
// writing that second read gives the same bytes.
#pragma once
#include "firrow/StitchFile.h"
#include <cstdlib>

template <class Read, class Write>
int checkStitchFile(const uint8_t* data, size_t size, Read read, Write write) {
    std::vector<uint8_t> bytes(data, data + size);
    PStitchFileData first;
    if (read(bytes, first) != PStitchFile::Ok) return 0;
    std::vector<uint8_t> written = write(first);
    PStitchFileData second;
    if (read(written, second) != PStitchFile::Ok) std::abort();
    if (write(second) != written) std::abort();
    return 0;
}
