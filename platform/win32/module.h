// Libraries loaded by name: the system's libraries are in-process modules
// registered with their exports (the mail system's "MAPI32.DLL", say); a
// name no module answers does not load.
#pragma once
#include "win32/wintypes.h"
#include <map>
#include <string>

typedef void (*FARPROC)();

// The registered module of that name (ignoring case); null
// (ERROR_MOD_NOT_FOUND) when there is none. A name with a folder is that
// file only: a shared object loaded by its absolute path (a relative path
// does not load). Each load is counted; a file's last free unloads it.
HMODULE LoadLibrary(LPCSTR name);
// The export of that name; null when the module has none.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Finds a file on the search path: registered modules are there. Answers
// the length of the path written, 0 when not found.
DWORD SearchPath(LPCSTR path, LPCSTR file, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart);
// The full path of the module's file: for null (the running program) its
// executable, for a library loaded from a file that file. Answers the length
// written; size when the path was cut (then zero-terminated within size),
// 0 for an unknown module.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
#define GetModuleFileNameA GetModuleFileName
#define LoadLibraryA LoadLibrary
#define SearchPathA SearchPath

namespace platform::modules {
// Makes a module loadable until the test reset (or for the process, when
// registered by the program).
void registerModule(const std::string& name, std::map<std::string, FARPROC> exports);
void unregisterModule(const std::string& name);
// How many loads of the module are not freed.
int loadCount(const std::string& name);
}  // namespace platform::modules
