/*
 * Parses lines of quoted fields into a source-to-target thread map and applies that map to the
 * colourways of a palette. readThreadRemapFile feeds the file's bytes to parseThreadRemapText,
 * which takes four fields from each line through readQuotedField and resolves both threads in
 * ThreadDB, so the charts must be reachable at parse time. remapPaletteThreads is a separate step
 * that edits the palette in place with the finished map.
 */
#include "althrom/ThreadRemapFile.h"
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include <algorithm>

namespace {
constexpr uint32_t kErrorInvalidData = 13;
// A remapping file is a short list; more than this is not one.
constexpr size_t kMaxFileSize = 4 * 1024 * 1024;
}  // namespace

HRESULT readQuotedField(std::string_view line, int& position, PString& out) {
    // The cap keeps the positions within int; a NUL byte met before the next quote also ends the
    // line.
    int limit = static_cast<int>(std::min<size_t>(line.size(), kThreadRemapMaxLine + 1));
    int p = position;
    while (p < limit && line[static_cast<size_t>(p)] != '"' && line[static_cast<size_t>(p)] != '\0') ++p;
    if (p >= limit || line[static_cast<size_t>(p)] != '"') return HRESULT_FROM_WIN32(kErrorInvalidData);
    int start = ++p;
    while (p < limit && line[static_cast<size_t>(p)] != '"' && line[static_cast<size_t>(p)] != '\0') ++p;
    if (p >= limit || line[static_cast<size_t>(p)] != '"') return HRESULT_FROM_WIN32(kErrorInvalidData);
    out = PString(std::string(line.substr(static_cast<size_t>(start), static_cast<size_t>(p - start))));
    position = p + 1;
    return 0;
}

void parseThreadRemapText(std::string_view text, ThreadRemapMap& map) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > static_cast<size_t>(kThreadRemapMaxLine)) return;
        PString field[4];
        int position = 0;
        bool whole = true;
        for (PString& f : field)
            if (readQuotedField(line, position, f) != 0) {
                whole = false;
                break;
            }
        if (!whole) continue;
        int fromBrand = ThreadDB::stringToBrand(field[0]);
        int toBrand = ThreadDB::stringToBrand(field[2]);
        if (fromBrand == 0 || toBrand == 0) continue;
        ThreadProperty from, to;
        if (!ThreadDB::readData(fromBrand, field[1], from) || !ThreadDB::readData(toBrand, field[3], to)) continue;
        map.emplace(from, to);  // an existing source keeps its first target
    }
}

int readThreadRemapFile(const PString& path, ThreadRemapMap& map) {
    std::string data;
    auto status = platform::files::readRegularFile(hostPath(path), kMaxFileSize, data);
    if (status != platform::files::ReadStatus::Ok) {
        // A missing file is an ordinary case and stays silent; other failures are reported, and
        // the map is left as it was.
        if (status != platform::files::ReadStatus::Missing)
            platform::files::reportKeptFile(hostPath(path), platform::files::describe(status));
        return 0;
    }
    parseThreadRemapText(data, map);
    return 0;
}

int remapPaletteThreads(ThreadPalette& palette, const ThreadRemapMap& map) {
    int active = palette.getActivePalette();
    int n = palette.getNumPalettes();
    int changedCount = 0;
    for (int i = 0; i < n; ++i) {
        palette.setActivePalette(i);
        int len = palette.length();
        // The copy keeps the threads as they were. addPalette makes it active, so colourway i has
        // to be selected again before the edit. Copies land behind index n - 1, where the loop
        // does not go.
        palette.addPalette();
        palette.setActivePalette(i);
        bool changed = false;
        for (int j = 0; j < len; ++j) {
            // The map orders its keys by brand and code, so a palette thread matches even when its
            // colour or name differs from the chart's.
            auto it = map.find(palette[j]);
            if (it == map.end()) continue;
            palette[j] = it->second;
            changed = true;
        }
        if (changed) {
            ++changedCount;
            continue;
        }
        palette.setActivePalette(palette.getNumPalettes() - 1);
        palette.removeActivePalette();
    }
    palette.setActivePalette(active);
    return changedCount;
}
