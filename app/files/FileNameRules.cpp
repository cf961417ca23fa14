/*
 * Splits and rebuilds Windows file names as text, without touching the disk. The extension rules
 * rest on one splitter: the filter lookup compares the path's extension with that of each pattern,
 * and applyFilterExtension uses the lookup to decide whether a typed extension stays. The
 * quoted-name walk stands apart and keeps its place in process-wide state between calls.
 */
#include "files/FileNameRules.h"
#include "core/platform.h"
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The limits count the terminating zero, and the checks use >=, so the longest accepted path has
// 259 characters.
constexpr size_t kMaxPath = 260;
constexpr size_t kMaxPart = 256;

// A path split into its drive ("C:"), folder (with its last separator), base
// name and extension (with its dot), as a Windows path splits; both
// separators are taken.
struct PathParts {
    std::string drive, folder, base, extension;
};

// "C:\work\rose.v2.dst" gives "C:", "\work\", "rose.v2" and ".dst"; joined in that order the parts
// are the path again.
PathParts splitPath(const std::string& path) {
    PathParts p;
    size_t rest = 0;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        p.drive = path.substr(0, 2);
        rest = 2;
    }
    const size_t slash = path.find_last_of("\\/");
    size_t nameStart = rest;
    if (slash != std::string::npos && slash >= rest) {
        p.folder = path.substr(rest, slash + 1 - rest);
        nameStart = slash + 1;
    }
    const std::string name = path.substr(nameStart);
    // Searched in the name alone, so a dot in a folder's name is never taken for the start of an
    // extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        p.base = name;
    } else {
        p.base = name.substr(0, dot);
        p.extension = name.substr(dot);
    }
    return p;
}

// Points into the caller's own text, which must stay alive and unchanged until the walk is over.
struct QuotedWalk {
    const char* position = nullptr;
};

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int findFilterIndexByExtension(const PString& path, const PList<PString>& filters) {
    const std::string extension = splitPath(path.str()).extension;
    // A lone final dot counts as no extension.
    if (extension.size() <= 1) return -1;
    for (int j = 1; j < filters.length(); j += 2) {
        const std::string pattern = splitPath(filters[j].str()).extension;
        if (pattern.size() > kMaxPart) continue;
        // Position 1 gives filter 1 and position 3 gives filter 2; with duplicates the first match
        // wins.
        if (sameNoCase(pattern, extension)) return (j + 1) / 2;
    }
    return -1;
}

int applyFilterExtension(PString& name, const PString& extension, const PList<PString>& filters) {
    const std::string ext = extension.str();
    if (ext.find('*') != std::string::npos) return -2;
    if (name.str().size() >= kMaxPath) return -1;
    PathParts p = splitPath(name.str());
    std::string newExtension = ext;
    // ".Z??": a numbered extension; Z and two digits stay, anything else
    // starts at 00.
    if (ext.size() == 4 && (ext[2] == '?' || ext[3] == '?')) {
        const std::string& own = p.extension;
        if (own.size() == 4 && (own[1] == 'Z' || own[1] == 'z') && std::isdigit(static_cast<unsigned char>(own[2])) &&
            std::isdigit(static_cast<unsigned char>(own[3])))
            return 0;
        newExtension = ext.substr(0, 2) + "00";
    } else if (!p.extension.empty()) {
        // A typed extension of any offered type wins over the selected one.
        if (findFilterIndexByExtension(name, filters) > 0) return 0;
        if (p.base.size() + p.extension.size() >= kMaxPart) return -1;
        // An extension no filter knows is part of the name: "rose.v2" with ".DST" becomes
        // "rose.v2.DST".
        p.base += p.extension;
    }
    if (!newExtension.empty() && newExtension[0] != '.') newExtension.insert(newExtension.begin(), '.');
    const std::string joined = p.drive + p.folder + p.base + newExtension;
    // The name is assigned only after this last check, so a failure leaves it untouched.
    if (joined.size() >= kMaxPath) return -1;
    name = PString(joined);
    return 0;
}

int hasWildcard(const PString& text) { return text.str().find_first_of("*?") != std::string::npos ? 1 : 0; }

char* nextQuotedName(const char* text) {
    // One walk at a time: the position is the process's, as the dialog's
    // callers expect.
    const char*& position = platform::processState<QuotedWalk>().position;
    const char* p = text ? text : position;
    if (!p) return nullptr;
    const char* open = std::strchr(p, '"');
    if (!open) {
        position = nullptr;
        return nullptr;
    }
    const char* start = open + 1;
    const char* close = std::strchr(start, '"');
    // Without a closing quote the name runs to the end of the text, and the next call finds
    // nothing more.
    const size_t n = close ? static_cast<size_t>(close - start) : std::strlen(start);
    char* out = new char[n + 1];
    std::memcpy(out, start, n);
    out[n] = '\0';
    position = close ? close + 1 : start + n;
    return out;
}
