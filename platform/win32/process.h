// Processes, named file mappings and the windows of other processes.
// Named mappings are per-user POSIX shared memory objects; another process's
// top-level windows are reached through a per-user runtime folder of Unix
// sockets, each connection checked to come from the same user.
#pragma once
#include "win32/wintypes.h"
#include <cstddef>

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
enum : DWORD { PAGE_READONLY = 0x02, PAGE_READWRITE = 0x04 };
enum : DWORD { FILE_MAP_WRITE = 0x02, FILE_MAP_READ = 0x04, FILE_MAP_ALL_ACCESS = 0xF001F };
enum : DWORD { ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_ALREADY_EXISTS = 183 };

// The process's command line: argument 0 and the arguments, quoted where a
// blank needs it.
LPCSTR GetCommandLine();
HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name);
HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name);
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(const void* view);
BOOL CloseHandle(HANDLE h);

namespace platform::remote {
// Makes this process's top-level windows reachable from other processes of
// the same user (FindWindow and SendMessage there). Answers false when the
// runtime folder or the socket cannot be made.
bool publishWindows();
void stopPublishing();
// The per-user runtime folder (made private when missing).
const char* runtimeFolder();
// Overrides the process command line (tests, and the entry for argument 0).
void setCommandLine(const char* text);
}  // namespace platform::remote
