// An X server of a test's own (Xvfb, 1280 x 1024), with the window manager
// twm on it when the test asks for one, so that the programs the test starts
// meet a desktop that frames their windows and carries out the moves and
// sizes asked of it. For the helper's life its server is the test display
// (BRIND_TEST_DISPLAY, which XClient and the walks read); the display named
// before is named again when it goes, and the server and the manager end.
#pragma once
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

class OwnXServer {
public:
    // The screen is 1280 x 1024 unless a walk asks for another size (a
    // smaller one puts a large window beyond its edges).
    explicit OwnXServer(bool windowManager, int width = 1280, int height = 1024) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        if (const char* before = std::getenv("BRIND_TEST_DISPLAY")) before_ = before;
        int fds[2];
        if (pipe(fds) != 0) return;
        // Only the server gets the end it writes its number to.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        server_ = spawn({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, environ);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        // The server writes its number once it listens.
        while (server_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = ":" + number;
        setenv("BRIND_TEST_DISPLAY", display_.c_str(), 1);
        if (windowManager) {
            std::vector<std::string> env;
            for (char** e = environ; *e; ++e)
                if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
            env.push_back("DISPLAY=" + display_);
            std::vector<char*> envp;
            for (auto& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            manager_ = spawn({"twm"}, envp.data());
            if (manager_ <= 0 || !managerRuns()) display_.clear();
        }
    }
    ~OwnXServer() {
        for (pid_t pid : {manager_, server_})
            if (pid > 0) stop(pid);
        if (before_)
            setenv("BRIND_TEST_DISPLAY", before_->c_str(), 1);
        else
            unsetenv("BRIND_TEST_DISPLAY");
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Whether the server (and the manager, when asked for) runs.
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    // Asks the process to end, and ends it if it has not within two seconds:
    // the window manager takes SIGTERM in and may only act on it at its next
    // event, which on an idle server never comes.
    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, &status, WNOHANG) != 0) return;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    static pid_t spawn(std::vector<std::string> args, char* const* envp) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // Whether the manager took the screen (it redirects the root window's
    // children's requests) before five seconds are up.
    bool managerRuns() const {
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        bool runs = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!xcb_connection_has_error(c) && !runs && std::chrono::steady_clock::now() < until) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
            runs = a && (a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
            free(a);
            if (!runs) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        xcb_disconnect(c);
        return runs;
    }

    std::optional<std::string> before_;
    std::string display_;
    pid_t server_ = -1, manager_ = -1;
};
