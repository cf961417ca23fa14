// The registry: one key store with the Windows keys and value kinds, in
// memory, or backed by a file when the environment setting PLATFORM_REGISTRY
// names one.
#pragma once
#include "win32/process.h"
#include "win32/wintypes.h"
#include <string>

struct HKEY__;
typedef HKEY__* HKEY;
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

enum : DWORD { REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4 };
enum : DWORD {
    KEY_QUERY_VALUE = 0x1,
    KEY_SET_VALUE = 0x2,
    KEY_READ = 0x20019,
    KEY_WRITE = 0x20006,
    KEY_ALL_ACCESS = 0xF003F
};
enum : LONG { ERROR_SUCCESS = 0, ERROR_MORE_DATA = 234 };

LONG RegOpenKeyEx(HKEY root, LPCSTR subKey, DWORD options, DWORD access, HKEY* out);
LONG RegCreateKeyEx(HKEY root, LPCSTR subKey, DWORD reserved, LPSTR cls, DWORD options, DWORD access, void* security,
                    HKEY* out, DWORD* disposition);
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCSTR name);
LONG RegCloseKey(HKEY key);

namespace platform::registry {
// Test helpers: set or remove a value directly; every key is created on the way.
void setDword(HKEY root, const std::string& key, const std::string& name, DWORD value);
void setString(HKEY root, const std::string& key, const std::string& name, const std::string& value);
void removeKey(HKEY root, const std::string& key);
// The next opening of that key fails with the given code (0: no failure).
void failOpen(HKEY root, const std::string& key, LONG code);
}  // namespace platform::registry
