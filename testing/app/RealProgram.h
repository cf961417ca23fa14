// The real program as a person starts it: installed in a folder of its own
// ("Config.ini" naming a data folder beside it), started as a process of its
// own with a chosen environment, its standard error kept. Each program gets a
// runtime folder and a temporary folder of its own, so programs of tests
// running side by side never take each other for a running instance and one
// that is killed leaves nothing behind; DISPLAY and PLATFORM_SNAPSHOT reach
// it only when a test gives them.
#pragma once
#include "testing/platform/TempDir.h"
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace apptest {

class RealProgram {
public:
    // Installs a copy of the program file in a new program folder, with the
    // libraries and fonts the build put beside it (the catalog viewer, the
    // "Fonts" folder) and the configuration profile's text (none when empty).
    explicit RealProgram(const std::string& programFile, const std::string& config = {}) : folder_(config) {
        namespace fs = std::filesystem;
        fs::copy_file(programFile, folder_.program(), fs::copy_options::overwrite_existing);
        fs::permissions(folder_.program(), fs::perms::owner_all);
        const fs::path viewer = fs::path(programFile).parent_path() / "libpellory.so";
        if (fs::exists(viewer)) installBeside(viewer.string());
        // The embroidery fonts the build made beside the program.
        const fs::path fonts = fs::path(programFile).parent_path() / "Fonts";
        if (fs::is_directory(fonts))
            fs::copy(fonts, folder_.program().parent_path() / "Fonts", fs::copy_options::recursive);
        fs::create_directories(folder_.root() / "run");
        env_["XDG_RUNTIME_DIR"] = (folder_.root() / "run").string();
        // Its temporary files too lie in its folder, which the test removes
        // even when it had to kill the program.
        fs::create_directories(folder_.root() / "tmp");
        env_["TMPDIR"] = (folder_.root() / "tmp").string();
    }
    ~RealProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    const ProgramFolder& folder() const { return folder_; }
    // Copies a file into the program's folder under its own name.
    void installBeside(const std::string& file) {
        namespace fs = std::filesystem;
        fs::copy_file(file, folder_.program().parent_path() / fs::path(file).filename(),
                      fs::copy_options::overwrite_existing);
    }
    // Takes an installed file out of the program's folder.
    void uninstall(const std::string& name) {
        std::error_code ec;
        std::filesystem::remove(folder_.program().parent_path() / name, ec);
    }
    // An environment setting of the next start.
    void setEnv(const std::string& name, const std::string& value) { env_[name] = value; }
    // The folder the next start runs in (the test's own when not given).
    void setWorkingFolder(const std::filesystem::path& folder) { cwd_ = folder; }

    // Starts the program with the arguments; false when it cannot start.
    bool start(const std::vector<std::string>& args = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            std::string name = entry.substr(0, entry.find('='));
            if (name == "DISPLAY" || name == "PLATFORM_SNAPSHOT" || env_.count(name)) continue;
            env.push_back(entry);
        }
        for (auto& [name, value] : env_) env.push_back(name + "=" + value);
        std::vector<std::string> argv{folder_.program().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp, envp;
        for (auto& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string err = stderrPath();
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!cwd_.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd_.c_str());
        const int made = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (made != 0) pid_ = -1;
        return pid_ > 0;
    }

    // Waits for the end: the exit code (128 + the signal when one ended it),
    // -1 when it did not end in time (it is then killed).
    int wait(int timeoutMs = 30000) {
        if (pid_ <= 0) return -1;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    int run(const std::vector<std::string>& args = {}, int timeoutMs = 30000) {
        return start(args) ? wait(timeoutMs) : -1;
    }
    pid_t pid() const { return pid_; }
    bool isRunning() const { return pid_ > 0 && ::kill(pid_, 0) == 0; }

    // What the program wrote to standard error.
    std::string standardError() const {
        std::ifstream in(stderrPath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string stderrPath() const { return (folder_.root() / "stderr.txt").string(); }

    ProgramFolder folder_;
    std::map<std::string, std::string> env_;
    std::filesystem::path cwd_;
    pid_t pid_ = -1;
};

}  // namespace apptest
