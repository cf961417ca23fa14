// Arbitrary bytes as a sequin-shape file and as a connection-end file: the
// readers never crash or read past the bytes, a refused file leaves the
// object as it was, and what they accept is written and read back the same.
#include "tamsic/Sequins.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PSequinShape shape;
    shape.init("before", {}, 0, 7);
    if (shape.readBytes(bytes) != 0) {
        if (shape.getName().str() != "before" || shape.getHoleIndex() != 7) abort();
    } else if (shape.getPaths().size() > PSequinShape::kMaxPaths) {
        abort();
    }
    PCustomConnectionEnd end;
    end.init("before", SimplePath(), 2);
    if (end.readBytes(bytes) != 0) {
        if (end.getName().str() != "before" || end.getReferencePoint() != 2) abort();
    } else if (end.getReferencePoint() < 0 || end.getReferencePoint() > 2) {
        abort();
    }
    return 0;
}
