// The companion programs of the Tools menu, started for real by the real
// main window: fake companions in the program folder write what they were
// given into a log there.
#include "core/platform.h"
#include "mainwin/MainWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace au = platform::automation;

struct Companions {
    apptest::StartedMainApp s;
    Companions() { au::setStrictModals(true); }

    fs::path folder() const { return s.folder.root(); }
    // A companion that appends its argument count to <file>.log in the
    // folder it runs in.
    void install(const std::string& file) {
        const fs::path p = folder() / file;
        std::ofstream(p) << "#!/bin/sh\necho $# >> \"" << file << ".log\"\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    // The log's lines once it has at least that many (or after 10 s).
    std::string waitForLog(const std::string& file, int lines) {
        std::string log;
        for (int i = 0; i < 1000; ++i) {
            log = readFile(folder() / (file + ".log"));
            if (std::count(log.begin(), log.end(), '\n') >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return log;
    }
    int command(int id) {
        PEvent e(s.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = s.app.getMainFrame()->processEvent(e);
        au::pumpMessages();
        return answer;
    }
    // The programs asked to start, as "program|folder|pid".
    std::vector<std::string> starts() const {
        std::vector<std::string> r;
        for (const platform::Call& c : platform::callLog())
            if (c.op == "spawnProgram") r.push_back(c.args);
        return r;
    }
};

HWND makeRunningCopy(const char* windowClass) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = windowClass;
    RegisterClass(&wc);
    return CreateWindowEx(0, windowClass, "running copy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                          nullptr, nullptr, nullptr);
}

}  // namespace

TEST(Companions, EachStartsByItsAbsolutePathInTheProgramFolderWithoutArguments) {
    struct Case {
        int command;
        const char* file;
    } cases[] = {{225, "Fontwright.exe"}, {444, "Headmoor.exe"}, {226, "Skeinery.exe"}};
    Companions c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        c.install(k.file);
        platform::callLog().clear();
        if (k.command == 226) au::expectMessageBox("needs to be restarted", 0);
        EXPECT_EQ(c.command(k.command), 1);
        // The log is in the program folder: the program ran there.
        EXPECT_EQ(c.waitForLog(k.file, 1), "0\n");
        ASSERT_EQ(c.starts().size(), 1u);
        const std::string program = c.starts()[0].substr(0, c.starts()[0].find('|'));
        EXPECT_EQ(fs::path(program).lexically_normal(), c.folder() / k.file);
    }
}

TEST(Companions, ARunningSingleWindowCompanionIsBroughtToTheFrontInstead) {
    Companions c;
    c.install("Fontwright.exe");
    HWND running = makeRunningCopy("FontwrightCMainFrame");
    ASSERT_TRUE(running);
    struct Case {
        const char* name;
        int show;
    } cases[] = {{"minimised", SW_MINIMIZE}, {"shown", SW_SHOWNORMAL}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShowWindow(running, k.show);
        SetForegroundWindow(c.s.app.getMainFrame()->getHWND());
        EXPECT_EQ(c.command(225), 1);
        EXPECT_FALSE(IsIconic(running));
        EXPECT_EQ(GetForegroundWindow(), running);
    }
    EXPECT_TRUE(c.starts().empty());
    DestroyWindow(running);
    // Gone, it is started again.
    EXPECT_EQ(c.command(225), 1);
    EXPECT_EQ(c.waitForLog("Fontwright.exe", 1), "0\n");
}

TEST(Companions, TheThreadTableEditorStartsAnewEachTime) {
    Companions c;
    c.install("Skeinery.exe");
    for (int i = 0; i < 2; ++i) au::expectMessageBox("needs to be restarted", 0);
    EXPECT_EQ(c.command(226), 1);
    EXPECT_EQ(c.command(226), 1);
    EXPECT_EQ(c.waitForLog("Skeinery.exe", 2), "0\n0\n");
    EXPECT_EQ(c.starts().size(), 2u);
    // Each start is followed by the notice that the program must restart
    // before the edited thread tables take effect.
    ASSERT_EQ(au::shownMessageBoxes().size(), 2u);
    EXPECT_EQ(au::shownMessageBoxes()[0].caption, "Tavik Brindlemar");
    EXPECT_EQ(au::shownMessageBoxes()[0].text,
              "Tavik Brindlemar needs to be restarted before thread table changes will take effect.");
}

TEST(Companions, AMissingOrUnrunnableCompanionAnswersAndShowsNothing) {
    Companions c;
    // Not executable: present but cannot be run.
    std::ofstream(c.folder() / "Skeinery.exe") << "#!/bin/sh\necho ran >> Skeinery.exe.log\n";
    fs::permissions(c.folder() / "Skeinery.exe", fs::perms::owner_read | fs::perms::owner_write);
    for (int command : {225, 444, 226}) {
        SCOPED_TRACE(command);
        platform::callLog().clear();
        if (command == 226) au::expectMessageBox("needs to be restarted", 0);
        EXPECT_EQ(c.command(command), 1);
        ASSERT_EQ(c.starts().size(), 1u);
        EXPECT_EQ(c.starts()[0].substr(c.starts()[0].rfind('|')), "|-1");
    }
    // No failure is reported; only the thread-table editor's restart notice shows.
    ASSERT_EQ(au::shownMessageBoxes().size(), 1u);
    EXPECT_NE(au::shownMessageBoxes()[0].text.find("needs to be restarted"), std::string::npos);
    EXPECT_FALSE(fs::exists(c.folder() / "Skeinery.exe.log"));
}
