// The main window as a frame, through the real program's started window: its
// placement, the layout written at close under the user's policy, the
// autosave timer and the autosave files at start and at a normal close.
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "hestor/PProfile.h"
#include "kestrow/PStatusBar.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "threads/PThreadBar.h"
#include "win32/registry.h"
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {

// The program started on a data folder that already holds files (the state
// profile's text, an autosave a crash left).
struct Frame {
    // Declared before app, so it is destroyed after it: members go in reverse order, and the
    // program still has its folder while it shuts down.
    ProgramFolder folder;
    MainApp app;
    // The files have to be on disk before the app calls, since the program takes up its profile
    // and a left autosave while it starts. A file added after construction is seen only by what
    // runs later.
    explicit Frame(const std::map<std::string, std::string>& dataFiles = {}) {
        fs::create_directories(folder.data());
        for (auto& [name, text] : dataFiles) std::ofstream(folder.data() / name, std::ios::binary) << text;
        app.setProgramFilePath(folder.program().string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
    }
    MainWindow* main() { return app.getMainFrame(); }
    PProfile& state() { return *app.getStateProfile(); }
    bool has(const char* name) { return fs::exists(folder.data() / name); }
    // Hands the timer message straight to the window, so n intervals pass without waiting and
    // without depending on a real timer having been set.
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            PEvent e(main(), WM_TIMER, kAutosaveTimer, 0);
            main()->processEvent(e);
        }
    }
};

// Writes the policy value for the current user, or deletes it when value is null; the text of
// value itself is not used, only data. The registry outlives a Frame, so a caller has to clear the
// value again. A failed ASSERT_EQ here leaves this helper only, not the test that called it.
void setPolicy(const char* value, DWORD data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", 0,
                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (value)
        RegSetValueEx(key, "NoSaveSettings", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    else
        RegDeleteValue(key, "NoSaveSettings");
    RegCloseKey(key);
}

TEST(MainFrame, ThePlacementReadsBackOrFallsToTheDefaults) {
    Frame f;
    // A placement either comes back unchanged or is replaced whole by 0, 0, 800, 600, 3: a width
    // of 0 alone also discards the usable x of 10 and y of 20.
    struct Case {
        const char* what;
        int x, y, width, height, visibility;
        MainWindowPlacement expected;
    } cases[] = {
        {"normal", 10, 20, 640, 480, 1, {10, 20, 640, 480, 1}},
        {"minimised stays as stored", 10, 20, 640, 480, 2, {10, 20, 640, 480, 2}},
        {"off the screen", 5000, 20, 640, 480, 1, {0, 0, 800, 600, 3}},
        {"left of the screen", -700, 20, 640, 480, 1, {0, 0, 800, 600, 3}},
        {"no size", 10, 20, 0, 480, 1, {0, 0, 800, 600, 3}},
        {"unknown show command", 10, 20, 640, 480, 7, {0, 0, 800, 600, 3}},
        // Far out of range both ways: deciding must not overflow an int.
        {"the least numbers", INT_MIN, INT_MIN, INT_MIN, INT_MIN, 1, {0, 0, 800, 600, 3}},
        {"reaching past the int range", 100, 100, INT_MAX, INT_MAX, 1, {0, 0, 800, 600, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PProfile& p = f.state();
        // In the last case 100 + INT_MAX no longer fits an int, so a right edge worked out as x +
        // width would overflow.
        MainWindowPlacement written{c.x, c.y, c.width, c.height, c.visibility};
        EXPECT_EQ(MainWindow::writeMainWindowPlacement(p, written), 0);
        MainWindowPlacement read;
        EXPECT_EQ(MainWindow::readMainWindowPlacement(p, read), 0);
        EXPECT_EQ(
            std::vector<int>({read.x, read.y, read.width, read.height, read.visibility}),
            std::vector<int>({c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.expected.visibility}));
    }
    // Never stored: the program starts maximised.
    WINDOWPLACEMENT wp{};
    // The window was made in Frame's constructor, before the loop wrote a placement, so it still
    // shows the start from an empty profile.
    ASSERT_TRUE(f.main()->getWindowPlacement(wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(f.main()->getWindowSize().x, GetSystemMetrics(SM_CXSCREEN));
}

TEST(MainFrame, AStoredNormalPlacementIsWhereTheWindowStarts) {
    Frame f(std::map<std::string, std::string>{
        {"qrdstate.ini", "[Main Window]\r\nx=30\r\ny=40\r\nwidth=700\r\nheight=500\r\nVisibility=1\r\n"}});
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(f.main()->getWindowPlacement(wp));
    EXPECT_NE(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(wp.rcNormalPosition.left, 30);
    EXPECT_EQ(wp.rcNormalPosition.right - wp.rcNormalPosition.left, 700);
    // Shown at the size it was made, the window gets no later size change:
    // its docked tool bars are laid out along its top all the same.
    RECT client{};
    GetClientRect(f.main()->getHWND(), &client);
    int docked = 0;
    for (PDockableToolBar* bar : f.app.getToolBars()) {
        if (!bar || !bar->getHWND() || !bar->isDocked() || !(GetWindowLong(bar->getHWND(), GWL_STYLE) & WS_VISIBLE))
            continue;
        ++docked;
        EXPECT_LT(bar->getPosition().y, client.bottom / 2) << bar->getTitle().str();
    }
    // Without a docked, visible bar the loop would check nothing and pass.
    EXPECT_GT(docked, 0);
}

TEST(MainFrame, ClosingWritesTheLayoutUnlessThePolicyOrARestoredWorkspaceSaysNo) {
    struct Case {
        const char* policy;  // null: no value
        DWORD value;
        int restored;
        bool written;
    } cases[] = {{nullptr, 0, 0, true}, {"set", 0, 0, true}, {"set", 1, 0, false}, {nullptr, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.policy ? " set" : " unset") + std::to_string(c.restored));
        // Each case needs its own profile: the keys the first two cases write would make the last
        // two fail.
        Frame f;
        // Set after the program has started, so the third case passes only if the policy is looked
        // up at the close.
        setPolicy(c.policy, c.value);
        f.main()->setWorkspaceRestored(c.restored);
        f.main()->addRecentFile("C:\\kept.dst", 0);
        EXPECT_EQ(f.main()->canClose(), 1);
        EXPECT_EQ(f.state().hasKey("Main Window", "Visibility") != 0, c.written);
        // The Path Edit bar keeps its layout under its old name.
        EXPECT_EQ(f.state().hasKey("Selection Toolbar", "Docked") != 0, c.written);
        EXPECT_EQ(f.state().hasKey("MostRecentFileList", "MRF0") != 0, c.written);
        // Takes the value out of the user's registry again, or the 1 of the third case would keep
        // later tests from finding a layout. The checks above are EXPECTs, so this line is reached
        // even when one fails.
        setPolicy(nullptr, 0);
    }
}

TEST(MainFrame, ABarTakesItsStoredRowsAndColumnsAndCloseWritesThemBack) {
    Frame f(std::map<std::string, std::string>{
        {"qrdstate.ini", "[Selection Toolbar]\r\nDocked=1\r\nSide=1\r\nRows=2\r\nCols=3\r\n"}});
    // Bar 2 is the one stored as "Selection Toolbar"; bar 3 has no section in the file.
    PDockableToolBar* pathEdit = f.main()->getToolBarAt(2);
    PDockableToolBar* views = f.main()->getToolBarAt(3);
    ASSERT_TRUE(pathEdit && views);
    EXPECT_EQ(pathEdit->getTBState().getRows(), 2);
    EXPECT_EQ(pathEdit->getTBState().getCols(), 3);
    const PTBState made = views->getTBState();  // never stored: as it was made
    EXPECT_EQ(f.main()->canClose(), 1);
    EXPECT_EQ(f.state().getIntVal("Selection Toolbar", "Rows", 0), 2);
    EXPECT_EQ(f.state().getIntVal("Selection Toolbar", "Cols", 0), 3);
    EXPECT_EQ(f.state().getIntVal(MainWindow::barSection(3), "Rows", 0), made.getRows());
    EXPECT_EQ(f.state().getIntVal(MainWindow::barSection(3), "Cols", 0), made.getCols());
}

TEST(MainFrame, AutosaveRunsEveryIntervalOfTicksAndABusyToolSkipsOne) {
    Frame f;
    f.main()->setAutosaveInterval(5);
    DozWin* w = f.main()->newUntitledDesignWindow();
    ASSERT_TRUE(w);
    w->getCanvas()->setModified(1);
    // Four ticks stay below the interval of 5; the next one reaches it, saves and sets the count
    // back to 0.
    f.tick(4);
    EXPECT_FALSE(f.has("autosave.tvx"));
    f.tick(1);
    EXPECT_TRUE(f.has("autosave.tvx"));
    EXPECT_EQ(f.main()->getAutosaveTicks(), 0);

    // A busy tool at the fifth tick: no autosave, and the count starts again.
    fs::remove(f.folder.data() / "autosave.tvx");
    auto* tools = dynamic_cast<IToolApp*>(&f.app);
    PTool* tool = tools->getDefaultTool();
    ASSERT_TRUE(tool);
    tools->setCurrentTool(tool);
    ASSERT_EQ(tools->getCurrentTool(), tool);
    tool->setToolBusy(1);
    f.tick(5);
    // Cleared before the next ticks, as a tool still busy at the next fifth tick would make that
    // one skip too.
    tool->setToolBusy(0);
    EXPECT_FALSE(f.has("autosave.tvx"));
    // Had the count stayed at 5 after the skipped save, the first of these four ticks would have
    // saved.
    f.tick(4);
    EXPECT_FALSE(f.has("autosave.tvx"));
    f.tick(1);
    EXPECT_TRUE(f.has("autosave.tvx"));

    // Off, then on again: a timer is made anew.
    f.main()->setAutosaveInterval(0);
    EXPECT_EQ(f.main()->hasAutosaveTimer(), 0);
    // The messages are sent by hand, so they arrive even with the timer gone; what is checked
    // after them is that an interval of 3 creates a timer again.
    f.tick(10);
    f.main()->setAutosaveInterval(3);
    EXPECT_EQ(f.main()->hasAutosaveTimer(), 1);
}

TEST(MainFrame, ACrashsAutosaveOpensAtStartAndANormalCloseLeavesNone) {
    // A design file the crash left as the autosave.
    std::string design;
    {
        // The first program ends with this block, before the second starts. The design is saved by
        // the program itself, so the recovered bytes are a file it can open.
        Frame writer;
        DozWin* w = writer.main()->newUntitledDesignWindow();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->save(PString((writer.folder.data() / "made.tvx").string())), 0);
        std::ifstream in(writer.folder.data() / "made.tvx", std::ios::binary);
        design.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Frame f(std::map<std::string, std::string>{{"autosave.tvx", design}, {"autosave.bak", design}});
    EXPECT_FALSE(f.has("autosave.tvx"));
    EXPECT_TRUE(f.has("recover1.tvx"));
    EXPECT_TRUE(f.has("recover2.tvx"));
    // Two files are recovered but only one is opened: the window shows recover1.tvx, and
    // recover2.tvx just stays on disk.
    ASSERT_EQ(f.main()->getMDIChildren().length(), 1);
    EXPECT_EQ(f.main()->getActiveDesignWin()->getFileName().str(), (f.folder.data() / "recover1.tvx").string());

    // A copy that cannot be made loses nothing: the autosave stays.
    std::ofstream(f.folder.data() / "autosave.tvx", std::ios::binary) << design;
    // A folder with something in it stands where the copy should go, so neither writing the file
    // nor removing an empty folder can clear the way.
    fs::create_directories(f.folder.data() / "lastfile.tvx" / "in-the-way");
    f.main()->releaseOnClose();
    EXPECT_TRUE(f.has("autosave.tvx"));
    fs::remove_all(f.folder.data() / "lastfile.tvx");
    std::ofstream(f.folder.data() / "autosave.bak") << "x";
    EXPECT_EQ(f.main()->canClose(), 1);
    EXPECT_FALSE(f.has("autosave.tvx"));
    EXPECT_FALSE(f.has("autosave.bak"));
    EXPECT_TRUE(f.has("lastfile.tvx"));
}

}  // namespace

namespace {

TEST(MainFrame, FontsAreReadAgainFromTheWorkstationFolder) {
    Frame f;
    std::vector<std::string> folders;
    // Records the folder in place of loading fonts, so the test sees each call and its argument.
    mainSeams().reloadFonts = [&](const PString& folder) { folders.push_back(folder.str()); };
    // Set after the start, so the handler has to ask for the path when the message comes rather
    // than use an earlier one.
    f.app.getWorkstationContext()->setFontPath("/srv/fonts");
    PEvent e(f.main(), kMsgReloadFonts, 0, 0);
    f.main()->processEvent(e);
    EXPECT_EQ(folders, std::vector<std::string>{"/srv/fonts"});
}

}  // namespace

namespace {

TEST(MainFrame, TheStatusLineLiesAlongTheBottomInFourSectionsAndShowsTheFields) {
    Frame f;
    PStatusBar* bar = f.main()->getStatusLineWindow();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getSectionCount(), 4);
    const RECT client = f.main()->getClientArea();
    EXPECT_EQ(bar->getPosition().y, client.bottom - PStatusBar::kHeight);
    EXPECT_EQ(bar->getClientSize().x, client.right - client.left);
    // The thread bar lies on it and the needle bar on the thread bar, both
    // as wide as the frame, and design windows stay above all three.
    PThreadBar* threads = f.main()->getThreadBar();
    PTNeedleBar* needles = f.main()->getNeedleBar();
    ASSERT_TRUE(needles && threads);
    EXPECT_EQ(outlineSeams().needleBar, needles);
    // Each bar's top is the client bottom less its own height and the heights of the bars beneath
    // it: two heights for the thread bar, three for the needle bar.
    const int threadRow = PStatusBar::kHeight + PThreadBar::kHeight;
    const int bottomBars = threadRow + PTNeedleBar::kHeight;
    EXPECT_EQ(threads->getPosition().y, client.bottom - threadRow);
    EXPECT_EQ(threads->getClientSize().x, client.right - client.left);
    EXPECT_EQ(needles->getPosition().y, client.bottom - bottomBars);
    EXPECT_EQ(needles->getClientSize().x, client.right - client.left);
    EXPECT_EQ(f.main()->getWorkspaceArea().bottom, client.bottom - bottomBars);
    // They follow the frame's size.
    f.main()->size(900, 700);
    const RECT smaller = f.main()->getClientArea();
    EXPECT_EQ(threads->getPosition().y, smaller.bottom - threadRow);
    EXPECT_EQ(needles->getPosition().y, smaller.bottom - bottomBars);
    EXPECT_EQ(needles->getClientSize().x, smaller.right - smaller.left);
    EXPECT_EQ(threads->getClientSize().x, smaller.right - smaller.left);
    statusln("Snap to grid", 3);
    EXPECT_EQ(bar->getText(3).str(), "Snap to grid");
    statlnClearAll();
    EXPECT_EQ(bar->getText(3).str(), "");
    // The bar has sections 0 to 3; asking for number 7 gives an empty text rather than an error.
    EXPECT_EQ(bar->getText(7).str(), "");
}

}  // namespace
