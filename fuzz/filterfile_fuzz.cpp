// Arbitrary bytes as the named filters' file "qrdflt.ini", with the state
// profile's "Background Brush" value read from the same bytes. Reading must
// never crash, hang or leak; every section reads as at most 1000 type codes
// and thread rows within the threads there are, stopping at the first that
// is not; the brush is the fallback grey or a colour read from four numbers.
#include "FuzzFolder.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "outlinewin/BackgroundBrush.h"
#include "outlinewin/FilterFile.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + "/qrdflt.ini";
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size && fwrite(data, 1, size, f) != size) abort();
        fclose(f);
    }
    platform::resetForTests();
    PProfile p{PString(path)};
    const int threads = static_cast<int>(size % 40);
    for (const PString& section : p.getSectionNames()) {
        const std::string types = p.getString(section, "HIDETYPE", "...", 300).c_str();
        if (filterfile::readTypeCodes(types).size() > 1000) abort();
        const std::string rows = p.getString(section, "HIDETHREAD", "...", 300).c_str();
        for (int row : filterfile::readThreadRows(rows, threads))
            if (row < 0 || row >= threads) abort();
        // A name read from the file may or may not be one the dialog writes.
        (void)filterfile::isValidName(section);
    }
    const GColor grey(1, 2, 3);
    const PString brush = p.getString("Outline Window", "Background Brush", "0 166 166 166", 100);
    const GColor colour = parseBackgroundBrush(brush, grey);
    (void)colour;
    // The whole input as a value, too: the profile only ever hands a line.
    const std::string whole(reinterpret_cast<const char*>(data), size);
    (void)parseBackgroundBrush(PString(whole), grey);
    for (int row : filterfile::readThreadRows(whole, threads))
        if (row < 0 || row >= threads) abort();
    return 0;
}
