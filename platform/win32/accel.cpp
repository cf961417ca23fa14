/*
 * Keeps accelerator tables as entry lists in two maps under one mutex: live tables by handle
 * value, and resources by name. Loading a resource copies its entries into a new live table, so
 * each load gives a handle of its own to destroy, and registering a name again leaves loaded
 * tables unchanged.
 */
#include "win32/accel.h"
#include "core/platform.h"
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {
struct Tables {
    std::mutex m;
    std::map<uintptr_t, std::vector<ACCEL>> live;
    std::map<std::string, std::vector<ACCEL>> resources;
    uintptr_t next = 0x5000;  // handles are never reused
    // Tables live per test; the resources are program data and stay.
    void resetState() {
        // next keeps counting, so a handle from before the reset finds no table rather than a
        // newer one.
        std::lock_guard<std::mutex> g(m);
        live.clear();
    }
};
Tables& tables() { return platform::processState<Tables>(); }

// Null passes this test too, so resourceKey checks for it first.
bool isIntResource(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

// Names ignore letter case, as resource names do; numbers are "#n".
std::string resourceKey(LPCSTR name) {
    if (!name) return {};
    // The text "#5" and the number 5 share one key.
    if (isIntResource(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string s(name);
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

// The caller holds t.m; std::mutex is not recursive, so locking here again would be an error.
HACCEL makeLocked(Tables& t, std::vector<ACCEL> entries) {
    uintptr_t h = t.next++;
    t.live.emplace(h, std::move(entries));
    return reinterpret_cast<HACCEL>(h);
}
}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    return makeLocked(t, std::vector<ACCEL>(entries, entries + count));
}

int CopyAcceleratorTable(HACCEL table, ACCEL* out, int count) {
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    auto it = t.live.find(reinterpret_cast<uintptr_t>(table));
    if (it == t.live.end()) return 0;
    int n = static_cast<int>(it->second.size());
    // Without a buffer the answer is the table's size, whatever count says.
    if (!out) return n;
    int k = count < n ? count : n;
    for (int i = 0; i < k; ++i) out[i] = it->second[static_cast<size_t>(i)];
    // A count of -1 makes k -1: nothing is copied and 0 is returned.
    return k < 0 ? 0 : k;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    return t.live.erase(reinterpret_cast<uintptr_t>(table)) ? TRUE : FALSE;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    auto it = t.resources.find(resourceKey(name));
    if (it == t.resources.end() || it->second.empty()) return nullptr;
    return makeLocked(t, it->second);
}

namespace platform::accel {
void addResource(LPCSTR name, const ACCEL* entries, int count) {
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    std::vector<ACCEL> v;
    // Otherwise the name gets an empty list, which LoadAccelerators answers with null.
    if (entries && count > 0) v.assign(entries, entries + count);
    t.resources[resourceKey(name)] = std::move(v);
}

int liveTables() {
    auto& t = tables();
    std::lock_guard<std::mutex> g(t.m);
    return static_cast<int>(t.live.size());
}
}  // namespace platform::accel
