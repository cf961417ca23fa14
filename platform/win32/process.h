// Processes, named file mappings and the windows of other processes.
// Named mappings are per-user POSIX shared memory objects; another process's
// top-level windows are reached through a per-user runtime folder of Unix
// sockets, each connection checked to come from the same user.
#pragma once
#include "win32/remotewire.h"
#include "win32/wintypes.h"
#include <cstddef>
#include <string>

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
enum : DWORD { PAGE_READONLY = 0x02, PAGE_READWRITE = 0x04 };
enum : DWORD { FILE_MAP_WRITE = 0x02, FILE_MAP_READ = 0x04, FILE_MAP_ALL_ACCESS = 0xF001F };
enum : DWORD { ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_ALREADY_EXISTS = 183, ERROR_TIMEOUT = 1460 };

// The process's command line: argument 0 and the arguments, quoted where a
// blank needs it.
LPCSTR GetCommandLine();
HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name);
HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name);
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(const void* view);
BOOL CloseHandle(HANDLE h);

// A message sent to another process's window sets the last error: 0 when
// that process ran it, ERROR_ACCESS_DENIED when it refused it, ERROR_TIMEOUT
// when it did not answer.
// Opens a file with the system's handler for it (the "open" operation, or
// none): a program file (an executable binary or script; a relative name in
// the folder given) starts with the parameters as its arguments; a document
// or an address ("scheme:...") opens through xdg-open, the desktop's
// program for it. No shell is involved. Answers above 32 when started, 2
// for a missing file, 31 when nothing can open it. Recorded ("win32",
// "ShellExecute", "operation|file|parameters|folder|show"); under the
// scripted launcher (launch.h) nothing starts and the answer is setAnswer's.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);

namespace platform::launcher {
// What ShellExecute answers under the scripted launcher until the next
// reset (42 by default).
void setAnswer(intptr_t answer);
}  // namespace platform::launcher

namespace platform::remote {
// Makes this process's top-level windows reachable from other processes of
// the same user, as far as the access allows (FindWindow and SendMessage
// there); every other request is refused, and no client can hold the server
// up for more than a second. Answers false when the runtime folder or the
// socket cannot be made.
bool publishWindows(const RemoteAccess& access);
void stopPublishing();
// The per-user runtime folder, "" when none can be had: "brindlemar-<uid>"
// under XDG_RUNTIME_DIR, else under TMPDIR or /tmp; when that name is not a
// private folder of this user (another user made it first), the same name
// under the user's cache folder. Made with mode 0700 and checked (a folder,
// not a link, of this user, closed to others) at every use.
const char* runtimeFolder();

// The exclusive lock on a lock file of that name in the runtime folder,
// held while the object lives; waits at most timeoutMs for it (0: one try).
class UserLock {
public:
    UserLock(const char* name, int timeoutMs);
    ~UserLock();
    UserLock(const UserLock&) = delete;
    UserLock& operator=(const UserLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Elects this process the user's one running instance: true when it holds
// the election lock, which it keeps for its life (a later call answers the
// same, or tries again when it lost).
bool claimFirstInstance();
// For a process that lost the election: waits, at most timeoutMs, for the
// first instance's top-level window of the class and answers it as
// FindWindow does. Null when this process is the first instance (it may
// become so when the first one ends meanwhile), or when the time ran out
// (timedOut then says so). A process that never claimed looks once.
HWND findFirstInstanceWindow(LPCSTR className, int timeoutMs, bool* timedOut = nullptr);
// The system name of a named file mapping: private to the user's session
// and not to be guessed by anyone without access to its runtime folder.
std::string sharedObjectName(const char* name);

// Overrides the process command line (tests, and the entry for argument 0).
void setCommandLine(const char* text);
}  // namespace platform::remote
