// The viewer's export as a host calls it, with an arbitrary operation, an
// arbitrary record (or none) and an arbitrary text (or none): it answers as
// the protocol says, leaves the result alone for what it does not support,
// hands the record back with its design name trimmed, upper-cased and then
// cut to at most 254 characters, and its text field ended within the field.
#include "pellory/Pellory.h"
#include "pellory/PelloryDLLApp.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        pellory::onLibraryLoad();
        return true;
    }();
    (void)loaded;
    if (size < 5) return 0;
    int32_t code = 0;
    std::memcpy(&code, data, 4);
    const uint8_t flags = data[4];
    data += 5, size -= 5;
    // Showing the viewer makes its window once; every other code is refused.
    if (code == BrowseCDShowViewer && (flags & 4) == 0) code = 0;
    _BrowseCDDesignInfo record{};
    const size_t taken = size < sizeof record ? size : sizeof record;
    std::memcpy(&record, data, taken);
    const std::string text(reinterpret_cast<const char*>(data + taken), size - taken);
    const std::string nameBefore(record.szDesignName, strnlen(record.szDesignName, sizeof record.szDesignName));
    int result = 12345;
    const long answer = PerformPelloryOperation(static_cast<BrowseCDOperations>(code), (flags & 1) ? &record : nullptr,
                                                (flags & 2) ? const_cast<char*>(text.c_str()) : nullptr, &result);
    if (code != BrowseCDShowViewer && (answer != PELLORY_NOT_SUPPORTED || result != 12345)) abort();
    if (code == BrowseCDShowViewer && answer != 0 && answer != -1) abort();
    if (!(flags & 1)) return 0;
    if (strnlen(record.szText, sizeof record.szText) >= sizeof record.szText) abort();
    const size_t n = strnlen(record.szDesignName, sizeof record.szDesignName);
    if (n > 254) abort();
    if (nameBefore.empty() && n != 0) abort();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(record.szDesignName[i]);
        if (c >= 'a' && c <= 'z') abort();
        // Trimmed first; a name cut to 254 characters may end in a blank.
        if ((i == 0 || (i == n - 1 && n < 254)) && std::isspace(c)) abort();
    }
    return 0;
}
