/*
 * Keeps named effect sets and single effects, either in maps shared by the whole process or, when
 * a folder is set, as one text file per name. The functions that touch this shared library hold
 * its mutex for the whole operation and hand it to helpers that do not lock. Loading from the
 * folder lists the stored names, matches them without regard to case and parses the file found;
 * saving turns the object into text and writes it. The parsers fill a local object and assign it
 * to the caller's only on success, so a refused text leaves the caller's object as it was.
 */
#include "tamsic/PFEffectSet.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "tamsic/LineText.h"
#include "tamsic/PFStyle.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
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
constexpr const char* kEffectHeader = "BRINDEFFECT 1";
constexpr const char* kEffectExtension = ".effect";
// The stitch types an effect applies to lie in this range.
constexpr long kEffectMaxStitchType = 1000;

// An empty folder selects the maps; otherwise the files are used and the maps are left alone.
struct PresetLibrary {
    std::string folder;
    std::map<std::string, PFEffectSet> inMemory;
    std::map<std::string, PFEffect> effectsInMemory;
};
using PresetGuard = platform::Guarded<PresetLibrary>;
PresetGuard& presetLibrary() { return platform::processState<PresetGuard>(); }

std::string presetFileOf(const std::string& folder, const std::string& name, const char* extension = kPresetExtension) {
    return (fs::path(folder) / (name + extension)).string();
}

// The stored names: the files' names without the extension, sorted.
std::vector<std::string> presetNamesOf(const PresetLibrary& lib, const char* extension = kPresetExtension) {
    std::vector<std::string> names;
    if (lib.folder.empty()) {
        // This compares pointers, not characters, so a caller must pass kPresetExtension or
        // kEffectExtension itself and not an equal string.
        if (extension == kPresetExtension)
            for (const auto& [name, set] : lib.inMemory) names.push_back(name);
        else
            for (const auto& [name, effect] : lib.effectsInMemory) names.push_back(name);
        return names;
    }
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that does not exist gives an empty list,
    // and an error while stepping ends the list early.
    for (fs::directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != extension || !it->is_regular_file(ec)) continue;
        const std::string name = p.stem().string();
        if (PFStyle::isValidName(name)) names.push_back(name);
    }
    // Directory order is unspecified; sorting gives the order the maps have and fixes which file
    // is tried first when names differ only in case.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the exact stored name, with the library's mutex already held by the caller. False covers a
// missing entry as well as a file that cannot be read or parsed.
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

// A set "Soft" with one effect "Glow" becomes the header, "name Soft", "effect Glow" and "end",
// each on its own line. Escaping keeps a line break inside a name from starting a new line.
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
        // Every line, the last one included, must end in a newline, and nothing may follow the
        // "end" line.
        if (nl == std::string::npos || nl - at > kPresetMaxLine || ended) return -1;
        const std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!header) {
            if (line != kPresetHeader) return -1;
            header = true;
            continue;
        }
        // Splits at the first space, so later spaces stay in the value. Without a space the whole
        // line is the key and the value is empty, which "name" and "effect" refuse.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        std::string value;
        if (key == "name") {
            if (named || !tamsic::unescapeLineText(rest, value) || value.empty()) return -1;
            read.name_ = value;
            named = true;
        } else if (key == "effect") {
            // The count is checked before adding, so exactly kMaxEffects effects are accepted and
            // one more refuses the text.
            if (!tamsic::unescapeLineText(rest, value) || value.empty() || read.effects_.length() >= kMaxEffects)
                return -1;
            read.effects_.add(value);
        } else if (key == "end" && space == std::string::npos) {
            ended = true;
        } else {
            return -1;
        }
    }
    // The "end" line shows that the text was not cut short. A set without effects is valid, one
    // without a name is not.
    if (!ended || !named) return -1;
    set = read;
    return 0;
}

// Adds to the list without clearing it, so a caller that wants just the stored names passes an
// empty one.
int PFEffectSet::getEffectSets(PList<PString>& names) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    for (const std::string& name : presetNamesOf(lib)) names.add(name);
    return 0;
}

// If a matching file cannot be read or parsed, the search goes on to the next name that differs
// only in case: "GLOW" sorts before "Glow" and is tried first.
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
    // The error is not looked at here, because without the folder the write below fails and gives
    // -1.
    fs::create_directories(lib.folder, ec);
    return platform::files::writeFileSafely(presetFileOf(lib.folder, set.getName().str()), toText(set)) ? 0 : -1;
}

// ---- effects: one file each beside the sets ----
std::string PFEffectSet::effectToText(const PFEffect& effect) {
    std::ostringstream out;
    out << kEffectHeader << "\n";
    out << "types";
    for (int type : effect.getStitchTypes()) out << " " << type;
    out << "\n";
    // The name and the settings are written as a style's are.
    PFStyle body(effect.getName());
    body.copySettings(effect.getSettings());
    out << PFStyle::toText(body);
    return out.str();
}

// Expects the header line, the "types" line and then a whole style text. In "BRINDEFFECT 1\ntypes
// 1 2\n" the newlines are at 13 and 23, so the types line is the 23 - 13 - 1 = 9 characters from
// 14.
int PFEffectSet::effectFromText(const std::string& text, PFEffect& effect) {
    if (text.size() > kMaxEffectFileBytes) return -1;
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string::npos || text.compare(0, headerEnd, kEffectHeader) != 0) return -1;
    const size_t typesEnd = text.find('\n', headerEnd + 1);
    if (typesEnd == std::string::npos || typesEnd - headerEnd > kPresetMaxLine) return -1;
    const std::string typesLine = text.substr(headerEnd + 1, typesEnd - headerEnd - 1);
    if (typesLine.compare(0, 5, "types") != 0) return -1;
    PList<int> types;
    std::istringstream words(typesLine.substr(5));
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old error would otherwise
        // refuse a good number. The check on *end refuses words such as "12x".
        errno = 0;
        const long type = std::strtol(word.c_str(), &end, 10);
        if (errno || !end || *end || type < 0 || type > kEffectMaxStitchType || types.length() >= kMaxEffectStitchTypes)
            return -1;
        types.add(static_cast<int>(type));
    }
    PFStyle body;
    if (PFStyle::fromText(text.substr(typesEnd + 1), body) != 0) return -1;
    PFEffect read;
    read.setName(body.getName());
    read.setStitchTypes(types);
    // The effect gets copies, so it shares no setting objects with body, which is destroyed on
    // return.
    for (const PSetting* s : body.getSettings())
        if (PSetting* c = s->copy()) read.add(c);
    effect = read;
    return 0;
}

// In memory the name must match exactly; in the folder case is ignored. The effect's own name
// comes from the text in the file, not from the file's name.
int PFEffect::loadEffect(const PString& name) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    if (lib.folder.empty()) {
        auto it = lib.effectsInMemory.find(name.str());
        if (it == lib.effectsInMemory.end()) return -1;
        *this = it->second;
        return 0;
    }
    if (!PFStyle::isValidName(name)) return -1;
    for (const std::string& stored : presetNamesOf(lib, kEffectExtension)) {
        if (!name.equalsNoCase(stored)) continue;
        std::string data;
        if (platform::files::readRegularFile(presetFileOf(lib.folder, stored, kEffectExtension),
                                             PFEffectSet::kMaxEffectFileBytes, data) != platform::files::ReadStatus::Ok)
            continue;
        // A failed parse leaves this effect unchanged, so trying the next match is harmless.
        if (PFEffectSet::effectFromText(data, *this) == 0) return 0;
    }
    return -1;
}

// The name is checked only when it is to become a file name; in memory it is just a map key, and
// an effect with the same key is replaced.
int PFEffectSet::saveEffect(const PFEffect& effect) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    if (lib.folder.empty()) {
        lib.effectsInMemory[effect.getName().str()] = effect;
        return 0;
    }
    if (!PFStyle::isValidName(effect.getName())) return -1;
    std::error_code ec;
    fs::create_directories(lib.folder, ec);
    return platform::files::writeFileSafely(presetFileOf(lib.folder, effect.getName().str(), kEffectExtension),
                                            effectToText(effect))
               ? 0
               : -1;
}

// Must not take the mutex itself: saveEffect locks it, and a std::mutex cannot be locked twice by
// one thread. A caller that needs the result uses saveEffect.
void PFEffect::storeEffect(const PFEffect& effect) { PFEffectSet::saveEffect(effect); }

// Empties the map only; effect files in a folder stay.
void PFEffect::clearEffects() {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    lib.effectsInMemory.clear();
}

void PFEffectSet::clearEffectSets() {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    lib.inMemory.clear();
}

// Moves nothing between the maps and the files. Setting an empty folder later brings back what the
// maps held.
void PFEffectSet::setFolder(const std::string& folder) {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    lib.folder = folder;
}

// Returns a copy made under the lock, so a later setFolder does not change it.
std::string PFEffectSet::getFolder() {
    auto& lib = presetLibrary();
    std::lock_guard<std::mutex> g(lib.m);
    return lib.folder;
}
