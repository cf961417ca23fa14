/*
 * Keeps one process-wide table of loadable modules and answers the library calls from it. A
 * registered module sits under its upper-case base name with a map of exports. A shared object
 * loaded by path sits under "FILE:" plus its host path with a dlopen handle. The HMODULE handed
 * out is the address of the table's Module, so later calls find it by comparing addresses and a
 * removed entry simply stops matching. Each function that touches the table holds its mutex
 * throughout that work.
 */
#include "win32/module.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/windows.h"
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <strings.h>
#include <unistd.h>

namespace {
struct Module {
    std::string name;
    std::map<std::string, FARPROC> exports;
    // Loads not yet freed. For a file, reaching 0 in FreeLibrary unloads it; a registered module
    // stays in the table at 0 and can be loaded again.
    int loads = 0;
    void* dl = nullptr;  // a shared object loaded from its file
};
struct Modules {
    std::mutex m;
    std::map<std::string, std::shared_ptr<Module>> byName;  // upper-case names
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        byName.clear();
    }
};
Modules& moduleTable() { return platform::processState<Modules>(); }

// Reduces a name to its table key: folders are cut at the last slash of either kind and the rest
// is upper-cased, so "C:\lib\mapi32.dll" gives "MAPI32.DLL". A null name gives an empty key.
std::string moduleKey(const char* name) {
    std::string n = name ? name : "";
    size_t slash = n.find_last_of("\\/");
    if (slash != std::string::npos) n = n.substr(slash + 1);
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}
}  // namespace

namespace platform::modules {
void registerModule(const std::string& name, std::map<std::string, FARPROC> exports) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    // Registering a name again replaces the entry with a new Module whose count starts at 0, and
    // handles to the old one no longer match.
    moduleTable().byName[moduleKey(name.c_str())] = std::make_shared<Module>(Module{name, std::move(exports), 0});
}
void unregisterModule(const std::string& name) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    moduleTable().byName.erase(moduleKey(name.c_str()));
}
int loadCount(const std::string& name) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    auto it = moduleTable().byName.find(moduleKey(name.c_str()));
    return it == moduleTable().byName.end() ? 0 : it->second->loads;
}
}  // namespace platform::modules

HMODULE LoadLibrary(LPCSTR name) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    std::string given = name ? name : "";
    if (given.find_first_of("\\/") != std::string::npos) {
        // A path: that file only, never a module of the same name elsewhere.
        std::string path = platform::files::hostPath(given);
        std::string k = "FILE:" + path;
        // Creates an empty slot when the path is new. A path key holds a slash and moduleKey's
        // result never does, so the two kinds of entry cannot collide.
        auto& slot = moduleTable().byName[k];
        if (!slot) {
            // A relative or empty host path is refused before dlopen, which would otherwise search
            // the system's library folders for a bare name.
            void* dl = path.empty() || path[0] != '/' ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!dl) {
                // The empty slot has to go: GetProcAddress and FreeLibrary would match it to a
                // null handle and dereference it.
                moduleTable().byName.erase(k);
                SetLastError(126);  // ERROR_MOD_NOT_FOUND
                return nullptr;
            }
            slot = std::make_shared<Module>(Module{path, {}, 0, dl});
        }
        // A repeated load of the same path only raises the count, so one dlopen is paired with one
        // dlclose.
        ++slot->loads;
        return reinterpret_cast<HMODULE>(slot.get());
    }
    auto it = moduleTable().byName.find(moduleKey(name));
    if (it == moduleTable().byName.end()) {
        SetLastError(126);  // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    ++it->second->loads;
    return reinterpret_cast<HMODULE>(it->second.get());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    for (auto& [k, m] : moduleTable().byName) {
        if (reinterpret_cast<HMODULE>(m.get()) != module) continue;
        // A file's symbols come from the dynamic loader, since its exports map is empty.
        if (m->dl) return name ? reinterpret_cast<FARPROC>(::dlsym(m->dl, name)) : nullptr;
        auto e = m->exports.find(name ? name : "");
        return e == m->exports.end() ? nullptr : e->second;
    }
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    std::lock_guard<std::mutex> g(moduleTable().m);
    for (auto& [k, m] : moduleTable().byName) {
        if (reinterpret_cast<HMODULE>(m.get()) != module) continue;
        if (m->loads > 0) --m->loads;
        if (m->dl && m->loads == 0) {
            ::dlclose(m->dl);
            // The key is copied because k refers to the string inside the entry being erased. The
            // return below leaves the loop before the erased position is used again.
            std::string dead = k;
            moduleTable().byName.erase(dead);
        }
        return TRUE;
    }
    return FALSE;
}

DWORD SearchPath(LPCSTR path, LPCSTR file, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart) {
    (void)path;
    (void)extension;
    std::lock_guard<std::mutex> g(moduleTable().m);
    if (!moduleTable().byName.count(moduleKey(file))) return 0;
    std::string found = std::string("C:\\WINDOWS\\system32\\") + (file ? file : "");
    // With too little room the answer counts the terminating zero; on success it does not.
    // "MAPI32.DLL" makes a path of 30 characters, so size 30 answers 31 and writes nothing, while
    // size 31 answers 30.
    if (!buffer || size <= found.size()) return static_cast<DWORD>(found.size() + 1);
    std::memcpy(buffer, found.c_str(), found.size() + 1);
    if (filePart) *filePart = buffer + found.size() - std::strlen(file);
    return static_cast<DWORD>(found.size());
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string path;
    if (!module) {
        char self[4096];
        ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return 0;
        // readlink adds no terminating zero, so the length it returns sets the end of the path.
        path.assign(self, static_cast<size_t>(n));
    } else {
        std::lock_guard<std::mutex> g(moduleTable().m);
        for (auto& [k, m] : moduleTable().byName)
            if (reinterpret_cast<HMODULE>(m.get()) == module && m->dl) path = m->name;
        // A registered module has no file, so it answers 0 just as an unknown handle does.
        if (path.empty()) return 0;
    }
    // Equality counts as too small because the zero needs a place: a 10-character path with size
    // 10 is cut to 9 characters and answers 10.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = 0;
        SetLastError(122);  // ERROR_INSUFFICIENT_BUFFER
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
