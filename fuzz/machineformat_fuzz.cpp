// Arbitrary bytes as a machine-format file: reading never crashes or hangs;
// what it reads is written and reads back equal.
#include "firrow/StitchOptionsProfile.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char t[] = "/tmp/mfuzz-XXXXXX";
        return std::string(mkdtemp(t));
    }();
    std::string path = dir + "/f.INI";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    StitchOptions read;
    if (StitchOptionsProfile(path).loadOptions(read) != 0) return 0;
    std::string again = dir + "/g.INI";
    if (StitchOptionsProfile(again).saveOptions(read) != 0) return 0;  // a text the file cannot carry
    StitchOptions back;
    if (StitchOptionsProfile(again).loadOptions(back) != 0 || back != read) std::abort();
    return 0;
}
