// Arbitrary bytes under each extension the open dialog offers, taken the way
// the main window's open road takes a file: the type by content, then the
// design or stitch reader of that type. Every file either loads or is refused
// with "cannot open" or "not valid", and a refused file leaves the design
// empty; nothing may crash, hang or read out of bounds. The first byte picks
// the extension.
#include "FuzzFolder.h"
#include "firrow/StitchFile.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kExtensions[] = {".dst", ".exp", ".tvx", ".tvo", ".tvs", ".DST", ".xyz", ""};
    constexpr size_t kCount = sizeof kExtensions / sizeof kExtensions[0];
    if (size == 0) return 0;
    const std::string path = fuzzFolder() + "/design" + kExtensions[data[0] % kCount];
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size > 1 && fwrite(data + 1, 1, size - 1, f) != size - 1) abort();
        fclose(f);
    }
    const PString name(path);
    const int code = PFileFormat::getFileFormatFromFile(name, 1);
    UnifiedDesign design;
    int result = 0;
    if (code == PDFF_None) return 0;
    if (code == PDFF_TVX || code == PDFF_TVO || code == PDFF_OutlineA || code == PDFF_OutlineB ||
        code == PDFF_OutlineC) {
        double scale = 1.0;
        OutlineInfo info;
        result = design.mostGeneralLoad(name, scale, info);
    } else {
        result = design.load(name, code, PString(), StitchOptions(), true);
    }
    if (result != 0 && result != 2 && result != 13) abort();
    if (result != 0 && (design.numSegs() != 0 || design.getStcDesign().getStcNumber() != 0)) abort();
    return 0;
}
