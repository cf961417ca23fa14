/*
 * Keeps the styles in one of two stores: text files in a folder, or a map in process memory while
 * the folder text is empty. Saving turns a style into lines of text and writes them under its
 * identifier; loading parses such a text into a scratch style and hands that over only when the
 * whole text was good. The helpers lookUp and idsOf hide which store is in use and expect the
 * library to be locked already, so the public functions lock its mutex once and then call them.
 */
#include "tamsic/PFStyle.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/LineText.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace {
// fromText compares the first line with this exactly, so changing it makes the files already
// stored unreadable.
constexpr const char* kHeader = "BRINDSTYLE 1";
constexpr const char* kExtension = ".style";
// Counted in bytes of the escaped line, without its line end; one longer line makes fromText
// refuse the whole text.
constexpr size_t kMaxLine = 64 * 1024;

// An empty folder selects inMemory, which is keyed by identifier. The two fail flags work once:
// the save or delete that meets one clears it and answers -1.
struct StyleLibrary {
    std::string folder;
    std::map<std::string, PFStyle> inMemory;
    bool failSave = false;
    bool failDelete = false;
};
using Library = platform::Guarded<StyleLibrary>;
// One library for the process; lock its m before touching any field.
Library& library() { return platform::processState<Library>(); }

// ---- the text format: one "key value" line each, texts escaped ----
bool parseLong(const std::string& text, long long low, long long high, long long& value) {
    // 20 characters hold the longest 64-bit value, "-9223372036854775808".
    if (text.empty() || text.size() > 20) return false;
    // strtoll sets errno only on failure, so an old value must be cleared first or a good number
    // would be refused.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // end stops at the first character that is no digit, so "12x" is refused instead of read as
    // 12.
    if (errno || *end || v < low || v > high) return false;
    value = v;
    return true;
}

bool parseDouble(const std::string& text, double& value) {
    if (text.empty() || text.size() > 64) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Only a NaN differs from itself, so this comparison refuses it.
    if (errno || *end || v != v) return false;
    value = v;
    return true;
}

// 17 significant digits bring the same double back when read: 0.1 is written as
// 0.10000000000000001.
std::string formatDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Splits "key rest" at the first space.
void splitLine(const std::string& line, std::string& key, std::string& rest) {
    size_t space = line.find(' ');
    // Without a space the whole line is the key, as for "end"; "name My Style" gives "name" and
    // "My Style", later spaces staying in the rest.
    key = line.substr(0, space);
    rest = space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Joins the parts unchecked: the identifier must have passed isValidName, or a separator in it
// could lead out of the folder.
std::string fileOf(const std::string& folder, const PString& id) {
    return (fs::path(folder) / (id.str() + kExtension)).string();
}

// Finds a style by its exact identifier in the store in use; on false the caller's style is
// untouched. The caller holds the lock.
bool lookUp(const StyleLibrary& lib, const PString& id, PFStyle& style) {
    if (lib.folder.empty()) {
        auto it = lib.inMemory.find(id.str());
        if (it == lib.inMemory.end()) return false;
        style = it->second;
        return true;
    }
    std::string data;
    if (platform::files::readRegularFile(fileOf(lib.folder, id), PFStyle::kMaxFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return false;
    PFStyle read;
    if (PFStyle::fromText(data, read) != 0) return false;
    // The text holds no identifier, so the style takes the one its file was found under.
    read.setId(id);
    style = read;
    return true;
}

// Lists the identifiers in sorted order from either store; the map is already ordered by its key.
// The caller holds the lock.
std::vector<std::string> idsOf(const StyleLibrary& lib) {
    std::vector<std::string> ids;
    if (lib.folder.empty()) {
        for (const auto& [id, style] : lib.inMemory) ids.push_back(id);
        return ids;
    }
    // An error ends the loop without being told: a missing folder gives an empty list, a later
    // error the identifiers found so far.
    std::error_code ec;
    for (fs::directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != kExtension || !it->is_regular_file(ec)) continue;
        const std::string id = p.stem().string();
        // Leaves out files such as "a..b.style", whose identifier loadStyle and deleteStyle would
        // refuse.
        if (PFStyle::isValidName(id)) ids.push_back(id);
    }
    // Directory order is unspecified; sorting makes the first name match in loadStyle the same
    // each time.
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

// ---- the style ----
void PFStyle::copySettings(const PList<PSetting*>& settings) {
    empty();
    for (PSetting* s : settings)
        if (s)
            if (PSetting* c = s->copy()) add(c);
}

namespace {
// The letter case fold of the code page's letters, on code points.
wchar_t foldWide(wchar_t c) {
    // Small letters lie 32 above their capitals here, so 0xC4 becomes 0xE4. 0xD7 is the
    // multiplication sign in the midst of the capitals and has no small form.
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 32);
    // These capitals lie outside that range and have no fixed distance to their small letters.
    switch (c) {
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    case 0x178: return 0xFF;
    default: return c;
    }
}
}  // namespace

// Comparing the lengths first lets the loop use one index for both texts; two empty names match.
int PFStyle::matchName(const PWideString& name) const {
    PWideString own = strToWide(name_);
    if (own.size() != name.size()) return 0;
    for (size_t i = 0; i < own.size(); ++i)
        if (foldWide(own[i]) != foldWide(name[i])) return 0;
    return 1;
}

// Guards the file names made by fileOf; ".." is refused anywhere in the text, even within "a..b".
bool PFStyle::isValidName(const PString& name) {
    const std::string& s = name.str();
    if (s.empty() || s.find('/') != std::string::npos || s.find('\\') != std::string::npos ||
        s.find("..") != std::string::npos)
        return false;
    // Where char is signed, letters above 0x7F are negative and would count as control characters
    // without the cast.
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// ---- the text ----
std::string PFStyle::toText(const PFStyle& style) {
    std::ostringstream out;
    out << kHeader << "\n";
    out << "name " << tamsic::escapeLineText(style.getName().str()) << "\n";
    out << "description " << tamsic::escapeLineText(style.getDescription().str()) << "\n";
    out << "readonly " << style.getReadOnly() << "\n";
    for (const PSetting* s : style.getSettings()) {
        // fromText finds a label by its number alone, so a setting is written only if that number
        // leads back to the very same label.
        if (!s || !s->getLabel() || findGlobalLabel(s->getLabel()->getId()) != s->getLabel()) continue;
        out << "setting " << s->getLabel()->getId() << " ";
        // The letter before the value tells fromText its type. The last branch takes what is left
        // for a ThreadIdentifier, so a new type in Value needs its own letter here and in
        // fromText, or std::get throws.
        const PSetting::Value& v = s->getValue();
        if (auto* i = std::get_if<int>(&v))
            out << "i " << *i;
        else if (auto* d = std::get_if<double>(&v))
            out << "d " << formatDouble(*d);
        else if (auto* t = std::get_if<PString>(&v))
            out << "t " << tamsic::escapeLineText(t->str());
        else
            out << "n " << std::get<ThreadIdentifier>(v).needle;
        out << "\n";
    }
    // Marks the text as whole; without this line fromText refuses it as cut short.
    out << "end\n";
    return out.str();
}

// Reads line by line into a scratch style and settles each setting in a list first; the caller's
// style is assigned only after the last check.
int PFStyle::fromText(const std::string& text, PFStyle& style) {
    if (text.size() > kMaxFileBytes) return -1;
    PFStyle read;
    std::map<int, size_t> byLabel;  // each label once: a later line replaces
    // These pointers belong to this function until add takes them at the end, so each refusal must
    // leave through freeAll.
    std::vector<PSetting*> settings;
    auto freeAll = [&] {
        for (PSetting* s : settings) delete s;
        return -1;
    };
    bool header = false, ended = false, named = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) return freeAll();  // truncated
        // Nothing may follow the "end" line, not even an empty one.
        if (nl - at > kMaxLine || ended) return freeAll();
        const std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!header) {
            if (line != kHeader) return freeAll();
            header = true;
            continue;
        }
        std::string key, rest, value;
        splitLine(line, key, rest);
        if (key == "name") {
            if (!tamsic::unescapeLineText(rest, value) || value.empty()) return freeAll();
            read.setName(value);
            named = true;
        } else if (key == "description") {
            if (!tamsic::unescapeLineText(rest, value)) return freeAll();
            read.setDescription(value);
        } else if (key == "readonly") {
            if (rest != "0" && rest != "1") return freeAll();
            read.setReadOnly(rest == "1");
        } else if (key == "setting") {
            std::string idText, kindAndValue, kind;
            splitLine(rest, idText, kindAndValue);
            splitLine(kindAndValue, kind, value);
            long long id = 0;
            if (!parseLong(idText, -32768, 32767, id)) return freeAll();
            PSetting::Value v;
            long long n = 0;
            double d = 0;
            std::string t;
            if (kind == "i" && parseLong(value, INT32_MIN, INT32_MAX, n))
                v = static_cast<int>(n);
            else if (kind == "d" && parseDouble(value, d))
                v = d;
            else if (kind == "t" && tamsic::unescapeLineText(value, t))
                v = PString(t);
            else if (kind == "n" && parseLong(value, 1, INT32_MAX, n))
                v = ThreadIdentifier{static_cast<int>(n)};
            else
                return freeAll();
            // The value was checked before this point, so a malformed line is refused even when
            // its label is unknown.
            const PLabel* label = findGlobalLabel(static_cast<int>(id));
            if (!label) continue;  // a label this program does not know
            PSetting* s = makeGlobalSetting(label, std::move(v));
            // emplace does not overwrite: for a label seen before, it->second is the place of the
            // earlier setting, which is freed and replaced there, keeping the order.
            auto [it, added] = byLabel.emplace(static_cast<int>(id), settings.size());
            if (added) {
                if (static_cast<int>(settings.size()) >= kMaxSettings) {
                    // Not in the list yet, so freeAll would miss it.
                    delete s;
                    return freeAll();
                }
                settings.push_back(s);
            } else {
                delete settings[it->second];
                settings[it->second] = s;
            }
        } else if (key == "end" && rest.empty()) {
            ended = true;
        } else {
            return freeAll();
        }
    }
    // The description and read-only lines may be missing and keep their defaults; a name is
    // required.
    if (!ended || !named) return freeAll();
    for (PSetting* s : settings) read.add(s);
    // Keeps the caller's identifier, which the assignment below would otherwise wipe.
    read.setId(style.getId());
    style = read;
    return 0;
}

// ---- the library ----
int PFStyle::loadStyle(const PString& text, PFStyle& style) {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    // An identifier wins over a name. A text that cannot be an identifier skips this step but is
    // still compared with the names below.
    if (isValidName(text) && lookUp(lib, text, style)) return 0;
    // Else the first style (by identifier) whose name matches.
    for (const std::string& id : idsOf(lib)) {
        PFStyle candidate;
        if (lookUp(lib, id, candidate) && candidate.getName().equalsNoCase(text.str())) {
            style = candidate;
            return 0;
        }
    }
    return -1;
}

// Adds to the list without emptying it first.
int PFStyle::getStyles(List& list) {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    for (const std::string& id : idsOf(lib)) list.ids().add(id);
    return 0;
}

int PFStyle::saveStyle(const PFStyle& style) {
    // The identifier is filled in on a copy, so the caller's style keeps its empty one.
    PFStyle copy(style);
    if (copy.id_.isEmpty()) copy.id_ = copy.name_;
    if (!isValidName(copy.name_) || !isValidName(copy.id_)) return -1;
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    if (lib.failSave) {
        lib.failSave = false;
        return -1;
    }
    if (lib.folder.empty()) {
        lib.inMemory[copy.id_.str()] = copy;
        return 0;
    }
    std::error_code ec;
    // The error is not looked at here, since without the folder the write below fails and gives
    // the -1.
    fs::create_directories(lib.folder, ec);
    return platform::files::writeFileSafely(fileOf(lib.folder, copy.id_), toText(copy)) ? 0 : -1;
}

int PFStyle::deleteStyle(const PString& id) {
    if (!isValidName(id)) return -1;
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    if (lib.failDelete) {
        lib.failDelete = false;
        return -1;
    }
    if (lib.folder.empty()) return lib.inMemory.erase(id.str()) ? 0 : -1;
    std::error_code ec;
    // remove answers false without an error when there is no such file, which counts as a failure
    // too.
    return fs::remove(fileOf(lib.folder, id), ec) && !ec ? 0 : -1;
}

// Empties only the memory store; style files stay on disk.
void PFStyle::clearStyles() {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    lib.inMemory.clear();
}

// Switches the store without moving anything: styles in memory stay there and are found again once
// the folder is set back to "".
void PFStyle::setFolder(const std::string& folder) {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    lib.folder = folder;
}

std::string PFStyle::getFolder() {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    return lib.folder;
}

// Stays set until a save with valid names meets it; a save refused for its name does not use it
// up.
void PFStyle::failNextSave() {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    lib.failSave = true;
}

void PFStyle::failNextDelete() {
    auto& lib = library();
    std::lock_guard<std::mutex> g(lib.m);
    lib.failDelete = true;
}
