/*
 * Answers Windows calls for starting programs, piping their output and waiting for them, either
 * with real children through posix_spawn or with scripted answers queued in advance. One
 * LaunchState, guarded by one mutex, holds the table that maps handle numbers to pipe ends and
 * processes, the queued scripts, the record of starts and the scripted switch. The usual path is
 * CreatePipe, a start with the write end as its output, ReadFile until the pipe breaks, a wait or
 * exit code query, then closeHandle for each handle. A child that has no handle left to wait
 * through is passed to adoptChild.
 */
#include "win32/launch.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/process.h"
#include "win32/sync.h"
#include "win32/windows.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Bytes written but not yet read on a scripted pipe. Both handles share one object, so the data
// outlives the closing of either end.
struct Pipe {
    std::string data;
    int writers = 0;
};
// One table entry. Which fields count depends on kind and origin: a scripted pipe end has pipe set
// and fd -1, a real one has fd set and pipe null, and a process uses pid, ended and exitCode.
struct Handle {
    enum Kind { Read, Write, Process } kind;
    std::shared_ptr<Pipe> pipe;  // a scripted pipe's buffer
    int fd = -1;                 // a real pipe's end
    pid_t pid = -1;              // a real process; -1 for a scripted one
    // Set once the exit status has been collected. The pid must not be waited for again after
    // that, because the system may give the number to another process.
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
};
// One expected start and its answer: output counts when start is true, error when it is false.
struct LaunchScript {
    std::string match;
    bool start;
    std::string output;
    DWORD error;
};
// The mutex covers every field and is not recursive, so code that holds it must not call the
// public functions that lock it themselves.
struct LaunchState {
    std::mutex m;
    std::map<uintptr_t, Handle> handles;
    // Raised by 4 before each use, so the first handle is 0x51004. A reset leaves it alone, which
    // keeps new handles distinct from those still open.
    uintptr_t next = 0x51000;
    // Searched from the front; a script is removed by the start that uses it.
    std::deque<LaunchScript> scripts;
    std::vector<platform::launcher::Launch> launches;
    // The running program starts real programs; a test reset installs the
    // scripted launcher, so no test starts one unless it says so.
    bool scripted = false;
    intptr_t shellAnswer = 42;
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        // Handles stay valid until closed; scripts and the record go.
        scripts.clear();
        launches.clear();
        scripted = true;
        shellAnswer = 42;
    }
};
LaunchState& launchState() { return platform::processState<LaunchState>(); }
// Made at load, so that the first test reset already finds it.
const bool stateMade = (launchState(), true);

// Stores the entry under a new number and returns that number as the handle. The caller must hold
// the mutex.
HANDLE launchAddLocked(LaunchState& s, Handle h) {
    uintptr_t id = s.next += 4;
    if (h.kind == Handle::Write && h.pipe) ++h.pipe->writers;
    s.handles.emplace(id, std::move(h));
    return reinterpret_cast<HANDLE>(id);
}

// Null for an unknown or closed handle. The pointer is good only while the mutex is held: other
// inserts leave it valid, but closing the handle destroys the entry.
Handle* findLocked(LaunchState& s, HANDLE h) {
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(h));
    return it == s.handles.end() ? nullptr : &it->second;
}

// A non-empty application name wins; otherwise the first word of the command line counts, with its
// quotes removed. Both empty gives an empty name.
std::string programOf(LPCSTR application, LPCSTR commandLine) {
    if (application && *application) return application;
    std::vector<std::string> words = platform::launcher::splitCommandLine(commandLine ? commandLine : "");
    return words.empty() ? std::string() : words[0];
}

bool containsNoCase(const std::string& text, const std::string& part) {
    // An empty part is found at the start of a non-empty text, but in an empty text the start is
    // also the end, so the answer is then false.
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// The Windows error a failed start reports.
DWORD errorOf(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return 2;  // ERROR_FILE_NOT_FOUND
    case EACCES:
    case EPERM: return 5;      // ERROR_ACCESS_DENIED
    case ENOEXEC: return 193;  // ERROR_BAD_EXE_FORMAT
    default: return 31;        // ERROR_GEN_FAILURE
    }
}

// Records a scripted start and answers it: the scripted output goes to 'out'.
bool scriptedLaunch(LaunchState& s, platform::launcher::Launch l, HANDLE out, DWORD& error) {
    // Scripts are matched against the program name alone, so a word that appears only among the
    // arguments does not select one.
    const std::string program = programOf(l.application.c_str(), l.commandLine.c_str());
    error = 2;  // ERROR_FILE_NOT_FOUND: no program of this system's is started
    for (auto it = s.scripts.begin(); it != s.scripts.end(); ++it) {
        // An empty match accepts any program. It is tested apart because containsNoCase would
        // refuse it for an empty program name. Scripts passed over here stay queued for later
        // starts.
        if (!it->match.empty() && !containsNoCase(program, it->match)) continue;
        l.started = it->start;
        error = it->start ? 0 : it->error;
        if (it->start && out) {
            Handle* h = findLocked(s, out);
            // The whole output is in the pipe before the start returns, so a reader finds it at
            // once. A real pipe end has no buffer and gets nothing.
            if (h && h->pipe) h->pipe->data += it->output;
        }
        // Each script answers one start. The erase invalidates the iterator, so the loop must end
        // here.
        s.scripts.erase(it);
        break;
    }
    // Starts that failed or matched no script are recorded too, with started false.
    s.launches.push_back(l);
    return l.started;
}

// A real start: the child's standard descriptors are the given ones (-1:
// this process's own, -2: /dev/null), every other descriptor closed.
// Answers 0 and the process id, or the errno of the failure.
int spawnChild(const std::string& path, const std::vector<std::string>& args, const std::string& folder, bool detach,
               const int stdio[3], pid_t& pid, bool searchPath = false) {
    // The pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn call returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 3; ++i) {
        // The copy made by dup2 lacks the close-on-exec flag, so it stays open in the new program
        // although the pipe ends were made with O_CLOEXEC.
        if (stdio[i] >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdio[i], i);
        else if (stdio[i] == -2)
            posix_spawn_file_actions_addopen(&actions, i, "/dev/null", i == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    // The folder changes in the child only, and before the program is executed, so a relative path
    // would be looked up from the new folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Actions run in the order they were added. This one must follow the dup2 actions, as it
    // closes the descriptors they copy from.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A detached program is a session of its own: it outlives this one's
    // terminal and is no part of its job control.
    if (detach) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // The search form looks for a bare name in PATH; the other takes the path as given. Both
    // return the error number instead of setting errno.
    const int r = searchPath ? ::posix_spawnp(&pid, path.c_str(), &actions, &attr, argv.data(), environ)
                             : ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn the content of pid is unspecified, so it is set to a value that the
    // callers' pid > 0 tests reject.
    if (r != 0) pid = -1;
    return r;
}

// Whether a file this system can run as a program: a regular executable
// file that is a binary or names its interpreter.
bool isProgramFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return false;
    char head[4] = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the escape. An executable text file without a leading "#!" is not a program here.
    return (n >= 4 && std::memcmp(head,
                                  "\x7f"
                                  "ELF",
                                  4) == 0) ||
           (n >= 2 && head[0] == '#' && head[1] == '!');
}

// "scheme:..." with a scheme of letters, digits, '+', '-' and '.', longer
// than a drive letter.
bool isAddress(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Registers the check while the program loads. The hook returns one message for each script still
// queued, that is, each expected start that did not happen.
const bool unusedLaunchCheck = [] {
    platform::onTestEnd([] {
        std::vector<std::string> r;
        std::lock_guard<std::mutex> g(launchState().m);
        for (const LaunchScript& sc : launchState().scripts) r.push_back("unused launch script: " + sc.match);
        return r;
    });
    return true;
}();

}  // namespace

namespace win32impl {
void adoptChild(pid_t pid);
}  // namespace win32impl

namespace platform::launcher {
// Adds to the end of the queue, so when several scripts match the same program they are used in
// the order they were added.
void expectLaunch(std::string match, bool start, std::string output, DWORD error) {
    std::lock_guard<std::mutex> g(launchState().m);
    launchState().scripts.push_back(LaunchScript{std::move(match), start, std::move(output), error});
}
// Returns the live record, not a copy: later starts and resets change what the caller sees, and
// reading it must not overlap a start on another thread.
const std::vector<Launch>& launches() { return launchState().launches; }
// Answers false for a handle that is not in this table, including one closed before, and changes
// nothing then.
bool closeHandle(HANDLE h) {
    LaunchState& s = launchState();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(h));
    if (it == s.handles.end()) return false;
    Handle& handle = it->second;
    if (handle.kind == Handle::Write && handle.pipe) --handle.pipe->writers;
    if (handle.fd >= 0) ::close(handle.fd);
    // Once the entry is gone waitForProcess can no longer collect this child, so it is handed on.
    // The call runs with the mutex held, so adoptChild must not call back into the locking
    // functions here.
    if (handle.kind == Handle::Process && handle.pid > 0 && !handle.ended) win32impl::adoptChild(handle.pid);
    s.handles.erase(it);
    return true;
}
void setScripted(bool scripted) {
    std::lock_guard<std::mutex> g(launchState().m);
    launchState().scripted = scripted;
}
bool scripted() {
    std::lock_guard<std::mutex> g(launchState().m);
    return launchState().scripted;
}
void setAnswer(intptr_t answer) {
    std::lock_guard<std::mutex> g(launchState().m);
    launchState().shellAnswer = answer;
}

bool isProcessHandle(HANDLE h) {
    std::lock_guard<std::mutex> g(launchState().m);
    Handle* p = findLocked(launchState(), h);
    return p && p->kind == Handle::Process;
}

// Polls the child without holding the launcher while it sleeps.
DWORD waitForProcess(HANDLE h, DWORD ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        {
            std::lock_guard<std::mutex> g(launchState().m);
            Handle* p = findLocked(launchState(), h);
            if (!p || p->kind != Handle::Process) return WAIT_FAILED;
            if (p->pid <= 0 || p->ended) return WAIT_OBJECT_0;  // a scripted program has ended at once
            int status = 0;
            // WNOHANG makes waitpid return at once, so the mutex is held only briefly. The status
            // can be collected just once, hence it is stored for later queries.
            if (::waitpid(p->pid, &status, WNOHANG) == p->pid) {
                p->ended = true;
                // A normal end keeps its code, so exit(3) gives 3; an end by signal gives 128 plus
                // the signal number, so signal 9 gives 137.
                p->exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                                : static_cast<DWORD>(128 + WTERMSIG(status));
                return WAIT_OBJECT_0;
            }
        }
        // Tested after the poll, so a wait of 0 ms still looks at the child once.
        // GetExitCodeProcess relies on that.
        if (ms != INFINITE && std::chrono::steady_clock::now() >= until) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Splits at blanks and tabs outside quotes. Quotes may open and close inside a word, so a"b c"d is
// the single word ab cd. An empty pair of quotes gives an empty word, and an unclosed quote runs
// to the end of the line.
std::vector<std::string> splitCommandLine(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < n && line[i] == '\\') ++slashes, ++i;
                // Backslashes are special only directly before a quote. Each pair becomes one
                // backslash; an odd one left over makes the quote literal. Three before a quote
                // give one backslash and a literal quote, while two give one backslash and leave
                // the quote for the next turn, where it switches quoting.
                if (i < n && line[i] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(slashes, '\\');
                }
                continue;
            }
            if (line[i] == '"') {
                quoted = !quoted;
                ++i;
                continue;
            }
            word += line[i++];
        }
        out.push_back(word);
    }
    return out;
}

// Finds the file for a program name, or gives an empty string if it is not an existing regular
// file. The execute permission is not tested here; the spawn reports that.
std::string resolveProgram(const std::string& name) {
    if (name.empty()) return {};
    std::string path = platform::files::hostPath(name);
    if (path.empty()) return {};
    const bool drive = name.size() > 1 && name[1] == ':';
    // A relative name is looked up beside the running executable, not in the current folder or
    // PATH: with /opt/app/main running, "tool" becomes /opt/app/tool.
    if (path[0] != '/' && !drive) {
        char self[4096];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return {};
        // readlink adds no terminating zero, so the length has to come from its result.
        std::string folder(self, static_cast<size_t>(n));
        // Keeps the slash, so that the name can be appended directly.
        folder.resize(folder.rfind('/') + 1);
        path = platform::files::hostPath(folder + name);
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}
}  // namespace platform::launcher

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* attributes, DWORD size) {
    (void)attributes;
    (void)size;
    if (!readEnd || !writeEnd) return FALSE;
    LaunchState& s = launchState();
    std::lock_guard<std::mutex> g(s.m);
    // The mode at creation decides the kind of pipe for good; a later setScripted does not convert
    // existing handles.
    if (s.scripted) {
        auto pipe = std::make_shared<Pipe>();
        *readEnd = launchAddLocked(s, Handle{Handle::Read, pipe});
        *writeEnd = launchAddLocked(s, Handle{Handle::Write, pipe});
        return TRUE;
    }
    // Neither end reaches a child unless a start hands it over.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        SetLastError(8);  // ERROR_NOT_ENOUGH_MEMORY
        return FALSE;
    }
    Handle r{Handle::Read, nullptr};
    r.fd = fds[0];
    Handle w{Handle::Write, nullptr};
    w.fd = fds[1];
    *readEnd = launchAddLocked(s, r);
    *writeEnd = launchAddLocked(s, w);
    return TRUE;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped) {
    (void)overlapped;
    // Set first, so that each failure below reports zero bytes.
    if (read) *read = 0;
    LaunchState& s = launchState();
    std::unique_lock<std::mutex> g(s.m);
    Handle* h = findLocked(s, file);
    if (!h || h->kind != Handle::Read || !buffer) {
        // ERROR_INVALID_HANDLE, also given for a write end, a process handle or a null buffer.
        SetLastError(6);
        return FALSE;
    }
    if (h->fd >= 0) {
        // A real pipe: the read waits for the writer, without the launcher held.
        const int fd = h->fd;
        g.unlock();
        ssize_t n;
        do n = ::read(fd, buffer, toRead);
        while (n < 0 && errno == EINTR);
        // Zero means that every copy of the write end is closed. The caller must therefore close
        // its own write end after the start, or a read loop waits on after the child has ended.
        if (n <= 0) {
            SetLastError(ERROR_BROKEN_PIPE);
            return FALSE;
        }
        if (read) *read = static_cast<DWORD>(n);
        return TRUE;
    }
    Pipe& p = *h->pipe;
    if (p.data.empty()) {
        // No writer can add anything more (a scripted program has ended).
        SetLastError(ERROR_BROKEN_PIPE);
        return FALSE;
    }
    // Takes what fits and leaves the rest: 10 bytes read 4 at a time come as 4, 4 and 2, and the
    // next call reports the broken pipe.
    size_t n = std::min<size_t>(toRead, p.data.size());
    std::memcpy(buffer, p.data.data(), n);
    p.data.erase(0, n);
    if (read) *read = static_cast<DWORD>(n);
    return TRUE;
}

BOOL CreateProcess(LPCSTR application, LPSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                   SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                   LPCSTR folder, STARTUPINFO* startup, PROCESS_INFORMATION* info) {
    (void)processAttributes;
    (void)threadAttributes;
    (void)inheritHandles;
    (void)environment;
    // The window setting and the standard handles count only if their flags are set; otherwise
    // those fields may hold anything.
    WORD show = startup && (startup->dwFlags & STARTF_USESHOWWINDOW) ? startup->wShowWindow : 0;
    const bool handles = startup && (startup->dwFlags & STARTF_USESTDHANDLES);
    HANDLE out = handles ? startup->hStdOutput : nullptr;
    LaunchState& s = launchState();
    std::unique_lock<std::mutex> g(s.m);
    platform::launcher::Launch l{application ? application : "", commandLine ? commandLine : "", flags, show, false};
    platform::record("win32", "launch", [&] { return l.commandLine.empty() ? l.application : l.commandLine; });
    Handle process{Handle::Process, nullptr};
    if (s.scripted) {
        DWORD error = 0;
        if (!scriptedLaunch(s, l, out, error)) {
            g.unlock();
            SetLastError(error);
            return FALSE;
        }
        // A scripted program is over as soon as it starts, with exit code 0, so waits on it return
        // at once.
        process.ended = true;
        process.exitCode = 0;
    } else {
        std::vector<std::string> args = platform::launcher::splitCommandLine(l.commandLine);
        // The application name picks the file to run, yet the child's first argument still comes
        // from the command line when there is one. With no command line, the name itself serves as
        // the first argument.
        const std::string name = !l.application.empty() ? l.application : args.empty() ? std::string() : args[0];
        if (args.empty()) args.push_back(name);
        const std::string path = platform::launcher::resolveProgram(name);
        // The child's standard descriptors: the handed pipe ends, else none.
        int stdio[3] = {-1, -1, -1};
        if (handles) {
            HANDLE given[3] = {startup->hStdInput, startup->hStdOutput, startup->hStdError};
            for (int i = 0; i < 3; ++i) {
                Handle* h = given[i] ? findLocked(s, given[i]) : nullptr;
                // A handle that is null, unknown or scripted has no descriptor, so the child gets
                // /dev/null there. Without STARTF_USESTDHANDLES all three stay -1 and the child
                // shares this process's own.
                stdio[i] = h && h->fd >= 0 ? h->fd : -2;
            }
        }
        const std::string where = folder && *folder ? platform::files::hostPath(folder) : std::string();
        pid_t pid = -1;
        const int err = path.empty() ? ENOENT : spawnChild(path, args, where, flags & DETACHED_PROCESS, stdio, pid);
        l.started = err == 0;
        s.launches.push_back(l);
        if (err != 0) {
            g.unlock();
            SetLastError(errorOf(err));
            return FALSE;
        }
        process.pid = pid;
    }
    if (info) {
        // The table takes a copy, so process.pid can still be read below. From here on the caller
        // has two handles to close.
        info->hProcess = launchAddLocked(s, process);
        Handle thread{Handle::Process, nullptr};
        thread.ended = true;  // the thread handle is a token of its own
        info->hThread = launchAddLocked(s, thread);
        // A scripted start has no pid, so the length of the record stands in: the first recorded
        // start gets 1. It was already added by scriptedLaunch.
        info->dwProcessId = static_cast<DWORD>(process.pid > 0 ? process.pid : static_cast<pid_t>(s.launches.size()));
        info->dwThreadId = info->dwProcessId;
    } else if (process.pid > 0) {
        // No handle goes back to the caller, so nothing here could collect the child's status
        // later.
        win32impl::adoptChild(process.pid);
    }
    return TRUE;
}

// Success is 33 because callers of WinExec take values above 31 as a start. The child reads from
// /dev/null and shares this process's output.
UINT WinExec(LPCSTR commandLine, UINT show) {
    LaunchState& s = launchState();
    std::unique_lock<std::mutex> g(s.m);
    platform::launcher::Launch l{"", commandLine ? commandLine : "", 0, static_cast<WORD>(show), false};
    platform::record("win32", "launch", [&] { return l.commandLine; });
    if (s.scripted) {
        DWORD error = 0;
        // A script that refuses the start but carries error 0 is answered with 2, so that the
        // result is not zero.
        if (!scriptedLaunch(s, l, nullptr, error)) return error ? error : 2;
        return 33;
    }
    std::vector<std::string> args = platform::launcher::splitCommandLine(l.commandLine);
    const std::string path = args.empty() ? std::string() : platform::launcher::resolveProgram(args[0]);
    const int stdio[3] = {-2, -1, -1};
    pid_t pid = -1;
    const int err = path.empty() ? ENOENT : spawnChild(path, args, {}, false, stdio, pid);
    l.started = err == 0;
    s.launches.push_back(l);
    // errorOf would give 193 for ENOEXEC, which is above 31 and would look like a start; its other
    // values are all 31 or less.
    if (err != 0) return err == ENOEXEC ? 11 : errorOf(err);  // ERROR_BAD_FORMAT
    win32impl::adoptChild(pid);
    return 33;
}

// Does not wait: an open process handle is answered with 0 at once, whatever the child is doing.
DWORD WaitForInputIdle(HANDLE process, DWORD ms) {
    (void)ms;
    std::lock_guard<std::mutex> g(launchState().m);
    Handle* h = findLocked(launchState(), process);
    return h && h->kind == Handle::Process ? 0u : static_cast<DWORD>(WAIT_FAILED_CODE);
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* code) {
    if (!code || !platform::launcher::isProcessHandle(process)) return FALSE;
    // A zero wait collects the status if the child has ended. Both calls lock the mutex
    // themselves, so it can be taken only afterwards, and the handle is looked up again because it
    // may have been closed in between.
    if (platform::launcher::waitForProcess(process, 0) != WAIT_OBJECT_0) {
        *code = STILL_ACTIVE;
        return TRUE;
    }
    std::lock_guard<std::mutex> g(launchState().m);
    Handle* h = findLocked(launchState(), process);
    *code = h ? h->exitCode : 0;
    return TRUE;
}

// Opens a file or address, or runs a program, and returns a number disguised as a handle. In
// scripted mode it returns the set answer without looking at the file or using up a launch script.
HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show) {
    auto text = [](LPCSTR t) { return std::string(t ? t : ""); };
    platform::record("win32", "ShellExecute", [&] {
        return text(operation) + "|" + text(file) + "|" + text(parameters) + "|" + text(folder) + "|" +
               std::to_string(show);
    });
    {
        // The lock covers only the mode check; the file tests and the spawn below run without it.
        std::lock_guard<std::mutex> g(launchState().m);
        if (launchState().scripted) return reinterpret_cast<HINSTANCE>(launchState().shellAnswer);
    }
    constexpr intptr_t kFileNotFound = 2, kNoAssociation = 31, kStarted = 42;
    const std::string op = text(operation);
    // A null or empty operation means open, and case does not matter. Other verbs, such as print,
    // are refused before anything is started.
    if (!op.empty() && strcasecmp(op.c_str(), "open") != 0) return reinterpret_cast<HINSTANCE>(kNoAssociation);
    std::string target = text(file);
    if (target.empty()) return reinterpret_cast<HINSTANCE>(kFileNotFound);
    const int stdio[3] = {-2, -1, -1};
    pid_t pid = -1;
    if (!isAddress(target)) {
        // A file: relative names lie in the given folder.
        const bool absolute = target[0] == '/' || target[0] == '\\' || (target.size() > 1 && target[1] == ':');
        // With folder "/docs" and file "a.txt" the target becomes "/docs/a.txt". Names that begin
        // with a slash, a backslash or a drive are left as they are.
        if (!absolute && folder && *folder) target = std::string(folder) + "/" + target;
        target = platform::files::hostPath(target);
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0) return reinterpret_cast<HINSTANCE>(kFileNotFound);
        // Files that fail this test, folders among them, fall through to the desktop's opener
        // below; the parameters are then not used.
        if (isProgramFile(target)) {
            // A program runs with the parameters as its arguments.
            std::vector<std::string> args{target};
            for (std::string& a : platform::launcher::splitCommandLine(text(parameters))) args.push_back(a);
            const std::string where = folder && *folder ? platform::files::hostPath(folder) : std::string();
            const int err = spawnChild(target, args, where, true, stdio, pid);
            if (err != 0) return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(errorOf(err)));
            win32impl::adoptChild(pid);
            return reinterpret_cast<HINSTANCE>(kStarted);
        }
    }
    // A document or an address opens in the desktop's program for it.
    const int err = spawnChild("xdg-open", {"xdg-open", target}, {}, true, stdio, pid, true);
    // Success means only that xdg-open was started. Whether it found a program for the target is
    // not known here.
    if (err != 0) return reinterpret_cast<HINSTANCE>(kNoAssociation);
    win32impl::adoptChild(pid);
    return reinterpret_cast<HINSTANCE>(kStarted);
}
