/*
 * Starts host programs through posix_spawn, either leaving them to run or running one to its end
 * with its output captured under a time limit. Programs left running go into one process-wide list
 * of pids behind a mutex, and later launches or adoptions sweep that list without blocking.
 * runProgram keeps its child out of the list and reaps it itself. It shares spawnStart with
 * spawnWithArguments, which prepares arguments, environment and descriptors for the child.
 */
#include "core/platform.h"
#include "win32/files.h"
#include "win32/launch.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
// The programs started and not yet seen to end. A reset keeps them: a
// program outlives the test that started it and is still reaped later.
struct Children {
    std::mutex m;
    std::vector<pid_t> pids;
    void resetState() {}
};

// The caller holds the mutex of c. With WNOHANG, waitpid answers 0 only while the child still
// runs; its pid (now reaped) or -1 (no such child any more) both drop the entry.
void reapEnded(Children& c) {
    std::erase_if(c.pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

namespace win32impl {
// A started program nobody waits for: reaped once it has ended.
void adoptChild(pid_t pid) {
    Children& children = platform::processState<Children>();
    std::lock_guard<std::mutex> g(children.m);
    // Sweeping comes before adding, and a pid of 0 or less only sweeps.
    reapEnded(children);
    if (pid > 0) children.pids.push_back(pid);
}
}  // namespace win32impl

namespace platform::launcher {
long spawnProgram(const std::string& absolutePath, const std::string& folder) {
    const std::string program = platform::files::hostPath(absolutePath);
    // Without a folder the program starts in its own directory: "/opt/a/run" gives "/opt/a/". With
    // no slash, rfind's npos plus 1 wraps to 0 and the result is empty.
    const std::string where =
        folder.empty() ? program.substr(0, program.rfind('/') + 1) : platform::files::hostPath(folder);
    pid_t pid = -1;
    if (!program.empty() && program[0] == '/') {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The change of folder happens in the child, so this process keeps its own working folder.
        if (!where.empty()) posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
        // The child inherits standard input, output and error, but no other open file or pipe of
        // this process.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        // posix_spawn answers an error number instead of setting errno. A failure becomes -1,
        // which is recorded and returned but not put in the list.
        if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    platform::record("win32", "spawnProgram", [&] { return program + "|" + where + "|" + std::to_string(pid); });
    Children& children = platform::processState<Children>();
    std::lock_guard<std::mutex> g(children.m);
    reapEnded(children);
    if (pid > 0) children.pids.push_back(pid);
    return pid;
}

namespace {
// Text for the records only: arguments holding spaces are not quoted, so it cannot be split back.
std::string joined(const std::vector<std::string>& arguments) {
    std::string out;
    for (const auto& a : arguments) out += (out.empty() ? "" : " ") + a;
    return out;
}

// Copies the current environment, leaving out entries that an addition replaces. The "=" stays
// part of the compared name, so "PATH=" is replaced by "PATH=/bin" but not by "PATHEXT=x".
std::vector<std::string> environmentWith(const std::vector<std::string>& additions) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& a : additions)
            if (a.compare(0, name.size(), name) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), additions.begin(), additions.end());
    return env;
}

// posix_spawn with the arguments; outFd, when not -1, becomes the standard
// output and error, and the standard input reads /dev/null.
pid_t spawnStart(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                 const std::vector<std::string>& environment, int outFd, bool ownGroup) {
    if (program.empty() || program[0] != '/') return -1;
    std::vector<std::string> env = environmentWith(environment);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // argv and envp point into program, arguments and env, so those strings must stay alive and
    // unchanged until posix_spawn has returned.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (outFd >= 0) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The actions run in the order they were added. The duplicates must be made before
        // descriptors from 3 up are closed, or outFd would already be gone; they also lose the
        // close-on-exec flag and so survive into the program.
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (ownGroup) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group numbered as the child's pid, which lets runProgram kill the
        // child and its descendants in that group with kill(-pid).
        posix_spawnattr_setpgroup(&attr, 0);
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}
}  // namespace

// Unlike spawnProgram, an empty folder here leaves the child in this process's working folder.
long spawnWithArguments(const std::string& absolutePath, const std::vector<std::string>& arguments,
                        const std::string& folder, const std::vector<std::string>& environment) {
    const std::string program = platform::files::hostPath(absolutePath);
    const pid_t pid = spawnStart(program, arguments, folder.empty() ? std::string() : platform::files::hostPath(folder),
                                 environment, -1, false);
    platform::record("win32", "spawnWithArguments",
                     [&] { return program + "|" + joined(arguments) + "|" + std::to_string(pid); });
    Children& children = platform::processState<Children>();
    std::lock_guard<std::mutex> g(children.m);
    reapEnded(children);
    if (pid > 0) children.pids.push_back(pid);
    return pid;
}

// Collects output and exit status side by side: each turn checks for the exit without blocking,
// then waits briefly for output. It finishes when the program has ended and the pipe is at its
// end, or at the deadline. If the pipe or the program cannot be set up, the default result comes
// back.
RunResult runProgram(const std::string& absolutePath, const std::vector<std::string>& arguments, int timeoutMs,
                     size_t maxOutput, const std::vector<std::string>& environment) {
    RunResult result;
    const std::string program = platform::files::hostPath(absolutePath);
    int fds[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; a stray
    // copy of the write end would hold the pipe open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    // This process gives up its own write end right after the start, since reading would otherwise
    // never reach the end of the pipe.
    const pid_t pid = spawnStart(program, arguments, {}, environment, fds[1], true);
    ::close(fds[1]);
    if (pid <= 0) {
        ::close(fds[0]);
        platform::record("win32", "runProgram", [&] { return program + "|" + joined(arguments) + "|-1"; });
        return result;
    }
    result.started = true;
    // A negative limit counts as 0: the exit is checked once and then the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    bool open = true;
    int status = 0;
    bool ended = false;
    while (true) {
        if (!ended) {
            const pid_t w = ::waitpid(pid, &status, WNOHANG);
            // A reaped pid must not be waited for again, hence the flag.
            if (w == pid) ended = true;
        }
        if (ended && !open) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // If the program has ended and only a descendant still holds the pipe, this is no
            // timeout and the exit code is still reported.
            result.timedOut = !ended;
            break;
        }
        if (open) {
            pollfd p{fds[0], POLLIN, 0};
            // Waiting at most 50 ms lets the loop notice an exit even when the pipe stays silent:
            // 120 ms left waits 50, 30 ms left waits 30.
            const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (r > 0) {
                char buf[4096];
                const ssize_t n = ::read(fds[0], buf, sizeof buf);
                if (n > 0) {
                    // Output over the limit is still read, then dropped, so the program does not
                    // block on a full pipe. With a limit of 5000 and 4096 held, a read of 2000
                    // keeps 904 and sets outputCut.
                    const size_t room = maxOutput > result.output.size() ? maxOutput - result.output.size() : 0;
                    result.output.append(buf, std::min(room, static_cast<size_t>(n)));
                    if (static_cast<size_t>(n) > room) result.outputCut = true;
                } else if (n == 0 || errno != EINTR) {
                    // End of the pipe or a real error stops the reading; an interrupted read is
                    // tried again.
                    open = false;
                }
            }
        } else {
            ::usleep(10000);
        }
    }
    ::close(fds[0]);
    if (!ended) {
        // Over the time, or its output still open after it ended: the
        // group it leads goes too.
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else {
        ::kill(-pid, SIGKILL);  // children it left behind holding the pipe
    }
    // A timed-out run keeps the default exitCode. Death by a signal is reported the way shells do
    // it: signal 9 gives 137.
    if (!result.timedOut) {
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.exitCode = 128 + WTERMSIG(status);
    }
    platform::record("win32", "runProgram",
                     [&] { return program + "|" + joined(arguments) + "|" + std::to_string(result.exitCode); });
    return result;
}
}  // namespace platform::launcher
