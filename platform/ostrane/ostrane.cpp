#include "ostrane/ostrane.h"
#include "core/platform.h"
#include <string>

namespace {
// The text goes into a fixed field of the files' header.
constexpr size_t kMaxVersion = 15;
struct Version {
    std::string text;
};
std::string& version() { return platform::processState<Version>().text; }
}  // namespace

int setVersion(const char* v) {
    version() = std::string(v ? v : "").substr(0, kMaxVersion);
    return 0;
}

const char* getVersion() { return version().c_str(); }
