#include "tamsic/PFEffectSet.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "tamsic/LineText.h"
#include "tamsic/PFStyle.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kPresetHeader = "BRINDPRESET 1";
constexpr const char* kPresetExtension = ".preset";
constexpr size_t kPresetMaxLine = 4096;

struct PresetLibrary {
    std::string folder;
    std::map<std::string, PFEffectSet> inMemory;
};
using PresetGuard = platform::Guarded<PresetLibrary>;
PresetGuard& presetLibrary() { return platform::processState<PresetGuard>(); }

std::string presetFileOf(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / (name + kPresetExtension)).string();
}

// The stored names: the files' names without the extension, sorted.
std::vector<std::string> presetNamesOf(const PresetLibrary& lib) {
    std::vector<std::string> names;
    if (lib.folder.empty()) {
        for (const auto& [name, set] : lib.inMemory) names.push_back(name);
        return names;
    }
    std::error_code ec;
    for (fs::directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != kPresetExtension || !it->is_regular_file(ec)) continue;
        const std::string name = p.stem().string();
        if (PFStyle::isValidName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool presetLookUp(const PresetLibrary& lib, const std::string& name, PFEffectSet& set) {
    if (lib.folder.empty()) {
        auto it = lib.inMemory.find(name);
        if (it == lib.inMemory.end()) return false;
        set = it->second;
        return true;
    }
    std::string data;
    if (platform::files::readRegularFile(presetFileOf(lib.folder, name), PFEffectSet::kMaxFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return false;
    return PFEffectSet::fromText(data, set) == 0;
}
}  // namespace

std::string PFEffectSet::toText(const PFEffectSet& set) {
    std::ostringstream out;
    out << kPresetHeader << "\n";
    out << "name " << tamsic::escapeLineText(set.getName().str()) << "\n";
    for (const PString& effect : set.getEffects()) out << "effect " << tamsic::escapeLineText(effect.str()) << "\n";
    out << "end\n";
    return out.str();
}

int PFEffectSet::fromText(const std::string& text, PFEffectSet& set) {
    if (text.size() > kMaxFileBytes) return -1;
    PFEffectSet read;
    bool header = false, named = false, ended = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos || nl - at > kPresetMaxLine || ended) return -1;
        const std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!header) {
            if (line != kPresetHeader) return -1;
            header = true;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        std::string value;
        if (key == "name") {
            if (named || !tamsic::unescapeLineText(rest, value) || value.empty()) return -1;
            read.name_ = value;
            named = true;
        } else if (key == "effect") {
            if (!tamsic::unescapeLineText(rest, value) || value.empty() || read.effects_.length() >= kMaxEffects)
                return -1;
            read.effects_.add(value);
        } else if (key == "end" && space == std::string::npos) {
            ended = true;
        } else {
            return -1;
        }
    }
    if (!ended || !named) return -1;
    set = read;
    return 0;
}

int PFEffectSet::getEffectSets(PList<PString>& names) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    for (const std::string& name : presetNamesOf(lib)) names.add(name);
    return 0;
}

int PFEffectSet::loadEffectSet(const PString& name, PFEffectSet& set) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    if (!PFStyle::isValidName(name)) return -1;
    for (const std::string& stored : presetNamesOf(lib))
        if (name.equalsNoCase(stored) && presetLookUp(lib, stored, set)) return 0;
    return -1;
}

int PFEffectSet::saveEffectSet(const PFEffectSet& set) {
    if (!PFStyle::isValidName(set.getName())) return -1;
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    if (lib.folder.empty()) {
        lib.inMemory[set.getName().str()] = set;
        return 0;
    }
    std::error_code ec;
    fs::create_directories(lib.folder, ec);
    return platform::files::writeFileSafely(presetFileOf(lib.folder, set.getName().str()), toText(set)) ? 0 : -1;
}

void PFEffectSet::clearEffectSets() {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    lib.inMemory.clear();
}

void PFEffectSet::setFolder(const std::string& folder) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    lib.folder = folder;
}

std::string PFEffectSet::getFolder() {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    return lib.folder;
}
