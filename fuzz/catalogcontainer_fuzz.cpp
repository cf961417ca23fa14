// Arbitrary bytes as a catalog container ("DesignDB\DatabasePath" names the
// file): what it yields is refused with a reason, or a connection string
// whose keys are only those the reader writes, each once: nothing in the
// file can split a value, add a key or name a password.
#include "FuzzFolder.h"
#include "odbc/CDatabase.h"
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = fuzzFolder() + "/TDL.DBC";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    std::string s = odbc::containerConnectString(file, error);
    if (s.empty()) {
        if (error.empty()) abort();
        return 0;
    }
    // DRIVER={...} first, then key=value; pairs without braces or controls.
    size_t close = s.find('}');
    if (s.rfind("DRIVER={", 0) != 0 || close == std::string::npos) abort();
    std::string rest = s.substr(close + 2);
    for (char c : rest)
        if (c == '{' || c == '}' || static_cast<unsigned char>(c) < 0x20) abort();
    // Only the keys the reader writes, each once.
    std::string seen;
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find(';', start);
        if (end == std::string::npos) abort();
        std::string pair = rest.substr(start, end - start);
        std::string key = pair.substr(0, pair.find('='));
        if (key != "Database" && key != "NoCreat" && key != "StepAPI" && key != "Servername" && key != "Port" &&
            key != "Username")
            abort();
        if (seen.find("|" + key + "|") != std::string::npos) abort();
        seen += "|" + key + "|";
        start = end + 1;
    }
    return 0;
}
