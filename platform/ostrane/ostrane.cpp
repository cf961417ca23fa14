#include "ostrane/ostrane.h"
#include "core/platform.h"
#include <array>
#include <atomic>
#include <string>

namespace {
// The text goes into a fixed field of the files' header.
constexpr size_t kMaxVersion = 15;
struct Version {
    std::string text;
};
std::string& version() { return platform::processState<Version>().text; }
constexpr int kStatusFields = 4;
struct StatusLine {
    std::array<std::string, kStatusFields> fields;
};

}  // namespace

int setVersion(const char* v) {
    version() = std::string(v ? v : "").substr(0, kMaxVersion);
    return 0;
}

const char* getVersion() { return version().c_str(); }

void statusln(const char* text, int field) {
    if (field < 0 || field >= kStatusFields) return;
    std::string t = text ? text : "";
    platform::record("ostrane", "statusln", [&] { return std::to_string(field) + ":" + t; });
    platform::processState<StatusLine>().fields[static_cast<size_t>(field)] = std::move(t);
}

const char* getStatusText(int field) {
    if (field < 0 || field >= kStatusFields) return "";
    return platform::processState<StatusLine>().fields[static_cast<size_t>(field)].c_str();
}

void clearStatusLine(int field) {
    if (field < 0 || field >= kStatusFields) return;
    platform::record("ostrane", "clearStatusLine", [&] { return std::to_string(field); });
    platform::processState<StatusLine>().fields[static_cast<size_t>(field)].clear();
}

void statlnClearAll() {
    platform::record("ostrane", "clearStatusLine", "all");
    for (auto& f : platform::processState<StatusLine>().fields) f.clear();
}

namespace {
struct SilentMode {
    std::atomic<int> silent{0};
    void resetState() { silent = 0; }
};
}  // namespace

int setErrorMessagesSilentMode(int silent) {
    return platform::processState<SilentMode>().silent.exchange(silent ? 1 : 0);
}
