// Arbitrary bytes as a DXF drawing. Reading must never crash, hang or read
// out of bounds; every outline it hands back has at least two finite
// vertices and a colour of its own.
#include "brevin/PTGDxf.h"
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PTGDxf dxf;
    if (dxf.read(data, size) != 0) return 0;
    PList<ColourInfo> colours;
    const auto outlines = dxf.getOutlinesPaths(colours);
    if (outlines.length() != colours.length()) __builtin_trap();
    for (const auto& outline : outlines) {
        if (outline.length() < 2) __builtin_trap();
        for (const auto& t : outline)
            if (!std::isfinite(t.vertex.x) || !std::isfinite(t.vertex.y)) __builtin_trap();
    }
    return 0;
}
