// INI files with the Windows semantics: section and key names ignore case, the
// first occurrence wins, whitespace is trimmed and enclosing quotes stripped;
// a write keeps every other line of the file.
#include "ini.h"
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace platform::ini {
namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
bool sectionHeader(const std::string& line, std::string& name) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trim(t.substr(1, close - 1));
    return true;
}
bool keyLine(const std::string& line, std::string& key, std::string& value) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}
bool same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Reads are bounded: a profile larger than this is read only up to it.
constexpr size_t kMaxFile = 16u << 20;

std::vector<std::string> readLines(const std::string& path, bool& exists) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    if (!in) return lines;
    std::string line;
    size_t total = 0;
    while (std::getline(in, line) && total < kMaxFile) {
        total += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
} // namespace

bool getString(const std::string& path, const std::string& section, const std::string& key, std::string& out) {
    bool exists;
    auto lines = readLines(path, exists);
    std::string cur, k, v;
    bool in = false;
    for (auto& l : lines) {
        std::string name;
        if (sectionHeader(l, name)) { in = same(name, section); continue; }
        if (in && keyLine(l, k, v) && same(k, key)) { out = v; return true; }
    }
    return false;
}

std::vector<std::string> sectionNames(const std::string& path) {
    bool exists;
    std::vector<std::string> r;
    for (auto& l : readLines(path, exists)) {
        std::string name;
        if (sectionHeader(l, name)) {
            bool dup = false;
            for (auto& n : r) dup = dup || same(n, name);
            if (!dup) r.push_back(name);
        }
    }
    return r;
}

std::vector<std::string> keyNames(const std::string& path, const std::string& section) {
    bool exists;
    std::vector<std::string> r;
    bool in = false;
    std::string k, v;
    for (auto& l : readLines(path, exists)) {
        std::string name;
        if (sectionHeader(l, name)) { in = same(name, section); continue; }
        if (in && keyLine(l, k, v)) {
            bool dup = false;
            for (auto& n : r) dup = dup || same(n, k);
            if (!dup) r.push_back(k);
        }
    }
    return r;
}

bool write(const std::string& path, const std::string& section, const std::string* key, const std::string* value) {
    bool exists;
    auto lines = readLines(path, exists);
    std::vector<std::string> out;
    bool in = false, sectionSeen = false, done = false;
    size_t insertAt = std::string::npos;  // after the last key line of the first matching section
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string name, k, v;
        if (sectionHeader(l, name)) {
            bool match = same(name, section);
            if (in && !done && key && value && insertAt == std::string::npos) insertAt = out.size();
            in = match && !sectionSeen;
            if (match) sectionSeen = true;
            if (in && !key) { // delete the whole section
                while (i + 1 < lines.size() && !sectionHeader(lines[i + 1], name)) ++i;
                in = false;
                done = true;
                continue;
            }
            out.push_back(l);
            continue;
        }
        if (in && key && keyLine(l, k, v) && same(k, *key) && !done) {
            done = true;
            if (value) out.push_back(k + "=" + *value);
            continue;  // a null value deletes the key
        }
        out.push_back(l);
        if (in && key && !trim(l).empty()) insertAt = out.size();
    }
    if (key && value && !done) {
        if (sectionSeen) {
            if (insertAt == std::string::npos) {
                // The section was last in the file and had no key lines.
                insertAt = out.size();
            }
            out.insert(out.begin() + static_cast<long>(insertAt), *key + "=" + *value);
        } else {
            if (!out.empty() && !trim(out.back()).empty()) out.push_back("");
            out.push_back("[" + section + "]");
            out.push_back(*key + "=" + *value);
        }
    }
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        for (auto& l : out) f << l << "\r\n";
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace platform::ini

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR dflt, LPSTR out, DWORD size, LPCSTR file) {
    if (!out || size == 0) return 0;
    std::string v;
    if (!section || !key || !file || !platform::ini::getString(file, section, key, v)) v = dflt ? dflt : "";
    size_t n = std::min<size_t>(v.size(), size - 1);
    std::memcpy(out, v.data(), n);
    out[n] = 0;
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int dflt, LPCSTR file) {
    std::string v;
    if (!section || !key || !file || !platform::ini::getString(file, section, key, v)) return static_cast<UINT>(dflt);
    char* end = nullptr;
    long r = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str()) return static_cast<UINT>(dflt);
    return static_cast<UINT>(r);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section || !file) return FALSE;
    std::string k = key ? key : "", v = value ? value : "";
    return platform::ini::write(file, section, key ? &k : nullptr, value ? &v : nullptr) ? TRUE : FALSE;
}
