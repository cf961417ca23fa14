/*
 * Keeps a registry in process memory as a map from lower-case key paths to their values, with one
 * mutex over all of it. Opening or creating a key reads the backing file on first use, resolves
 * root and subkey to a path, and hands out a numbered handle for that path. The value calls do no
 * loading of their own: they accept just a handle found in the open table, and such a handle
 * exists only after a load. Changes to values rewrite the whole file when one is configured.
 */
#include "win32/registry.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "win32/process.h"
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <strings.h>

namespace {
struct Value {
    DWORD type = REG_NONE;
    std::string bytes;
};
struct RegistryStore {
    std::mutex m;
    // "root\key" (lower-case) → values by lower-case name.
    std::map<std::string, std::map<std::string, Value>> keys;
    // Key path → code that RegOpenKeyEx returns in place of opening; a stored 0 means no failure.
    std::map<std::string, LONG> failures;
    std::map<uintptr_t, std::string> open;  // handle → key path
    uintptr_t nextHandle = 0x1000;          // handles are never reused, not even after a test reset
    bool loaded = false;
    // Handles still held by callers become invalid and yield 6, and the next load reads the file
    // again because the loaded mark is cleared.
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        keys.clear();
        failures.clear();
        open.clear();
        loaded = false;
    }
};
RegistryStore& registrySt() { return platform::processState<RegistryStore>(); }

std::string registryLower(std::string s) {
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (auto& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}
// An empty result means the value is no predefined root, which makes pathOf look it up as an open
// handle.
std::string rootName(HKEY root) {
    auto v = reinterpret_cast<uintptr_t>(root);
    if (v == 0x80000000u) return "hkcr";
    if (v == 0x80000001u) return "hkcu";
    if (v == 0x80000002u) return "hklm";
    return {};
}
// Gives the one spelling under which a key is stored, so HKEY_CURRENT_USER with "Software/App\"
// becomes "hkcu\software\app". The root may also be an open handle, whose own path is then the
// base. An unknown handle gives an empty path. The caller must hold the mutex.
std::string pathOf(HKEY root, const std::string& sub) {
    auto v = reinterpret_cast<uintptr_t>(root);
    std::string base = rootName(root);
    if (base.empty()) {
        auto it = registrySt().open.find(v);
        if (it == registrySt().open.end()) return {};
        base = it->second;
    }
    std::string s = registryLower(sub);
    for (auto& c : s)
        if (c == '/') c = '\\';
    while (!s.empty() && s.back() == '\\') s.pop_back();
    return s.empty() ? base : base + "\\" + s;
}
const char* backingFile() { return std::getenv("PLATFORM_REGISTRY"); }

// The file form: one line per value, "key<TAB>name<TAB>type<TAB>hex bytes".
void loadLocked() {
    if (registrySt().loaded) return;
    // Marked before reading, so a missing or unreadable file is tried once and not on every call.
    registrySt().loaded = true;
    const char* f = backingFile();
    if (!f) return;
    // Only a regular file, within a bound, is read.
    std::string data;
    platform::files::readRegularFile(f, 16u << 20, data);
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string key, name, type, hex;
        // A line without a type field is skipped; one without hex bytes loads as an empty value.
        if (!std::getline(ls, key, '\t') || !std::getline(ls, name, '\t') || !std::getline(ls, type, '\t')) continue;
        std::getline(ls, hex);
        Value v;
        v.type = static_cast<DWORD>(std::strtoul(type.c_str(), nullptr, 10));
        // Two digits make one byte and an odd last digit is ignored: "0a1" gives the single byte
        // 0x0a.
        for (size_t i = 0; i + 1 < hex.size() && v.bytes.size() < 65536; i += 2)
            v.bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
        // Keys and names are taken as written, in the lower case that lookups expect and
        // saveLocked writes. The later of two lines for the same value wins.
        registrySt().keys[key][name] = v;
        // The file lists the keys that hold values; the keys on the way to
        // them exist as well, as they did when the values were stored.
        for (size_t slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
            registrySt().keys[key.substr(0, slash)];
    }
}
// Runs with the mutex held. A failed write is only reported: the change stays in memory and the
// calling function does not learn of it.
void saveLocked() {
    const char* f = backingFile();
    if (!f) return;
    std::ostringstream out;
    static const char* digits = "0123456789abcdef";
    for (auto& [key, values] : registrySt().keys)
        for (auto& [name, v] : values) {
            out << key << '\t' << name << '\t' << v.type << '\t';
            // The bytes are read as unsigned so that the shift gives an index from 0 to 15: 0x2f
            // is written as "2f".
            for (unsigned char c : v.bytes) out << digits[c >> 4] << digits[c & 15];
            out << '\n';
        }
    // Replaced whole or not at all.
    std::string why;
    if (!platform::files::writeFileSafely(f, out.str(), &why)) platform::files::reportKeptFile(f, why);
}
// Each opening gets its own number, even for the same key, so closing one handle leaves the others
// usable.
HKEY openHandle(const std::string& path) {
    uintptr_t h = registrySt().nextHandle++;
    registrySt().open[h] = path;
    return reinterpret_cast<HKEY>(h);
}
}  // namespace

LONG RegOpenKeyEx(HKEY root, LPCSTR subKey, DWORD, DWORD, HKEY* out) {
    std::lock_guard<std::mutex> g(registrySt().m);
    loadLocked();
    std::string p = pathOf(root, subKey ? subKey : "");
    if (p.empty() || !out) return 6;  // ERROR_INVALID_HANDLE
    // Checked before existence, so a planted failure also applies to a key that was never made.
    auto f = registrySt().failures.find(p);
    if (f != registrySt().failures.end() && f->second) return f->second;
    if (!registrySt().keys.count(p)) return ERROR_FILE_NOT_FOUND;
    *out = openHandle(p);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY root, LPCSTR subKey, DWORD, LPSTR, DWORD, DWORD, void*, HKEY* out, DWORD* disposition) {
    std::lock_guard<std::mutex> g(registrySt().m);
    loadLocked();
    std::string p = pathOf(root, subKey ? subKey : "");
    if (p.empty() || !out) return 6;
    // Must be read before the next line, which inserts the key if it is missing and leaves
    // existing values alone.
    bool existed = registrySt().keys.count(p) != 0;
    registrySt().keys[p];
    // As on Windows, the keys on the way are made too.
    for (size_t slash = p.find('\\'); slash != std::string::npos; slash = p.find('\\', slash + 1))
        registrySt().keys[p.substr(0, slash)];
    if (disposition) *disposition = existed ? 2 : 1;
    *out = openHandle(p);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    std::lock_guard<std::mutex> g(registrySt().m);
    auto it = registrySt().open.find(reinterpret_cast<uintptr_t>(key));
    if (it == registrySt().open.end()) return 6;
    auto& values = registrySt().keys[it->second];
    auto v = values.find(registryLower(name ? name : ""));
    if (v == values.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->second.type;
    DWORD need = static_cast<DWORD>(v->second.bytes.size());
    // With null data the call only reports type and size. A DWORD read into a 2-byte buffer
    // returns ERROR_MORE_DATA with *size set to 4 and copies nothing, though the type is already
    // filled in.
    if (data) {
        if (!size || *size < need) {
            if (size) *size = need;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, v->second.bytes.data(), need);
    }
    if (size) *size = need;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    std::lock_guard<std::mutex> g(registrySt().m);
    auto it = registrySt().open.find(reinterpret_cast<uintptr_t>(key));
    if (it == registrySt().open.end()) return 6;
    // The same bound at which loadLocked stops decoding, so a stored value is read back whole.
    if (size > 65536) return 87;
    Value v;
    v.type = type;
    if (data) v.bytes.assign(reinterpret_cast<const char*>(data), size);
    registrySt().keys[it->second][registryLower(name ? name : "")] = v;
    saveLocked();
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
    std::lock_guard<std::mutex> g(registrySt().m);
    auto it = registrySt().open.find(reinterpret_cast<uintptr_t>(key));
    if (it == registrySt().open.end()) return 6;
    bool erased = registrySt().keys[it->second].erase(registryLower(name ? name : "")) != 0;
    saveLocked();
    return erased ? ERROR_SUCCESS : static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}

// Drops only the handle; the key and its values stay. Closing the same handle twice gives 6.
LONG RegCloseKey(HKEY key) {
    std::lock_guard<std::mutex> g(registrySt().m);
    return registrySt().open.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : 6;
}

namespace platform::registry {
void setDword(HKEY root, const std::string& key, const std::string& name, DWORD value) {
    std::lock_guard<std::mutex> g(registrySt().m);
    loadLocked();
    Value v;
    v.type = REG_DWORD;
    // Stored in the machine's byte order: on a little-endian machine 1 is saved as "01000000".
    v.bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
    registrySt().keys[pathOf(root, key)][registryLower(name)] = v;
    saveLocked();
}
void setString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> g(registrySt().m);
    loadLocked();
    Value v;
    v.type = REG_SZ;
    // The terminating null counts as data, so "ab" takes 3 bytes and a query reports size 3.
    v.bytes = value + '\0';
    registrySt().keys[pathOf(root, key)][registryLower(name)] = v;
    saveLocked();
}
void removeKey(HKEY root, const std::string& key) {
    std::lock_guard<std::mutex> g(registrySt().m);
    loadLocked();
    // Erases this exact path only; keys below it have entries of their own and remain.
    registrySt().keys.erase(pathOf(root, key));
    saveLocked();
}
// The code applies to every later RegOpenKeyEx of that key until it is set to 0 or the state is
// reset. RegCreateKeyEx does not consult it.
void failOpen(HKEY root, const std::string& key, LONG code) {
    std::lock_guard<std::mutex> g(registrySt().m);
    registrySt().failures[pathOf(root, key)] = code;
}
}  // namespace platform::registry
