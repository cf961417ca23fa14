// Starting other programs. In the running program a start is real: the
// command line is split into an argument vector as Windows splits it, the
// program (an absolute path, else a name in the running program's own
// folder) starts through posix_spawn with no shell in between, pipes are
// real pipes, and waits and exit codes are the child's.
// A test reset installs the scripted launcher instead: every start is then
// recorded and answered as the test scripts it (started, with what the
// program writes to its output, or failed with an error code); an
// unscripted start fails as a missing program does (ERROR_FILE_NOT_FOUND),
// and pipes are in-process buffers that carry a scripted program's output.
// A test that means a real start says so (setScripted(false)).
#pragma once
#include "win32/wintypes.h"
#include <string>
#include <vector>

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};
struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    HANDLE hStdInput = nullptr;
    HANDLE hStdOutput = nullptr;
    HANDLE hStdError = nullptr;
};
typedef STARTUPINFO STARTUPINFOA;
struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
enum : DWORD { STARTF_USESHOWWINDOW = 0x1, STARTF_USESTDHANDLES = 0x100 };
enum : DWORD { DETACHED_PROCESS = 0x8, NORMAL_PRIORITY_CLASS = 0x20, CREATE_NO_WINDOW = 0x08000000 };
enum : DWORD { ERROR_BROKEN_PIPE = 109, WAIT_FAILED_CODE = 0xFFFFFFFF };

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* attributes, DWORD size);
// Reads what the pipe holds; FALSE (ERROR_BROKEN_PIPE) once it is empty and
// every writer has closed it.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL CreateProcess(LPCSTR application, LPSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                   SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                   LPCSTR folder, STARTUPINFO* startup, PROCESS_INFORMATION* info);
// Above 31 when started, else the error code.
UINT WinExec(LPCSTR commandLine, UINT show);
// 0 once the process waits for input (a started program here at once);
// WAIT_FAILED_CODE for no process.
DWORD WaitForInputIdle(HANDLE process, DWORD ms);
// STILL_ACTIVE (259) while the process runs, then its exit code (128 + the
// signal when a signal ended it); FALSE for a handle that is no process.
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);
#define CreateProcessA CreateProcess

namespace platform::launcher {
struct Launch {
    std::string application;  // as given (may be empty)
    std::string commandLine;
    DWORD flags = 0;
    WORD show = 0;
    bool started = false;
};
// The next start whose program (the application, else the command line's
// first word) contains 'match' (ignoring case) starts, writing 'output' to
// its output, or fails with 'error'. Scripts are used in order.
void expectLaunch(std::string match, bool start, std::string output = {}, DWORD error = 2);
// Every start asked for since the reset.
const std::vector<Launch>& launches();
// Closes a launcher handle (pipe end, process); false for other handles.
// A closed process that still runs is reaped once it ends.
bool closeHandle(HANDLE h);
// Whether starts are scripted (the state a test reset leaves) or real (the
// running program's). A test that starts real programs turns scripting off.
void setScripted(bool scripted);
bool scripted();
// For WaitForSingleObject: whether the handle is a process of the launcher,
// and the wait on it (WAIT_OBJECT_0 once it ended, WAIT_TIMEOUT).
bool isProcessHandle(HANDLE h);
DWORD waitForProcess(HANDLE h, DWORD ms);

// A command line split as Windows splits one: blanks and tabs separate
// arguments, double quotes group, 2n backslashes before a quote are n
// backslashes and the quote groups, 2n+1 are n backslashes and a quote;
// other backslashes stand as they are.
std::vector<std::string> splitCommandLine(const std::string& commandLine);
// The program a start names, as this system opens it: an absolute path, or a
// name (or relative path) in the running program's own folder; "" when
// there is no such regular file. Never looked up on PATH.
std::string resolveProgram(const std::string& name);

// Really starts the program at an absolute path: no shell and no arguments,
// in the folder given (the program's own when empty), with no descriptor
// of this process but the standard three. The caller does not wait for it;
// ended programs are reaped at the next start. Recorded ("win32",
// "spawnProgram", "program|folder|pid"). Answers the process id, or -1 for a
// relative path, a missing program or one that cannot be run.
long spawnProgram(const std::string& absolutePath, const std::string& folder);

// Starts the program at an absolute path with the arguments (no shell), in
// the folder given (the current one when empty), its environment this
// process's with the NAME=value additions, no descriptor of this process
// but the standard three, and does not wait for it (it is reaped once it
// ended). Recorded ("win32", "spawnWithArguments", "program|arguments|pid");
// answers the process id, or -1 when it cannot be started.
long spawnWithArguments(const std::string& absolutePath, const std::vector<std::string>& arguments,
                        const std::string& folder = {}, const std::vector<std::string>& environment = {});

// What a bounded run found.
struct RunResult {
    bool started = false;
    bool timedOut = false;   // over the time: ended, with its process group
    int exitCode = -1;       // 128 + the signal when a signal ended it
    std::string output;      // its standard output and error, at most the bound
    bool outputCut = false;  // it wrote more than the bound
};
// Runs the program as spawnWithArguments does, its standard input empty,
// and waits at most timeoutMs for it to end; what it writes beyond
// maxOutput bytes is read and dropped. Recorded ("win32", "runProgram",
// "program|arguments|exit code").
RunResult runProgram(const std::string& absolutePath, const std::vector<std::string>& arguments, int timeoutMs,
                     size_t maxOutput, const std::vector<std::string>& environment = {});
}  // namespace platform::launcher
