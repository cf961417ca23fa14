// The recent files of the real main window: how many are kept, the list in
// the state profile read bounded, the File menu's entries moving to the front
// without duplicates, the user's policy of keeping none, and new untitled
// design windows.
#include "hestor/PProfile.h"
#include "mainwin/MainWindow.h"
#include "mainwin/StateProfile.h"
#include "outlinewin/DozWin.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/registry.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct Recent {
    apptest::StartedMainApp s;
    MainWindow* main() { return s.app.getMainFrame(); }
    PProfile& state() { return *s.app.getStateProfile(); }
    // The File menu's recent-file items 131 to 141 with their texts.
    std::vector<std::string> items() {
        std::vector<std::string> r;
        HMENU bar = main()->getMenu().getHMENU();
        for (UINT id = 131; id <= 141; ++id) {
            char text[300] = {};
            if (GetMenuString(bar, id, text, sizeof text, MF_BYCOMMAND) || GetMenuState(bar, id, 0) != 0xFFFFFFFF)
                r.push_back(std::to_string(id) + " " + text);
        }
        return r;
    }
};

TEST(RecentFiles, HowManyAreKept) {
    Recent r;
    struct Case {
        const char* size;  // null: no key
        int kept;
    } cases[] = {{nullptr, 4}, {"-1", 4}, {"11", 4}, {"0", 0}, {"10", 10}, {"7", 7}};
    for (const Case& c : cases) {
        r.state().deleteSection("MostRecentFileList");
        if (c.size) r.state().setString("MostRecentFileList", "size", c.size);
        MainWindow w("t", "MAINMENU", &r.s.app, PList<PString>());
        EXPECT_EQ(w.getRecentFilesSize(), c.kept) << (c.size ? c.size : "none");
    }
}

TEST(RecentFiles, TheMenuShowsTheListMostRecentFirst) {
    Recent r;
    EXPECT_EQ(r.items(), std::vector<std::string>{"131 Recent Files"});
    // Read at start; a value too short to be a path ends the list.
    r.state().setString("MostRecentFileList", "MRF0", "C:\\y.dst");
    r.state().setString("MostRecentFileList", "MRF1", "ab");
    r.state().setString("MostRecentFileList", "MRF2", "C:\\z.dst");
    r.main()->loadRecentFiles(r.state());
    r.main()->rebuildRecentFilesMenu();
    EXPECT_EQ(r.items(), std::vector<std::string>{"132 &1 C:\\y.dst"});

    for (const char* p : {"C:\\a.dst", "C:\\b.exp", "C:\\c.tvx", "C:\\d.dst", "C:\\b.exp"})
        r.main()->addRecentFile(p, 0);
    EXPECT_EQ(r.items(), (std::vector<std::string>{"132 &1 C:\\b.exp", "133 &2 C:\\d.dst", "134 &3 C:\\c.tvx",
                                                   "135 &4 C:\\a.dst"}));
    r.main()->addRecentFile("C:\\e.dst", 0);  // the oldest drops out
    EXPECT_EQ(r.items().back(), "135 &4 C:\\c.tvx");
    // A file that no longer opens is taken out.
    r.main()->addRecentFile("C:\\d.dst", 1);
    EXPECT_EQ(r.items(), (std::vector<std::string>{"132 &1 C:\\e.dst", "133 &2 C:\\b.exp", "134 &3 C:\\c.tvx"}));

    r.main()->saveRecentFiles(r.state());
    EXPECT_EQ(r.state().getString("MostRecentFileList", "MRF0", ""), PString("C:\\e.dst"));
    EXPECT_EQ(r.state().hasKey("MostRecentFileList", "MRF3"), 0);

    for (const char* p : {"C:\\e.dst", "C:\\b.exp", "C:\\c.tvx"}) r.main()->addRecentFile(p, 1);
    EXPECT_EQ(r.items(), std::vector<std::string>{"131 Recent Files"});
}

TEST(RecentFiles, ANameTheProfileCouldNotWriteBackEndsTheList) {
    // A carriage return inside a name: a profile cannot keep one (it is
    // written as a space), so no name the program kept holds one.
    TempDir dir;
    const std::string path = dir.file("qrdstate.ini");
    std::ofstream(path, std::ios::binary)
        << "[MostRecentFileList]\r\nMRF0=/a/b.tvx\r\nMRF1=/c/d\re.tvx\r\nMRF2=/f.tvx\r\n";
    PProfile state(path.c_str());
    const PList<PString> files = mainstate::readRecentFiles(state, 10);
    ASSERT_EQ(files.length(), 1);
    EXPECT_EQ(files[0], PString("/a/b.tvx"));
}

TEST(RecentFiles, ThePolicyOfNoRecentDocumentsLeavesTheMenu) {
    Recent r;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", 0,
                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD one = 1;
    RegSetValueEx(key, "NoRecentDocsHistory", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(key);
    r.main()->addRecentFile("C:\\a.dst", 0);
    EXPECT_EQ(r.main()->getRecentFiles().length(), 1);
    EXPECT_EQ(r.items(), std::vector<std::string>{"131 Recent Files"});
}

TEST(NewDesignWindows, UntitledNamesCountUp) {
    Recent r;
    PString name;
    r.main()->makeUntitledName(name);
    EXPECT_EQ(name, PString("Untitled1"));
    DozWin* w = r.main()->newUntitledDesignWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getTitle(), PString("Untitled2"));
    EXPECT_EQ(r.main()->getActiveChild(), w);
    EXPECT_EQ(r.main()->canOpenDesignWindow(0), 1);
}

}  // namespace
