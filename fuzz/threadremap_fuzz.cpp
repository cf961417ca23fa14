// Arbitrary text as the shop's thread remapping file. Parsing must never
// crash or read out of bounds, and every mapping it makes maps a thread of
// a known chart to another.
#include "althrom/ThreadDB.h"
#include "althrom/ThreadRemapFile.h"
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ThreadRemapMap map;
    parseThreadRemapText(std::string_view(reinterpret_cast<const char*>(data), size), map);
    for (const auto& [from, to] : map)
        if (ThreadDB::brandToString(from.brand).isEmpty() || ThreadDB::brandToString(to.brand).isEmpty())
            __builtin_trap();
    return 0;
}
