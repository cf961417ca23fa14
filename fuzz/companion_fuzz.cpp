// Arbitrary bytes as a garment picture's companion profile. Reading never
// fails; every value it gives is finite, the rectangle lies inside the
// picture and the scale is 0 or positive.
#include "FuzzFolder.h"
#include "printing/View3DOptions.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + "/Shirt.ini";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    View3DSettings s;
    view3d::readCompanion(PString(fuzzFolder() + "/Shirt.JPG"), s, 800, 600);
    for (int i = 0; i < 4; ++i) {
        const double limit = i % 2 == 0 ? 800 : 600;
        if (!std::isfinite(s.designRect[i]) || s.designRect[i] < 0 || s.designRect[i] > limit) abort();
    }
    if (!std::isfinite(s.scaleCentreX) || !std::isfinite(s.scaleCentreY)) abort();
    if (!std::isfinite(s.pixelsPerUnit) || s.pixelsPerUnit < 0) abort();
    return 0;
}
