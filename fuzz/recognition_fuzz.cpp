// Arbitrary bytes recognised by content: never crashes, and a design
// container's head names a format only when it is whole.
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    for (int byName : {PDFF_None, PDFF_EXP, PDFF_TVX}) PFileFormat::getFileFormatFromBytes(bytes, byName);
    if (readDesignContainerFormat(data, size) >= 0 && size < kDesignContainerHeadSize) std::abort();
    return 0;
}
