// Arbitrary bytes as a profile. Reading must never crash, hang or leak; a
// profile read whole takes a write that changes only the value written and
// reads back; a profile that could not be read whole is never written over.
#include "FuzzFolder.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "win32/ini.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <strings.h>

namespace {
std::string readBack(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) abort();
    std::string r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) r.append(buf, n);
    fclose(f);
    return r;
}

// Every value the profile gives, by section and key (first spellings).
std::map<std::string, std::string> values(const std::string& path) {
    std::map<std::string, std::string> r;
    for (auto& section : platform::ini::sectionNames(path)) {
        if (strcasecmp(section.c_str(), "Fuzz Section") == 0) continue;
        for (auto& key : platform::ini::keyNames(path, section)) {
            std::string v;
            if (!platform::ini::getString(path, section, key, v)) abort();  // a listed key reads
            r[section + "\n" + key] = v;
        }
    }
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + "/qrdcfg.ini";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size && fwrite(data, 1, size, f) != size) abort();
        fclose(f);
    }
    // Each input is read anew, as by a program that starts.
    platform::resetForTests();
    auto before = values(path);
    PProfile p(path);
    if (!p.setString("Fuzz Section", "fuzz key", "fuzz value")) {
        if (readBack(path) != input) abort();  // kept as it was
        return 0;
    }
    platform::resetForTests();
    if (p.getString("fuzz section", "FUZZ KEY", "").str() != "fuzz value") abort();
    if (values(path) != before) abort();  // every other value as it was
    return 0;
}
