// Arbitrary bytes as the state profile the main window starts from: its
// placement and its recent files. Reading must never crash, hang or leak;
// what is read is always a placement the window can take (the defaults, or
// a size within bounds that reaches the screen, shown in a known way) and a
// list within its bounds; and what was read, written back into a profile
// read whole, reads back the same.
#include "FuzzFolder.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "mainwin/StateProfile.h"
#include "win32/automation.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
bool usable(const MainWindowPlacement& p) {
    if (p == mainstate::kDefaultPlacement) return true;
    const auto& screen = platform::automation::screenMetrics();
    return p.width > 0 && p.height > 0 && p.width <= 0xFFFF && p.height <= 0xFFFF && p.visibility >= 1 &&
           p.visibility <= 3 && p.x < screen.width && p.y < screen.height && p.x + p.width > 0 && p.y + p.height > 0;
}

bool sameFiles(const PList<PString>& a, const PList<PString>& b) {
    if (a.length() != b.length()) return false;
    for (int i = 0; i < a.length(); ++i)
        if (a[i].str() != b[i].str()) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + "/qrdstate.ini";
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size && fwrite(data, 1, size, f) != size) abort();
        fclose(f);
    }
    // Each input is read anew, as by a program that starts.
    platform::resetForTests();
    PProfile state(path);
    const MainWindowPlacement placement = mainstate::readPlacement(state);
    if (!usable(placement)) abort();
    const int kept = mainstate::readRecentFilesSize(&state);
    if (kept < 0 || kept > mainstate::kMostRecentFiles) abort();
    const PList<PString> files = mainstate::readRecentFiles(state, kept);
    if (files.length() > kept) abort();
    for (int i = 0; i < files.length(); ++i)
        if (files[i].length() < 4 || files[i].length() > mainstate::kLongestRecentPath) abort();
    // Written back, as at a normal close: a profile read whole takes it, and
    // the next start reads the same.
    mainstate::writePlacement(state, placement);
    mainstate::writeRecentFiles(state, files);
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) abort();
    std::string now;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) now.append(buf, n);
    fclose(f);
    // Unchanged: a profile that could not be read whole is left as it was.
    if (now == std::string(reinterpret_cast<const char*>(data), size)) return 0;
    platform::resetForTests();
    PProfile again(path);
    if (mainstate::readPlacement(again) != placement) abort();
    if (!sameFiles(mainstate::readRecentFiles(again, mainstate::kMostRecentFiles), files)) abort();
    return 0;
}
