// INI files with the Windows semantics: section and key names ignore case, the
// first occurrence of a section (and of a key within it) wins, whitespace is
// trimmed and enclosing quotes stripped; a write keeps every other line of the
// file, its line ends and its byte-order mark, and replaces the file whole.
#include "win32/ini.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <strings.h>
#include <unordered_map>

namespace platform::ini {
namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
bool sectionHeader(const std::string& line, std::string& name) {
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] != '[') return false;
    size_t close = line.find(']', b);
    if (close == std::string::npos) return false;
    name = trim(line.substr(b + 1, close - b - 1));
    return true;
}
bool keyLine(const std::string& line, std::string& key, std::string& value) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    if (value.size() >= 2 &&
        ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}
std::string iniLower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}
bool iniSame(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A line break inside a name or value would make lines of its own.
std::string oneLine(const std::string& s) {
    std::string r = s;
    for (auto& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

// Where the first section of each name lies and where its keys are, so that
// a lookup costs no scan of the file.
struct SectionIndex {
    std::string name;   // as first spelled
    size_t header = 0;  // the header's line; the body runs to 'end'
    size_t end = 0;
    size_t lastKey = 0;                            // a new key goes after this line
    std::unordered_map<std::string, size_t> keys;  // lower-cased key -> its first line
    std::vector<std::string> keyOrder;             // first spellings, in order
};

struct File {
    std::vector<std::string> lines;                  // without their line ends
    std::string eol = "\r\n";                        // the file's own line end (new files: CR LF)
    bool bom = false;                                // starts with the UTF-8 byte-order mark
    std::vector<SectionIndex> sections;              // first occurrences, in order
    std::unordered_map<std::string, size_t> byName;  // lower-cased name -> sections
    bool indexed = false;

    void index() {
        if (indexed) return;
        sections.clear();
        byName.clear();
        SectionIndex* current = nullptr;
        std::string name, k, v;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (sectionHeader(lines[i], name)) {
                if (current) current->end = i;
                current = nullptr;
                if (byName.emplace(iniLower(name), sections.size()).second) {
                    sections.push_back(SectionIndex{name, i, lines.size(), i, {}, {}});
                    current = &sections.back();
                }
                continue;
            }
            if (!current || !keyLine(lines[i], k, v)) continue;
            current->lastKey = i;
            if (current->keys.emplace(iniLower(k), i).second) current->keyOrder.push_back(k);
        }
        indexed = true;
    }
    // A key line was put in at 'at', after the section's last key: the lines
    // from there on move down one, and the section gains the key. Writing
    // many keys then costs no new scan of the file for each. Where the new
    // line would not read back as a new key of that section, the whole file
    // is scanned again instead.
    void keyInserted(size_t sectionIndex, size_t at) {
        std::string k, v;
        SectionIndex& target = sections[sectionIndex];
        if (!indexed || !keyLine(lines[at], k, v) || target.keys.count(iniLower(k))) {
            indexed = false;
            return;
        }
        auto shift = [at](size_t& line) {
            if (line >= at) ++line;
        };
        for (auto& sec : sections) {
            shift(sec.header);
            shift(sec.end);
            shift(sec.lastKey);
            for (auto& key : sec.keys) shift(key.second);
        }
        target.lastKey = at;
        target.keys.emplace(iniLower(k), at);
        target.keyOrder.push_back(k);
    }
    const SectionIndex* section(const std::string& name) {
        index();
        auto it = byName.find(iniLower(name));
        return it == byName.end() ? nullptr : &sections[it->second];
    }
};

// Parses the bytes read; answers why the file could not be read whole, ""
// when it was.
std::string parse(std::string_view data, File& f) {
    std::string why;
    if (data.substr(0, 3) == "\xEF\xBB\xBF") {
        f.bom = true;
        data.remove_prefix(3);
    }
    size_t nl = data.find('\n');
    if (nl != std::string::npos) f.eol = (nl > 0 && data[nl - 1] == '\r') ? "\r\n" : "\n";
    size_t pos = 0;
    while (pos < data.size()) {
        if (f.lines.size() == kMaxLines) {
            why = "has more than " + std::to_string(kMaxLines) + " lines, of which the rest were not read";
            break;
        }
        size_t e = data.find('\n', pos);
        size_t len = (e == std::string::npos ? data.size() : e) - pos;
        if (len > kMaxLine) {
            why = "has a line longer than " + std::to_string(kMaxLine) + " characters, which was skipped";
            f.lines.emplace_back();
        } else {
            std::string line(data.substr(pos, len));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            f.lines.push_back(std::move(line));
        }
        if (e == std::string::npos) break;
        pos = e + 1;
    }
    return why;
}

std::string serialize(const File& f) {
    std::string data = f.bom ? "\xEF\xBB\xBF" : "";
    for (auto& l : f.lines) {
        data += l;
        data += f.eol;
    }
    return data;
}

// One change to a file: a key set or deleted, or a section deleted.
struct Change {
    std::string section;
    std::optional<std::string> key, value;
};

// Applies the change to the parsed copy; false when it changes nothing.
bool apply(File& f, const Change& c) {
    if (!c.key) {
        // Deleting a section removes every section of that name, so that no
        // later duplicate comes to light in its place.
        bool changed = false;
        std::string name;
        for (size_t i = 0; i < f.lines.size();) {
            if (!sectionHeader(f.lines[i], name) || !iniSame(name, c.section)) {
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < f.lines.size() && !sectionHeader(f.lines[end], name)) ++end;
            f.lines.erase(f.lines.begin() + static_cast<long>(i), f.lines.begin() + static_cast<long>(end));
            changed = true;
        }
        if (changed) f.indexed = false;
        return changed;
    }
    const SectionIndex* s = f.section(c.section);
    if (!s) {
        if (!c.value) return false;  // nothing to delete
        if (!f.lines.empty() && !trim(f.lines.back()).empty()) f.lines.push_back("");
        f.lines.push_back("[" + c.section + "]");
        f.lines.push_back(*c.key + "=" + *c.value);
        f.indexed = false;
        return true;
    }
    auto it = s->keys.find(iniLower(*c.key));
    if (it != s->keys.end()) {
        size_t line = it->second;
        std::string k, v;
        keyLine(f.lines[line], k, v);
        if (c.value && v == *c.value) return false;  // the file says so already
        if (c.value) {
            // The same key on the same line: the index still holds.
            f.lines[line] = k + "=" + *c.value;
        } else {
            f.lines.erase(f.lines.begin() + static_cast<long>(line));
            f.indexed = false;
        }
        return true;
    }
    if (!c.value) return false;  // nothing to delete
    const size_t at = s->lastKey + 1;
    f.lines.insert(f.lines.begin() + static_cast<long>(at), *c.key + "=" + *c.value);
    f.keyInserted(static_cast<size_t>(s - f.sections.data()), at);
    return true;
}

// The parsed copy of one file and what is known of it.
struct Entry {
    File file;
    bool loaded = false;
    files::FileStamp stamp;       // of the version the copy was read from or written as
    std::string kept;             // why the file is never written over ("" when it may be)
    std::vector<Change> pending;  // taken inside a batch, not yet on disk
    unsigned checkedInScope = 0;  // the read scope that last looked at the disk
};

struct Cache {
    std::map<std::string, Entry> byPath;
    int batchDepth = 0;
    bool batchRefused = false;  // a change of the current batch could not be taken
    int readScopeDepth = 0;
    unsigned readScope = 0;  // counts the outermost scopes begun
};
auto& iniCache() { return processState<Guarded<Cache, std::recursive_mutex>>(); }

// The entry of the file, brought up to date with the disk: read again when
// the file changed since (its pending changes laid over the new version).
Entry& load(Cache& c, const std::string& path) {
    Entry& e = c.byPath[path];
    if (e.loaded && c.readScopeDepth > 0 && e.checkedInScope == c.readScope) return e;
    e.checkedInScope = c.readScopeDepth > 0 ? c.readScope : 0;
    files::FileStamp now = files::stampOf(path);
    if (e.loaded && now == e.stamp) return e;
    record("ini", "read", path);
    std::string data;
    files::ReadStatus status = files::readRegularFile(path, kMaxFile, data);
    e.file = File();
    e.stamp = now;
    e.loaded = true;
    e.kept.clear();
    std::string notWhole = parse(data, e.file);
    if (status != files::ReadStatus::Ok && status != files::ReadStatus::Missing)
        e.kept = files::describe(status);
    else
        e.kept = notWhole;
    if (!e.kept.empty()) {
        e.pending.clear();
        files::reportKeptFile(path, e.kept);
    }
    for (auto& change : e.pending) apply(e.file, change);
    return e;
}

// Writes the parsed copy over the file; on failure the copy is dropped, so
// that it never claims what the disk does not hold.
bool iniStore(const std::string& path, Entry& e) {
    record("ini", "write", path);
    std::string why;
    e.pending.clear();
    if (!files::writeFileSafely(path, serialize(e.file), &why)) {
        files::reportKeptFile(path, why);
        e.loaded = false;
        return false;
    }
    e.stamp = files::stampOf(path);
    return true;
}
}  // namespace

bool getString(const std::string& path, const std::string& section, const std::string& key, std::string& out) {
    if (path.empty()) return false;
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    File& f = load(c, path).file;
    const SectionIndex* s = f.section(section);
    if (!s) return false;
    auto it = s->keys.find(iniLower(key));
    if (it == s->keys.end()) return false;
    std::string k;
    keyLine(f.lines[it->second], k, out);
    return true;
}

std::vector<std::string> sectionNames(const std::string& path) {
    std::vector<std::string> r;
    if (path.empty()) return r;
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    File& f = load(c, path).file;
    f.index();
    for (auto& s : f.sections) r.push_back(s.name);
    return r;
}

std::vector<std::string> keyNames(const std::string& path, const std::string& section) {
    if (path.empty()) return {};
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    const SectionIndex* s = load(c, path).file.section(section);
    return s ? s->keyOrder : std::vector<std::string>();
}

bool write(const std::string& path, const std::string& section, const std::string* key, const std::string* value) {
    if (path.empty()) return false;
    Change change{oneLine(section), key ? std::optional(oneLine(*key)) : std::nullopt,
                  value ? std::optional(oneLine(*value)) : std::nullopt};
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    Entry& e = load(c, path);
    if (!e.kept.empty()) {
        if (c.batchDepth > 0) c.batchRefused = true;
        return false;
    }
    if (!apply(e.file, change)) return true;
    if (c.batchDepth > 0) {
        e.pending.push_back(std::move(change));
        return true;
    }
    return iniStore(path, e);
}

WriteBatch::WriteBatch() {
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    if (c.batchDepth++ == 0) c.batchRefused = false;
}

bool WriteBatch::commit() {
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    if (c.batchDepth > 1) return true;
    bool ok = !c.batchRefused;
    for (auto& [path, e] : c.byPath) {
        if (e.pending.empty()) continue;
        Entry& fresh = load(c, path);
        // A file no longer whole on disk drops its changes in load.
        if (!fresh.kept.empty() || (!fresh.pending.empty() && !iniStore(path, fresh))) ok = false;
        fresh.pending.clear();
    }
    return ok;
}

WriteBatch::~WriteBatch() {
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    if (--c.batchDepth > 0) return;
    for (auto& [path, e] : c.byPath) {
        if (e.pending.empty()) continue;
        // Merged with what another program wrote meanwhile.
        Entry& fresh = load(c, path);
        if (!fresh.pending.empty()) iniStore(path, fresh);
    }
}

ReadScope::ReadScope() {
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    if (c.readScopeDepth++ == 0) ++c.readScope;
}

ReadScope::~ReadScope() {
    auto& c = iniCache();
    std::lock_guard<std::recursive_mutex> g(c.m);
    --c.readScopeDepth;
}

}  // namespace platform::ini

namespace {
// Names as the profile functions list them: each followed by a null, the
// list by one more; a list too long for the buffer is cut and ends with two
// nulls, answering size - 2.
DWORD copyList(const std::vector<std::string>& names, LPSTR out, DWORD size) {
    if (size < 2) {
        if (size == 1) out[0] = 0;
        return 0;
    }
    size_t need = 1;
    for (auto& n : names) need += n.size() + 1;
    if (need > size) {
        size_t pos = 0;
        for (auto& n : names) {
            for (char c : n) {
                if (pos >= size - 2) break;
                out[pos++] = c;
            }
            if (pos >= size - 2) break;
            out[pos++] = 0;
        }
        std::memset(out + pos, 0, size - pos);
        return size - 2;
    }
    size_t pos = 0;
    for (auto& n : names) {
        std::memcpy(out + pos, n.data(), n.size());
        pos += n.size();
        out[pos++] = 0;
    }
    out[pos] = 0;
    return static_cast<DWORD>(pos);
}
}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR dflt, LPSTR out, DWORD size, LPCSTR file) {
    if (!out || size == 0) return 0;
    if (file && !section) return copyList(platform::ini::sectionNames(file), out, size);
    if (file && !key) return copyList(platform::ini::keyNames(file, section), out, size);
    std::string v;
    if (!file || !platform::ini::getString(file, section, key, v)) v = dflt ? dflt : "";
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
