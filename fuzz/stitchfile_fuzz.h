// The property both stitch-file targets check: reading never crashes, hangs
// or leaks; what a read accepts the writer writes so that it reads again, and
// writing that second read gives the same bytes. A file that reaches past the
// 16-bit range is read with its far stitches moved to the edge: what it is
// written as then need only read again (moves between edge positions are not
// the file's own moves).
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
    if (second.unknownCommands != 0) std::abort();
    if (first.clampedStitches == 0 && write(second) != written) std::abort();
    return 0;
}
