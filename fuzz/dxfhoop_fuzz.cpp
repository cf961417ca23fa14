// Arbitrary bytes as a DXF hoop file. Reading must never crash, hang or read
// out of bounds; a file it accepts describes a hoop with a positive size.
#include "fosmere/PHoopInfo.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PHoopInfo hoop;
    if (hoop.read(data, size)) {
        const DPoint d = hoop.getDimensions();
        if (!(d.x > 0 && d.y > 0)) __builtin_trap();
        if (hoop.getIsCircle() && !(hoop.getRadius() > 0)) __builtin_trap();
    }
    return 0;
}
