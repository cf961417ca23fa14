// Arbitrary bytes as a design file of the library's own container. Reading
// must never crash, hang, read out of bounds or allocate beyond the file's
// own size, whatever the counts in it claim.
#include "fosmere/PDesign.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int r = UnifiedDesign::checkDesignContainer(data, size);
    if (r != 0 && r != 13) __builtin_trap();
    return 0;
}
