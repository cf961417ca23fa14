// The order manifest from the service: read as the download run reads it,
// every item's target resolved by both rules. Nothing may crash, and no
// resolved path may leave its base folder.
#include "shell/CIni.h"
#include "shell/OrderDownload.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIni ini;
    ini.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    int count = 0;
    ini.GetInt("NumberOfItems", "number", count);
    const FolderMap map{{"startupPath", "/prog/"}, {"fontPath", "/data/fonts"}, {"designPath", "/data/designs/"}};
    for (int i = 1; i <= 64; ++i) {
        PString section(std::to_string(i)), value;
        for (const char* key : {"action", "file", "target"}) {
            if (ini.GetString(section, key, value) < 0) continue;
            for (bool transfer : {true, false}) {
                PString path;
                if (!resolveTarget(value, transfer, "/prog/", map, path)) continue;
                const std::string& p = path.str();
                bool inside =
                    p.rfind("/prog/", 0) == 0 || p.rfind("/data/fonts/", 0) == 0 || p.rfind("/data/designs/", 0) == 0;
                if (!inside || p.find("/../") != std::string::npos || p.size() <= 6) std::abort();
            }
        }
    }
    return 0;
}
