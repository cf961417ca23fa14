// The single-instance hand-over between two real processes: this test plays
// the running program; a second start of the real program hands its command
// line over and ends.
#include "mainwin/MainWindow.h"
#include "shell/MainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/process.h"
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

// Each test gets a session of its own (its runtime folder, which the second
// program inherits), so tests running side by side never meet.
struct Session {
    TempDir temp;
    fs::path dir = temp.path;
    std::string old;
    bool hadOld;
    Session() {
        fs::create_directories(dir / "run");
        const char* o = std::getenv("XDG_RUNTIME_DIR");
        hadOld = o != nullptr;
        if (o) old = o;
        ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    }
    ~Session() {
        if (hadOld)
            ::setenv("XDG_RUNTIME_DIR", old.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
};

struct Running {
    Session session;
    fs::path dir = session.dir;
    MainApp app;
    Running() {
        // This process plays the instance that won the election.
        EXPECT_TRUE(platform::remote::claimFirstInstance());
        app.setProgramFilePath((dir / "brindlemar").string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
    }
    ~Running() { platform::remote::stopPublishing(); }
};

// Starts the real program with the arguments; pumps this process's messages
// until it ends. Answers its exit code (-1 when it did not end in time).
int startSecond(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string exe = BRINDLEMAR_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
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

TEST(SingleInstance, ASecondStartHandsOverTheFirst511Characters) {
    Running running;
    ASSERT_TRUE(platform::remote::publishWindows(QLNApp::handOverAccess()));
    MainWindow* main = running.app.getMainFrame();
    ASSERT_NE(main, nullptr);
    main->show(SW_MINIMIZE);

    // 600 characters of arguments after the program path.
    std::vector<std::string> args;
    std::string all;
    for (int i = 0; all.size() < 600; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "design%03d.tvx", i);
        args.push_back(name);
        all += std::string(all.empty() ? "" : " ") + name;
    }
    ASSERT_GE(all.size(), 600u);
    EXPECT_EQ(startSecond(args), MainApp::kExitAnotherInstance);

    // What arrived is the second program's command line cut after 511
    // characters, split, without its program path.
    std::string line = std::string(BRINDLEMAR_EXE) + " " + all;
    std::string cut = line.substr(0, 511);
    std::vector<std::string> expected;
    size_t start = cut.find(' ') + 1;
    while (start < cut.size()) {
        size_t end = cut.find(' ', start);
        if (end == std::string::npos) end = cut.size();
        expected.push_back(cut.substr(start, end - start));
        start = end + 1;
    }
    const PList<PString>& files = main->getFilesToOpen();
    ASSERT_EQ(files.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < files.length(); ++i) EXPECT_EQ(files[i].str(), expected[static_cast<size_t>(i)]);
    // The last name was cut short: the block never carries more than 511.
    EXPECT_LT(expected.back().size(), args[expected.size() - 1].size() + 1);
    // The running window came to the front, restored.
    EXPECT_EQ(GetForegroundWindow(), main->getHWND());
    EXPECT_FALSE(IsIconic(main->getHWND()));
}

TEST(SingleInstance, ASecondStartWithoutArgumentsOpensNothing) {
    Running running;
    ASSERT_TRUE(platform::remote::publishWindows(QLNApp::handOverAccess()));
    EXPECT_EQ(startSecond({}), MainApp::kExitAnotherInstance);
    EXPECT_EQ(running.app.getMainFrame()->getFilesToOpen().length(), 0);
    EXPECT_EQ(GetForegroundWindow(), running.app.getMainFrame()->getHWND());
}

TEST(SingleInstance, TheBlockIsReadWithinItsSize) {
    // A block without a terminating zero (written by anyone of this user) is
    // read up to its 511th character only.
    Session session;
    HANDLE m = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 512, QLNApp::kMappingName);
    ASSERT_NE(m, nullptr);
    char* view = static_cast<char*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 512));
    ASSERT_NE(view, nullptr);
    std::memset(view, 'x', 512);
    MainApp app;
    PString text;
    app.readCommandLineMapping(text);
    EXPECT_EQ(text.length(), 511);
    UnmapViewOfFile(view);
    CloseHandle(m);
    // Without the block the text stays as it was.
    PString kept("unchanged");
    app.readCommandLineMapping(kept);
    EXPECT_EQ(kept, PString("unchanged"));
}

}  // namespace
