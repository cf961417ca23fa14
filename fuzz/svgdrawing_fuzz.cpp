// Arbitrary bytes as the drawing's SVG file, as Inkscape or a person could
// leave it. Reading must never crash, hang or read out of bounds; a drawing
// it accepts is written and read again, and the second writing equals the
// first (what the bridge writes, it reads back as it was).
#include "corel/svg.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::corel::Document doc;
    std::string error;
    if (!platform::corel::readSvg(std::string(reinterpret_cast<const char*>(data), size), doc, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string first = platform::corel::writeSvg(doc);
    platform::corel::Document again;
    if (!platform::corel::readSvg(first, again, error)) std::abort();
    if (platform::corel::writeSvg(again) != first) std::abort();
    return 0;
}
