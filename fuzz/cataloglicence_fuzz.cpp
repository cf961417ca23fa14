// Arbitrary bytes as the licence file's text: the dialog shows a beginning
// of it that holds no checksum line, and cuts it only at that line.
#include "pellory/DlgLicenseAgreement.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = LicenseTextShown(text);
    static const std::string marker = "DOCUMENT CHECKSUM";
    if (text.compare(0, shown.size(), shown) != 0) abort();
    if (shown.size() < text.size()) {
        if (shown.empty() || text.compare(shown.size(), marker.size(), marker) != 0) abort();
        if (shown.find(marker) != std::string::npos) abort();
    } else if (text.find(marker) != std::string::npos && text.rfind(marker, 0) != 0) {
        abort();
    }
    return 0;
}
