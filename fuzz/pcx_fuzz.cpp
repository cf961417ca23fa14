// Arbitrary bytes as a cached PCX picture. Reading must never crash, hang or
// read out of bounds, and a picture it accepts must come back the same
// through a write and a second read.
#include "imaging/Image.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    imaging::Image img;
    if (!imaging::readPcx(data, size, img)) return 0;
    if (!img.isValid()) std::abort();
    std::vector<uint8_t> bytes = imaging::writePcx(img);
    imaging::Image again;
    if (!imaging::readPcx(bytes.data(), bytes.size(), again)) std::abort();
    if (again.width != img.width || again.height != img.height || again.pixels != img.pixels) std::abort();
    return 0;
}
