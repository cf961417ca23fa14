// Files through the layer. Every path accepts '\' and '/', and a component
// that does not exist as written is found ignoring letter case (the suite
// writes "Stack.log" where the file is "stack.log").
#pragma once
#include "win32/wintypes.h"
#include <cstddef>
#include <string>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif
enum : DWORD {
    FILE_ATTRIBUTE_READONLY = 0x01,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_NORMAL = 0x80,
    INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF
};
enum : DWORD { ERROR_PATH_NOT_FOUND = 3, ERROR_NO_MORE_FILES = 18, ERROR_FILE_EXISTS = 80 };

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char cFileName[MAX_PATH] = {};
};
typedef WIN32_FIND_DATA WIN32_FIND_DATAA;

// The first entry of the folder whose name matches the pattern's last part
// ('*' and '?', ignoring case); INVALID_HANDLE_VALUE when none.
HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data);
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE find);
DWORD GetFileAttributes(LPCSTR path);
// Copies through a temporary file beside the target, moved into place only
// when complete.
BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists);
BOOL DeleteFile(LPCSTR path);
BOOL CreateDirectory(LPCSTR path, void* security);
#define FindFirstFileA FindFirstFile
#define GetFileAttributesA GetFileAttributes
#define CopyFileA CopyFile
#define DeleteFileA DeleteFile
#define CreateDirectoryA CreateDirectory

// The absolute form of the path (from the current folder, "." and ".."
// resolved) in buf of max bytes; null when it does not fit.
char* _fullpath(char* buf, const char* path, size_t max);

namespace platform::files {
// The path as this system opens it: '/' separators, and each component that
// does not exist as written replaced by the one entry of its folder that
// matches it ignoring case (components that match nothing stay as written).
std::string hostPath(const std::string& path);
// Wildcard match of '*' and '?' ignoring ASCII case.
bool matchesNoCase(const std::string& name, const std::string& pattern);
}  // namespace platform::files
