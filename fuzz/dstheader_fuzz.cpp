// Arbitrary bytes as the head of a DST file, as the open dialog's
// information panel reads it: the figures are finite, the label fits its
// line, and the reading never goes past the bytes given.
#include "files/DesignPreview.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the given bytes: a read past them is caught.
    std::vector<char> bytes(data, data + size);
    DesignInfo info;
    if (parseDstHeaderInfo(bytes.data(), bytes.size(), info)) {
        if (!std::isfinite(info.width) || !std::isfinite(info.height)) abort();
        if (info.label.length() > 16) abort();
        (void)openDialogInfoText(PString("/d/x.DST"), &info);
        (void)browserInfoText(PString("x"), &info);
    }
    return 0;
}
