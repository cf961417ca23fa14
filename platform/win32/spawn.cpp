#include "core/platform.h"
#include "win32/files.h"
#include "win32/launch.h"
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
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

void reapEnded(Children& c) {
    std::erase_if(c.pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

namespace win32impl {
// A started program nobody waits for: reaped once it has ended.
void adoptChild(pid_t pid) {
    Children& children = platform::processState<Children>();
    std::lock_guard<std::mutex> g(children.m);
    reapEnded(children);
    if (pid > 0) children.pids.push_back(pid);
}
}  // namespace win32impl

namespace platform::launcher {
long spawnProgram(const std::string& absolutePath, const std::string& folder) {
    const std::string program = platform::files::hostPath(absolutePath);
    const std::string where =
        folder.empty() ? program.substr(0, program.rfind('/') + 1) : platform::files::hostPath(folder);
    pid_t pid = -1;
    if (!program.empty() && program[0] == '/') {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!where.empty()) posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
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
}  // namespace platform::launcher
