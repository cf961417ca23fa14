// Arbitrary bytes as a design file of the library's own container. Reading
// must never crash, hang, read out of bounds or allocate beyond the file's
// own size, whatever the counts in it claim.
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include <cstdint>

namespace {
// Every client reader the program registers, so that the clients of a
// seed's path segments, their settings and their hand edits are read by
// the reader of their own format and version rather than refused at once.
const int registered = [] {
    rastock::registerAllClientCoders();
    return 0;
}();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)registered;
    int r = UnifiedDesign::checkDesignContainer(data, size);
    if (r != 0 && r != 13) __builtin_trap();
    return 0;
}
