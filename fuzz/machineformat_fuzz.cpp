// Arbitrary bytes as a machine-format file: reading never crashes or hangs;
// what it reads is written and reads back equal. One folder serves the whole
// run and goes with it.
#include "firrow/StitchOptionsProfile.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {
struct RunFolder {
    std::string path;
    // In memory where there is room for it: a save's flush to disk would
    // cost more than everything else the target does.
    RunFolder() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string t = std::string(base) + "/mfuzz-XXXXXX";
            if (mkdtemp(t.data())) {
                path = t;
                return;
            }
        }
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RunFolder dir;
    if (dir.path.empty()) return 0;
    std::string path = dir.path + "/f.INI";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    StitchOptions read;
    if (StitchOptionsProfile(path).loadOptions(read) != 0) return 0;
    std::string again = dir.path + "/g.INI";
    if (StitchOptionsProfile(again).saveOptions(read) != 0) return 0;  // a text the file cannot carry
    StitchOptions back;
    if (StitchOptionsProfile(again).loadOptions(back) != 0 || back != read) std::abort();
    return 0;
}
