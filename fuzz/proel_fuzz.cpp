// Arbitrary bytes as the data of a Proel design: decoding never reads past
// the bytes given, every stitch keeps a colour index below twenty, and a
// design it accepts has at least one stitch.
#include "files/ProelReader.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given bytes: a read past them is caught.
    std::vector<uint8_t> bytes(data, data + size);
    ProelReader reader{PString("")};
    PXArray<PStitch> stitches;
    PXArray<PString> lines;
    const int answer = reader.readData(bytes.data(), bytes.size(), stitches, lines);
    if (answer && stitches.length() == 0) abort();
    for (const PStitch& s : stitches)
        if (s.getColor() >= ProelReader::kColourCount) abort();
    return 0;
}
