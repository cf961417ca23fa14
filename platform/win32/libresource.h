// Numbered strings, a library's own resources and the program's version
// block, over the one resource list of resource.h: while a library's module
// is current (its exports switch to it, as the framework's module state
// does), lookups find its resources first, then the program's.
#pragma once
#include "win32/resource.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#define RT_STRING MAKEINTRESOURCE(6)
#define RT_VERSION MAKEINTRESOURCE(16)

// The string resource of that number of the current resource module (the
// program's when the number is not the module's own), cut to max - 1 bytes
// and zero-terminated; answers its length, 0 when there is none.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int max);
inline int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int max) { return LoadString(module, id, buffer, max); }

// The version block of a program file: only the running program has one
// (the program registers it with platform::resources::setVersionInfo).
// Size 0 for any other file or when there is none.
DWORD GetFileVersionInfoSize(LPCSTR file, DWORD* handle);
// Copies the block, at most size bytes; FALSE when there is none.
BOOL GetFileVersionInfo(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// A value of a block: "\VarFileInfo\Translation" gives the (language,
// code page) pair as two 16-bit words; "\StringFileInfo\llllcccc\Name" a
// zero-terminated string (the pair as lower-case hexadecimal). FALSE when the
// block does not hold it or is malformed.
BOOL VerQueryValue(const void* block, LPCSTR subBlock, LPVOID* value, UINT* length);
#define GetFileVersionInfoSizeA GetFileVersionInfoSize
#define GetFileVersionInfoA GetFileVersionInfo
#define VerQueryValueA VerQueryValue

namespace platform::resources {

// A library's own resources: while the library's module is current (its
// exports switch to it, as the framework's module state does), lookups find
// its resources first, then the program's. So a number both use resolves to
// the library's while the library runs. Library resources outlive resets.
void addLibraryResource(const char* module, LPCSTR type, LPCSTR name, const void* data, DWORD size);
void addLibraryString(const char* module, UINT id, const char* text);
// The program's strings (RT_STRING by number).
void addModuleString(UINT id, const char* text);
// Makes the library module current ("" the program's) and answers the one
// that was current.
std::string setCurrentResourceModule(const std::string& module);
std::string currentResourceModule();

// The running program's version block: a language and code page and the
// named string values ("ProductName", "ProductVersion" ...).
void setVersionInfo(uint16_t language, uint16_t codePage,
                    const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace platform::resources
