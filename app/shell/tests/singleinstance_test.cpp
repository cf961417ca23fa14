// The single-instance hand-over between two real processes: this test plays
// the running program; a second start of the real program hands its command
// line over and ends.
#include "mainwin/MainWindow.h"
#include "real_program.h"
#include "shell/MainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/process.h"
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using realprogram::Running;
using realprogram::Session;

// Starts the real program with the arguments; runs this process's messages
// until it ends. Answers its exit code (-1 when it did not end in time).
int startSecond(const std::vector<std::string>& args) {
    realprogram::Start start;
    start.args = args;
    return realprogram::wait(realprogram::spawn(BRINDLEMAR_EXE, start), std::chrono::seconds(30));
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
