// INI files with the Windows semantics: section and key names ignore case, the
// first occurrence of a section (and of a key within it) wins, whitespace is
// trimmed and enclosing quotes stripped; a write keeps every other line of the
// file, its line ends and its byte-order mark, and replaces the file whole.
#include "win32/ini.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (value.size() >= 2 &&
        ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
        value = value.substr(1, value.size() - 2);
    return true;
}
bool same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Reads are bounded: a profile larger than this is read only up to it, and
// never written (that would lose its tail).
constexpr size_t kMaxFile = 16u << 20;

struct File {
    std::vector<std::string> lines;  // without their line ends
    std::string eol = "\r\n";        // the file's own line end (new files: CR LF)
    bool bom = false;                // starts with the UTF-8 byte-order mark
    bool complete = true;            // false when the bound cut it
};

File readFile(const std::string& path) {
    File f;
    FILE* in = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!in) return f;
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        data.append(buf, n);
        if (data.size() > kMaxFile) {
            data.resize(kMaxFile);
            f.complete = false;
            break;
        }
    }
    std::fclose(in);
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        f.bom = true;
        data.erase(0, 3);
    }
    size_t nl = data.find('\n');
    if (nl != std::string::npos) f.eol = (nl > 0 && data[nl - 1] == '\r') ? "\r\n" : "\n";
    size_t pos = 0;
    while (pos < data.size()) {
        size_t e = data.find('\n', pos);
        std::string line = data.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f.lines.push_back(std::move(line));
        if (e == std::string::npos) break;
        pos = e + 1;
    }
    return f;
}

// The line range [first, end) of the body of the first section named
// 'section'; false when there is none. 'header' is the header's line.
bool findSection(const File& f, const std::string& section, size_t& header, size_t& end) {
    std::string name;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        if (!sectionHeader(f.lines[i], name) || !same(name, section)) continue;
        header = i;
        end = i + 1;
        while (end < f.lines.size() && !sectionHeader(f.lines[end], name)) ++end;
        return true;
    }
    return false;
}

// A line break inside a name or value would make lines of its own.
std::string oneLine(const std::string& s) {
    std::string r = s;
    for (auto& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

bool writeFile(const std::string& path, const File& f) {
    std::string data = f.bom ? "\xEF\xBB\xBF" : "";
    for (auto& l : f.lines) data += l + f.eol;
    // Written beside the file under a unique name, then moved over it, so a
    // failed write leaves the old file as it was.
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    struct stat st;
    fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    bool ok = done == data.size();
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}
}  // namespace

bool getString(const std::string& path, const std::string& section, const std::string& key, std::string& out) {
    File f = readFile(path);
    size_t header, end;
    if (!findSection(f, section, header, end)) return false;
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i)
        if (keyLine(f.lines[i], k, v) && same(k, key)) {
            out = v;
            return true;
        }
    return false;
}

std::vector<std::string> sectionNames(const std::string& path) {
    std::vector<std::string> r;
    for (auto& l : readFile(path).lines) {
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
    File f = readFile(path);
    std::vector<std::string> r;
    size_t header, end;
    if (!findSection(f, section, header, end)) return r;
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (!keyLine(f.lines[i], k, v)) continue;
        bool dup = false;
        for (auto& n : r) dup = dup || same(n, k);
        if (!dup) r.push_back(k);
    }
    return r;
}

bool write(const std::string& path, const std::string& sectionIn, const std::string* keyIn,
           const std::string* valueIn) {
    if (path.empty()) return false;
    File f = readFile(path);
    if (!f.complete) return false;
    const std::string section = oneLine(sectionIn);
    const std::string key = keyIn ? oneLine(*keyIn) : std::string();
    const std::string value = valueIn ? oneLine(*valueIn) : std::string();
    size_t header, end;

    if (!keyIn) {
        // Deleting a section removes every section of that name, so that no
        // later duplicate comes to light in its place.
        bool changed = false;
        while (findSection(f, section, header, end)) {
            f.lines.erase(f.lines.begin() + static_cast<long>(header), f.lines.begin() + static_cast<long>(end));
            changed = true;
        }
        return changed ? writeFile(path, f) : true;
    }

    if (!findSection(f, section, header, end)) {
        if (!valueIn) return true;  // nothing to delete
        if (!f.lines.empty() && !trim(f.lines.back()).empty()) f.lines.push_back("");
        f.lines.push_back("[" + section + "]");
        f.lines.push_back(key + "=" + value);
        return writeFile(path, f);
    }

    size_t lastKey = header;  // a new key goes after the section's last key line
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (!keyLine(f.lines[i], k, v)) continue;
        if (same(k, key)) {
            if (valueIn)
                f.lines[i] = k + "=" + value;
            else
                f.lines.erase(f.lines.begin() + static_cast<long>(i));
            return writeFile(path, f);
        }
        lastKey = i;
    }
    if (!valueIn) return true;  // nothing to delete
    f.lines.insert(f.lines.begin() + static_cast<long>(lastKey + 1), key + "=" + value);
    return writeFile(path, f);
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
