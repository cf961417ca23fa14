// The real program started as a process of its own: a copy in a program
// folder of its own, whose "Config.ini" names a data folder beside it, and
// helpers that start it and wait for it, every wait bounded.
#pragma once
#include "shell/MainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/process.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace realprogram {

namespace fs = std::filesystem;

class ProgramCopy {
public:
    ProgramCopy() {
        fs::copy_file(BRINDLEMAR_EXE, exe());
        fs::copy_file(BRIND_BROSKIN_FILE, dir.path / "Broskin.DLL");  // installed beside the program
        fs::create_directories(data());
        std::ofstream(dir.path / "Config.ini", std::ios::binary) << "[Paths]\r\nData=data\r\n";
    }
    fs::path exe() const { return dir.path / "brindlemar"; }
    fs::path data() const { return dir.path / "data"; }
    TempDir dir;
};

struct Start {
    std::vector<std::string> args;
    std::vector<std::string> env;  // "NAME=value" added to (or replacing) this process's environment
    std::string errFile;           // standard error goes here when given
    uid_t runAs = geteuid();       // another user: only when this process is root
};

// Why another user cannot run the built program: a folder on the way to
// it (and to the libraries built beside it) that the user may not enter;
// "" when nothing stands in the way.
inline std::string cannotRunAs(uid_t user) {
    fs::path folder = fs::path(BRINDLEMAR_EXE).parent_path().parent_path();
    for (; !folder.empty(); folder = folder.parent_path()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) return "cannot look at " + folder.string();
        const mode_t enter = st.st_uid == user ? S_IXUSR : st.st_gid == static_cast<gid_t>(user) ? S_IXGRP : S_IXOTH;
        if (!(st.st_mode & enter))
            return "the build lies in " + folder.string() + ", which user " + std::to_string(user) + " cannot enter";
        if (folder == folder.root_path()) break;
    }
    return {};
}

// Starts the program; answers its process id, or -1.
inline pid_t spawn(const fs::path& exe, const Start& s) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (auto& add : s.env)
            replaced = replaced || entry.substr(0, entry.find('=') + 1) == add.substr(0, add.find('=') + 1);
        if (!replaced) env.push_back(entry);
    }
    for (auto& add : s.env) env.push_back(add);
    std::vector<std::string> args{exe.string()};
    args.insert(args.end(), s.args.begin(), s.args.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only async-signal-safe calls from here.
    if (!s.errFile.empty()) {
        int fd = ::open(s.errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        if (fd >= 0) dup2(fd, 2);
    }
    if (s.runAs != geteuid()) {
        gid_t gid = static_cast<gid_t>(s.runAs);
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(s.runAs, s.runAs, s.runAs) != 0)
            _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

// Waits for the process, running the messages other processes send to this
// one meanwhile (it may be the running instance); its exit code (128 + the
// signal when a signal ended it), or -1 when it did not end in time (it is
// then killed).
inline int wait(pid_t pid, std::chrono::seconds bound = std::chrono::seconds(60)) {
    if (pid < 0) return -1;
    auto until = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        platform::automation::pumpMessages();
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Each test gets a session of its own (its runtime folder, which the
// programs it starts inherit), so tests running side by side never meet.
// A test that sets up the environment itself takes none.
struct Session {
    explicit Session(bool own = true) {
        fs::create_directories(run);
        if (own) xdg = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", run.c_str());
    }
    TempDir temp;
    fs::path dir = temp.path;
    fs::path run = dir / "run";
    std::unique_ptr<ScopedEnv> xdg;
};

// This process as the running instance: it won the election, and its main
// window is published to the session.
struct Running {
    explicit Running(bool ownSession = true) : session(ownSession) {
        // Handed-over names that do not exist are said on standard error, as
        // the running program says them without a display.
        platform::automation::setStrictModals(false);
        platform::remote::claimFirstInstance();
        fs::copy_file(BRIND_BROSKIN_FILE, dir / "Broskin.DLL");  // installed beside the program
        app.setProgramFilePath((dir / "brindlemar").string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
    }
    ~Running() { platform::remote::stopPublishing(); }
    Session session;
    fs::path dir = session.dir;
    MainApp app;
};

inline std::string readText(const fs::path& p) { return readFile(p); }

}  // namespace realprogram
