/*
 * Lists the symbol files of one folder and remembers the folder with their names as process state.
 * init replaces both; getNames and getFolder answer from that memory without reading the disk
 * again, so files added later show only after another init.
 */
#include "tamsic/SymbolData.h"
#include "core/platform.h"
#include "win32/files.h"
#include <algorithm>
#include <filesystem>
#include <string>

namespace {
// Symbols a folder may list; a folder holding more is not a symbol folder
// a person keeps.
constexpr size_t kMaxSymbols = 100000;
struct SymbolList {
    PString folder;
    std::vector<std::string> names;
};
SymbolList& symbols() { return platform::processState<SymbolList>(); }
}  // namespace

const PSymbolData gSymbolData;

int PSymbolData::init(const PString& folder) const {
    SymbolList& list = symbols();
    list.folder = folder;
    list.names.clear();
    std::error_code ec;
    namespace fs = std::filesystem;
    // The error_code forms throw nothing: a folder that cannot be opened gives 0 names.
    for (fs::directory_iterator it(platform::files::hostPath(folder.str()), ec), end;
         !ec && it != end && list.names.size() < kMaxSymbols; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!platform::files::matchesNoCase(p.filename().string(), "*.sym")) continue;
        if (!it->is_regular_file(ec)) continue;
        list.names.push_back(p.stem().string());
    }
    // Directory order is unspecified, so sorting makes the list the same each time.
    std::sort(list.names.begin(), list.names.end());
    return static_cast<int>(list.names.size());
}

std::vector<PString> PSymbolData::getNames() const {
    std::vector<PString> out;
    for (const std::string& n : symbols().names) out.emplace_back(n.c_str());
    return out;
}

PString PSymbolData::getFolder() const { return symbols().folder; }
