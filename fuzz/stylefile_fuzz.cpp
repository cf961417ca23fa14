// Arbitrary bytes as a style file of the Styles folder. Reading must never
// crash, hang or leak; a text that is refused leaves the style as it was; a
// text that is read holds each label once and comes back the same through a
// write and a second read.
#include "tamsic/PFStyle.h"
#include "tamsic/tamsic.h"
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        initSettings();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PFStyle style("Untouched", "id");
    if (PFStyle::fromText(text, style) != 0) {
        if (style.getName().str() != "Untouched" || style.length() != 0) abort();
        return 0;
    }
    std::set<int> labels;
    for (const PSetting* s : style.getSettings())
        if (!labels.insert(s->getLabel()->getId()).second) abort();
    const std::string written = PFStyle::toText(style);
    PFStyle again;
    if (PFStyle::fromText(written, again) != 0 || PFStyle::toText(again) != written) abort();
    return 0;
}
