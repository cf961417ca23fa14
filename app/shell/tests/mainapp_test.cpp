// The application object's start-up, idle hook and exit on a temporary data
// folder.
#include "core/platform.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PHotTable.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "designwin/PTask.h"
#include "dialogs/SequinSettingDlg.h"
#include "files/PMergeOptionDlg.h"
#include "hestor/PProfile.h"
#include "ivrane/PatternFiles.h"
#include "ivrane/ivrane.h"
#include "kestrow/PCButton.h"
#include "kestrow/PHotKey.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/OutlineSeams.h"
#include "shell/MainApp.h"
#include "shell/VorContexts.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/hotkey.h"
#include "zenmor/StoOptions.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folder = ProgramFolder;

using Started = apptest::StartedMainApp;

// A scripted task for the queue tests. Each step logs the task's id and its destruction logs the
// id negated, so one vector shows the order of running, the number of steps and the moment of
// deletion. A log of {5, 5, -5} means task 5 ran twice and was then deleted.
class Task : public PTask {
public:
    Task(int prio, int steps, std::vector<int>* log, int id) : steps_(steps), log_(log), id_(id) { priority = prio; }
    // This writes through log_, so a vector used with tasks still queued at the end must outlive
    // the application that deletes them.
    ~Task() override { log_->push_back(-id_); }
    // Returns true on the step that uses up the count: with steps of 2 the first call leaves 1 and
    // answers false, the second leaves 0 and answers true. The budget check makes every test that
    // runs a task also check what the idle hook hands it.
    int step(int budget) override {
        EXPECT_EQ(budget, 500);
        log_->push_back(id_);
        return --steps_ <= 0;
    }
    void stop() override { done_ = 1; }
    // Depends on stop() alone: a task whose step has answered true still counts as incomplete
    // until it is stopped.
    int isIncomplete() override { return done_ ? 0 : 1; }

private:
    int steps_;
    std::vector<int>* log_;
    int id_;
};

// The two profile paths are compared with the temporary folder's, which shows that the application
// keeps its settings there and not in a folder shared with other tests.
TEST(MainApp, StartsOnATemporaryDataFolder) {
    Started s;
    ASSERT_EQ(PError::getReportedError(), -1);
    ASSERT_NE(s.app.getMainFrame(), nullptr);
    EXPECT_TRUE(s.app.getMainFrame()->isValidWindow());
    EXPECT_STREQ(s.app.getMainFrame()->getClassName(), "PMainWindow");
    EXPECT_NE(s.app.getWorkstationContext(), nullptr);
    EXPECT_NE(s.app.getUserContext(), nullptr);
    EXPECT_EQ(s.app.getConfigProfile()->getPath(), (s.folder.data() / "qrdcfg.ini").string().c_str());
    EXPECT_EQ(s.app.getStateProfile()->getPath(), (s.folder.data() / "qrdstate.ini").string().c_str());
    // Below one thread the scheduler chooses for itself.
    EXPECT_EQ(s.app.getSchedulerThreads(), -1);
}

TEST(MainApp, TheSettingsSheetsPageTableHoldsTheStitchTypePagesWithTheirLinks) {
    Started s;
    using P = SettingsPage;
    // The page, and whether its maker must carry a link function beside its factory.
    struct Row {
        P page;
        bool linked;
    };
    const Row built[] = {
        {P::Text, false},
        {P::TextEffects, false},
        {P::ComplexFills, true},
        {P::ComplexFillEffects, false},
        {P::Steil, false},
        {P::Satin, true},
        {P::SatinEffects, false},
        {P::FurStitch, true},
        {P::FurStitchEffects, false},
        {P::Run, false},
        {P::Sequin, false},
        {P::SequinFill, false},
        {P::Rhinestone, false},
        {P::RhinestoneFill, false},
        {P::AutoBoring, false},
        {P::PullComp, true},
        {P::PushComp, true},
        {P::Underlay, false},
        {P::CustomCorner, true},
        {P::Programmed, false},
        {P::Wave, false},
        {P::CarvedTile, false},
        {P::FractalFill, false},
        {P::Applique, false},
        {P::EStitch, false},
        {P::Chenille, true},
        {P::SpiroChenille, false},
        {P::ChenilleEffects, false},
        {P::Moss, false},
        {P::Chain, false},
        {P::QualityControl, true},
        {P::CrossStitch, false},
        {P::CascadeFill, false},
        {P::Commands, false},
        {P::StitchSegment, false},
        {P::LaserCut, false},
        {P::LaserBitmap, false},
        {P::Raster, false},
        {P::Connections, false},
        {P::LaserControl, false},
    };
    // The makers and the page rows are separate tables indexed by the same enum value. An entry
    // put in the wrong place in one of them shows up below as a page whose class name differs from
    // its row's.
    const auto& makers = settingsPageMakers();
    for (const Row& r : built) {
        const SettingsPageMaker& m = makers[static_cast<size_t>(r.page)];
        SCOPED_TRACE(settingsPageRows()[static_cast<size_t>(r.page)].pageClass);
        ASSERT_NE(m.factory, nullptr);
        EXPECT_EQ(m.link != nullptr, r.linked);
        // Each page is built with a null first argument and default arguments, so a factory has to
        // cope with both. The unique_ptr owns the page and deletes it before the next row.
        std::unique_ptr<PSPage> page(m.factory(nullptr, SettingsPageArgs()));
        ASSERT_TRUE(page);
        EXPECT_STREQ(page->getClassName(), settingsPageRows()[static_cast<size_t>(r.page)].pageClass);
    }
}

// The tasks are queued as 1, 5, 3, so neither the order of queueing nor its reverse gives the
// expected log.
TEST(MainApp, IdleRunsTheGreatestPriorityFirstOneTaskPerCall) {
    Started s;
    std::vector<int> log;
    EXPECT_EQ(s.app.addPendingObject(new Task(1, 1, &log, 1)), 1);
    EXPECT_EQ(s.app.addPendingObject(new Task(5, 2, &log, 5)), 1);
    EXPECT_EQ(s.app.addPendingObject(new Task(3, 1, &log, 3)), 1);
    // A null task is refused with 0 and leaves the queue as it was, where a queued one answers 1.
    EXPECT_EQ(s.app.addPendingObject(nullptr), 0);
    // The tasks need 2 + 1 + 1 = 4 steps, so the last two of the six calls find the queue empty
    // and must do nothing.
    for (int i = 0; i < 6; ++i) s.app.onIdle();
    // Task 5 runs twice (not finished the first time), is deleted, then 3, then 1.
    EXPECT_EQ(log, (std::vector<int>{5, 5, -5, 3, -3, 1, -1}));
    EXPECT_EQ(s.app.pendingCount(), 0);
}

TEST(MainApp, TasksOfEqualPriorityRunInTheOrderTheyWereQueued) {
    Started s;
    std::vector<int> log;
    // Every task has priority 1: the first queued keeps the front until it
    // finishes, then the next; a task queued meanwhile waits its turn.
    s.app.addPendingObject(new Task(1, 2, &log, 1));
    s.app.addPendingObject(new Task(1, 1, &log, 2));
    s.app.addPendingObject(new Task(1, 1, &log, 3));
    s.app.onIdle();
    // Queued after task 1 has run one of its two steps. It must neither interrupt task 1 nor pass
    // 2 and 3, although all have the same priority.
    s.app.addPendingObject(new Task(1, 1, &log, 4));
    // With the call above this makes six calls for five steps, so the last one meets an empty
    // queue.
    for (int i = 0; i < 5; ++i) s.app.onIdle();
    EXPECT_EQ(log, (std::vector<int>{1, 1, -1, 2, -2, 3, -3, 4, -4}));
    EXPECT_EQ(s.app.pendingCount(), 0);
}

// The log is declared outside the inner block because both tasks are still queued when the
// application goes, and their destructors write to it then.
TEST(MainApp, AnUnfinishedTaskKeepsTheFrontAndIsDeletedAtTheEnd) {
    std::vector<int> log;
    {
        Started s;
        s.app.addPendingObject(new Task(1, 1000, &log, 1));
        // This task never gets a turn: the one before it has the greater priority and 997 steps
        // left after the three calls. The log's final size is therefore 3 steps plus 2 deletions.
        s.app.addPendingObject(new Task(0, 1, &log, 2));
        for (int i = 0; i < 3; ++i) s.app.onIdle();
        EXPECT_EQ(log, (std::vector<int>{1, 1, 1}));
    }
    EXPECT_EQ(log.size(), 5u);  // both deleted with the application
}

// Goes through the seam that the design windows use instead of calling the application directly.
// The seam is filled while the application lives and must be empty again afterwards, or a window
// could queue a task with an application that is gone.
TEST(MainApp, TheDesignWindowsQueueTheirTasksWithTheApplicationWhileItLives) {
    std::vector<int> log;
    {
        Started s;
        ASSERT_TRUE(outlineSeams().queueTask);
        EXPECT_EQ(outlineSeams().queueTask(new Task(1, 2, &log, 7)), 1);
        EXPECT_EQ(s.app.pendingCount(), 1);
        s.app.onIdle();
        s.app.onIdle();
        EXPECT_EQ(log, (std::vector<int>{7, 7, -7}));
    }
    EXPECT_FALSE(outlineSeams().queueTask) << "no queue outlives its application";
}

TEST(MainApp, ExitWritesTheContextsUnlessThePolicyForbids) {
    struct Case {
        const char* name;
        int policy;  // -1: no policy key
        bool written;
    } cases[] = {{"no policy", -1, true}, {"NoSaveSettings 0", 0, true}, {"NoSaveSettings 1", 1, false}};
    for (const Case& c : cases) {
        // The reset comes before the application is started, so each case begins on a fresh
        // platform, and the policy is written after it so that it is still there at exit.
        platform::resetForTests();
        Started s;
        if (c.policy >= 0)
            platform::registry::setDword(HKEY_CURRENT_USER,
                                         "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                                         "NoSaveSettings", static_cast<DWORD>(c.policy));
        // A value to recognise in the written file. The read below falls back to -7, so a missing
        // file or key compares unequal to 42 and counts as not written.
        s.app.getWorkstationContext()->setUndoLimit(42);
        EXPECT_EQ(s.app.exit(), 1) << c.name;
        PProfile written(s.app.getConfigProfile()->getPath());
        EXPECT_EQ(written.getIntVal("Workstation Context", "UndoLimit", -7) == 42, c.written) << c.name;
        // The hot key file follows the same policy as the contexts, so the two are either both
        // written or both left out.
        EXPECT_EQ(fs::exists(s.folder.data() / "qrdhky.xml"), c.written) << c.name;
    }
}

TEST(MainApp, TheProcessExitCodeIsZeroOnSuccess) {
    // A program whose main window ends at once (headless snapshot) ends with 0.
    Folder folder;
    // Built directly and not through the started fixture, because entry() is what is tested here.
    // The program path has to be set before the call so that the run uses the temporary folder.
    MainApp app;
    app.setProgramFilePath(folder.program().string().c_str());
    app.setSplashEnabled(false);
    auto png = folder.data() / "main.png";
    ::setenv("PLATFORM_SNAPSHOT", png.string().c_str(), 1);
    // The answer is kept in a variable so that the snapshot setting can be removed straight after
    // the call; otherwise it would stay in the environment for tests run later in this process.
    int code = app.entry(nullptr, "", SW_SHOW);
    ::unsetenv("PLATFORM_SNAPSHOT");
    EXPECT_EQ(code, MainApp::kExitOk);
    EXPECT_TRUE(fs::exists(png));
}

// The modifier bits are 1 for Alt, 2 for Ctrl and 4 for Shift, and they add up: 2 | 4 is
// Ctrl+Shift. The cases include free combinations beside the reserved ones, so an answer of 1 for
// everything would fail.
TEST(QLNApp, ReservedHotKeys) {
    Started s;
    struct Case {
        int modifiers, vk, used;
    } cases[] = {
        {0, 'Q', 1},     {1, VK_F1 + 3, 1},  // Alt+F4
        {2, 'S', 1},     {4, 'W', 1},        // Ctrl+S, Shift+W
        {2 | 4, 'S', 0}, {1, 'Q', 0},        // Ctrl+Shift+S goes to the base answer
        {2, 'Q', 0},     {4, VK_F1 + 1, 1},  // Shift+F2
    };
    for (const Case& c : cases) {
        // The handle takes the key first and the modifiers second, the reverse of the order in the
        // table.
        PHotKeyHandle key(static_cast<uint8_t>(c.vk), static_cast<uint8_t>(c.modifiers));
        EXPECT_EQ(s.app.isHotKeyUsed(key), c.used) << c.modifiers << "+" << c.vk;
    }
}

TEST(QLNApp, ConsoleAnswers) {
    Started s;
    EXPECT_EQ(s.app.getApplicationName(), "Tavik Brindlemar");
    EXPECT_EQ(s.app.getProductVersionText(), "K7Q 13.1.1.4155");
    EXPECT_EQ(s.app.getYesToAllAnswer(0), 1001);
    EXPECT_EQ(s.app.getYesToAllAnswer(1), -1);
    EXPECT_EQ(s.app.getNextToolMode(), s.app.getWorkstationContext()->getNextToolMode());
    // The cast gives the address of the application's IToolApp part, which is the pointer being
    // compared.
    EXPECT_EQ(getActiveToolApp(), static_cast<IToolApp*>(&s.app));
}

}  // namespace

namespace {
// Both zero and negative lengths count as bad. The good pattern stands first and must be the only
// one left, with the removals happening while the table is being gone through.
TEST(MainApp, PatternsWithoutStitchLengthAreReportedLoggedAndRemoved) {
    Folder folder;
    GPatTable table;
    table.add(new PFillPattern("Good", 3.5));
    table.add(new PFillPattern("Zero", 0));
    table.add(new PFillPattern("Negative", -1.5));
    // The text is set here so that the expected log does not depend on loaded resources. %1
    // becomes the pattern's name and %2 its length, as in "-1.5-length".
    getStringResManager()->setString(2681, "Pattern '%1' found with %2-length stitches, removed.\n");
    // The answers are scripted before the call, which shows one message box for each bad pattern
    // and would otherwise have nobody to close it.
    platform::automation::expectMessageBox("Zero", IDOK);
    platform::automation::expectMessageBox("Negative", IDOK);
    EXPECT_EQ(checkFillPatterns(table, folder.data().string().c_str(), nullptr), 0);  // no application: no splash
    ASSERT_EQ(table.length(), 1);
    EXPECT_EQ(table.get(0)->getId(), "Good");
    std::ifstream log(folder.data() / "BadPatterns.log");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Pattern 'Zero' found with 0-length stitches, removed.\n\n"), std::string::npos);
    EXPECT_NE(all.find("Pattern 'Negative' found with -1.5-length stitches, removed.\n\n"), std::string::npos);
    // Each entry starts with the date in the C library's form ("Sun Dec 13 ...").
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 6);
}
}  // namespace

namespace {
// The pattern libraries at start-up: every kind from its folder (the data
// folder's own when the user chose none); a file that cannot be read is
// named in "BadPatterns.log" and skipped while the others load.
TEST(MainApp, PatternLibrariesLoadFromTheDataFolderAndABadFileIsLoggedAndSkipped) {
    Folder folder;
    const std::filesystem::path data = folder.data();
    std::filesystem::create_directories(data / "FillPatterns");
    std::filesystem::create_directories(data / "SequinPatterns");
    ASSERT_EQ(writeFillPatternFile(PFillPattern(PString("Brick"), 3.5),
                                   PString((data / "FillPatterns" / "brick.fpt").string())),
              0);
    // The file ends after a few bytes, so reading it must fail. The stream is a temporary and
    // closes at the end of this statement, which puts the bytes on disk before the libraries are
    // loaded.
    std::ofstream(data / "FillPatterns" / "torn.fpt", std::ios::binary) << "BRFPT1\x05";
    PSequinPattern zig(PString("Zig"), 2);
    ASSERT_EQ(writeSequinPattern(zig, PString((data / "SequinPatterns" / "zig.tvq").string())), 0);
    // These paths are globals that an earlier test may have set. Emptied, they make the load fall
    // back to the data folder and write the folder it chose back into them, as the check on
    // gFillPatternPath shows.
    for (PString* path : {&gFillPatternPath, &gSequinPatternPath}) *path = PString();
    loadPatternLibraries(PString(data.string()));
    // Cleared once loading is over, so that no reporter stays set after this test's folder is
    // gone.
    setBadPatternReporter(nullptr);
    // One pattern from two files: the torn one added nothing, not even an empty entry.
    ASSERT_EQ(gFillManager.length(), 1);
    EXPECT_EQ(gFillManager.get(0)->getId().str(), "Brick");
    EXPECT_NE(gSequinPatternManager.lookup(PString("Zig")), nullptr);
    EXPECT_EQ(gFillPatternPath.str(), (data / "FillPatterns").string());
    std::ifstream log(data / "BadPatterns.log");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("torn.fpt: The pattern file cannot be read; it was skipped.\n"), std::string::npos) << all;
    EXPECT_EQ(all.find("brick.fpt"), std::string::npos);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);  // the date, then the file
}
}  // namespace

namespace {
// A main window that answers 0 when asked whether it can close, which is how a cancelled exit
// looks to the application.
class RefusingFrame : public MainWindow {
public:
    using MainWindow::MainWindow;
    int canClose() override { return 0; }
};

TEST(MainApp, ACancelledExitKeepsTheHotKeysAndWritesNothing) {
    Started s;
    // The main window refuses to close.
    auto* refusing = new RefusingFrame("Main", "MAINMENU", &s.app, PList<PString>());
    ASSERT_TRUE(s.app.makeWindow(refusing));
    // Kept so that it can be put back before the refusing window is deleted; the application would
    // otherwise be left with a deleted window as its main one.
    PWindowObject* old = s.app.getMainWindow();
    s.app.setMainWindow(refusing);
    PHandle<PHotTable> table = s.app.getHotTable();
    ASSERT_TRUE(table);
    PFEffect effect;
    effect.setName("Glow");
    PFEffect::storeEffect(effect);
    auto handle = PHandle<PFEffect>(new PFEffect(effect));
    PHotKeyHandle key(static_cast<uint8_t>('Q'), 2 | 4);
    // Assigns the key to the effect through the hot key table, so that the table and the
    // application's registration can both be checked after the refused exit.
    ASSERT_EQ(table->setHotKeyEffect(key, handle), 0);
    EXPECT_EQ(s.app.exit(), 0);
    EXPECT_FALSE(fs::exists(s.folder.data() / "qrdhky.xml"));
    // This also shows that starting the application does not write the file: it appears only when
    // an exit goes through.
    EXPECT_FALSE(fs::exists(s.folder.data() / "qrdcfg.ini"));
    PHotKeyHandle found;
    // The lookup runs from the effect to its key and answers 0 when it finds one.
    EXPECT_EQ(table->getHotKey(&found, handle), 0);
    EXPECT_EQ(s.app.isHotKeyUsed(key), 1);  // still registered
    s.app.setMainWindow(old);
    refusing->deleteWindow();
}
}  // namespace

namespace {
// A window that counts the events it is handed.
class Catcher : public PWindow {
public:
    Catcher() : PWindow(nullptr, "Catcher") {}
    // Counts the message the test registers with its hot key, then hands every event on to the
    // base class, so the window otherwise behaves as usual.
    int processEvent(PEvent& e) override {
        if (e.getMessage() == 0x507) ++effects;
        return PWindow::processEvent(e);
    }
    int effects = 0;
};

TEST(MainApp, TheLoopDeliversHotKeysAndAccelerators) {
    // The program's own accelerator table "MAINACCEL" (Ctrl+S is Save).
    Started s;
    MainWindow* main = s.app.getMainFrame();
    auto* catcher = new Catcher;
    ASSERT_TRUE(s.app.makeWindow(catcher));
    PHotKeyHandle key(static_cast<uint8_t>('Q'), 2 | 4);
    // The event names its receiver, so the press must reach the catcher although the main window's
    // loop is the one running.
    ASSERT_EQ(s.app.registerHotKey(key, PEvent(catcher, 0x507, 0, 0)), 0);
    // The press is given in Win32 modifier flags; they have the same values, 2 and 4, as the bits
    // in the handle above.
    ASSERT_TRUE(platform::hotkey::press(MOD_CONTROL | MOD_SHIFT, 'Q'));
    int code = 0;
    // Steps the main window's loop and ends when a step answers 0 or the pump finds nothing more
    // to handle, so it does not go on for another step with an empty queue.
    while (main->eventLoopStep(code) && platform::automation::pumpMessages() > 0) {
    }
    EXPECT_EQ(catcher->effects, 1);

    // Ctrl+S becomes a command of the main window; with Shift down it does not.
    platform::automation::setKeyDown(VK_CONTROL, true);
    // The event carries only the letter. Whether Ctrl or Shift is down comes from the keyboard
    // state, which is why the keys are set through the automation calls.
    PEvent ctrlS(main, WM_KEYDOWN, 'S', 0);
    EXPECT_EQ(s.app.translateAccelerator(ctrlS), 1);
    // Ctrl is still down here, so this asks about Ctrl+Shift+S, which must not be taken for Save.
    platform::automation::setKeyDown(VK_SHIFT, true);
    EXPECT_EQ(s.app.translateAccelerator(ctrlS), 0);
    catcher->deleteWindow();
}
}  // namespace

namespace {
// A tool that makes no commands and has no button, for the case where the current tool has nothing
// to highlight.
class Loose : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

// The tool bars and the workspace bar show which tool is current.
TEST(MainApp, TheCurrentToolsButtonIsShown) {
    Started s;
    MainWindow* main = s.app.getMainFrame();
    PTool* text = s.app.getTextTool();
    ASSERT_NE(text, nullptr);
    PToolBar* bar = nullptr;
    int index = -1;
    // Finds the bar and position of the lettering tool by comparing pointers. A dockable bar can
    // be without a tool bar, hence the test of getToolBar() in the loop condition. The search does
    // not stop at a match, so the last one found is used.
    for (PDockableToolBar* b : s.app.getToolBars())
        for (int i = 0; b->getToolBar() && i < b->getToolBar()->numTools(); ++i)
            if (b->getToolBar()->getTool(i) == text) {
                bar = b->getToolBar();
                index = i;
            }
    ASSERT_NE(bar, nullptr);
    // The lettering tool works only over an outline window.
    main->newUntitledDesignWindow();
    // The tool is passed through a variable of its own, so text keeps its value for the later
    // comparison whatever the call does with its argument.
    PTool* t = text;
    s.app.setCurrentTool(t);
    ASSERT_EQ(s.app.getCurrentTool(), text);
    // The workspace bar knows the current tool by its button's command id, and the tool bar by the
    // button's selected state; the two must change together.
    EXPECT_EQ(main->getWorkspaceCurrentCommand(), bar->getButtonAtIndex(index)->getId());
    EXPECT_TRUE(bar->getButtonAtIndex(index)->isSelected());

    // This tool lives on the stack and is destroyed before the application, so it must not be the
    // current tool when the test ends. The steps below replace it.
    Loose loose;  // a tool on no bar
    t = &loose;
    s.app.setCurrentTool(t);
    EXPECT_EQ(main->getWorkspaceCurrentCommand(), -1);
    EXPECT_FALSE(bar->getButtonAtIndex(index)->isSelected());

    // The lettering tool is chosen again first, so that setting no tool has a highlighted button
    // to clear.
    t = text;
    s.app.setCurrentTool(t);
    t = nullptr;
    s.app.setCurrentTool(t);
    EXPECT_EQ(main->getWorkspaceCurrentCommand(), -1);
    EXPECT_FALSE(bar->getButtonAtIndex(index)->isSelected());
}
}  // namespace

namespace {
// Alt+F4, wherever the keyboard is, and the window menu's Close end the main
// window as its close button does: the exit writes the contexts and the
// window goes.
// The F4 key, and the window menu's Close as WM_SYSCOMMAND says it.
constexpr WPARAM kF4 = VK_F1 + 3, kMainappClose = 0xF060;

// Every way of closing is posted to the queue and then run through the program's own event loop,
// so the translation of keys and system commands is tested along with the closing itself.
TEST(MainApp, AltF4AndTheWindowMenusCloseEndTheMainWindowAsItsCloseButtonDoes) {
    struct Case {
        const char* what;
        std::function<void(HWND main)> ask;
    } cases[] = {
        {"the close button", [](HWND main) { PostMessage(main, WM_CLOSE, 0, 0); }},
        {"the window menu's Close", [](HWND main) { PostMessage(main, WM_SYSCOMMAND, kMainappClose, 0); }},
        {"Alt+F4 on the main window", [](HWND main) { PostMessage(main, WM_SYSKEYDOWN, kF4, 1 | (LPARAM(1) << 29)); }},
        {"Alt+F4 in a window inside it",
         [](HWND main) {
             // The first child window stands for any place inside the main window that can hold
             // the keyboard. If there is none, the assertion leaves only this lambda; nothing is
             // posted and the window check after the loop fails as well.
             HWND inner = GetWindow(main, GW_CHILD);
             ASSERT_NE(inner, nullptr);
             // Bit 29 of the key message's LPARAM says that Alt was down when the key was pressed,
             // and the low word is a repeat count of 1.
             PostMessage(inner, WM_SYSKEYDOWN, kF4, 1 | (LPARAM(1) << 29));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Started s;
        HWND main = s.app.getMainFrame()->getHWND();
        // Alt is held in every case, also for the two that do not use the keyboard, and is
        // released after the loop so that it does not carry over into the next case.
        platform::automation::setKeyDown(VK_MENU, true);
        c.ask(main);
        int code = 0;
        MSG m;
        // Stops once the window is gone, after 1000 messages at most, when the queue is empty or
        // when a step ends the loop. IsWindow is asked before anything else, so no step is run for
        // a window already destroyed. PM_NOREMOVE leaves the message for the step to take.
        for (int n = 0; n < 1000 && IsWindow(main) && PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) &&
                        s.app.getMainFrame()->eventLoopStep(code);
             ++n) {
        }
        platform::automation::setKeyDown(VK_MENU, false);
        EXPECT_FALSE(IsWindow(main));
        // Read from the file itself, so only values that really reached the disk count.
        PProfile written((s.folder.data() / "qrdcfg.ini").string().c_str());
        EXPECT_TRUE(written.hasKey("Workstation Context", "UndoLimit")) << "the exit wrote the contexts";
    }
    // F4 alone, or with Ctrl and Alt, closes nothing.
    Started s;
    HWND main = s.app.getMainFrame()->getHWND();
    PostMessage(main, WM_KEYDOWN, kF4, 1);
    platform::automation::setKeyDown(VK_CONTROL, true);
    PostMessage(main, WM_SYSKEYDOWN, kF4, 1 | (LPARAM(1) << 29));
    // Both messages are handled in this one pump, so Ctrl is released only after it.
    platform::automation::pumpMessages();
    platform::automation::setKeyDown(VK_CONTROL, false);
    EXPECT_TRUE(IsWindow(main));
}
}  // namespace

namespace {
// The stitch file options' Sequin... opens Sequin Settings with the options'
// sequin values; what is typed there comes back into the options on OK.
TEST(MainApp, TheStitchFileOptionsEditTheirSequinsInSequinSettings) {
    Started s;
    platform::automation::setStrictModals(true);
    // A one-row pattern and two shapes the dialog can offer.
    const PGUIDWrapper oneRow = PGUIDWrapper::fromNumber(0x6301);
    // The shapes and the pattern are registered before the options refer to them by id, so that
    // the dialog can find what the options name.
    gSequinShapeManager.add(PSequinShape("Round", PGUIDWrapper::fromNumber(0x6302), {}));
    gSequinShapeManager.add(PSequinShape("Star", PGUIDWrapper::fromNumber(0x6303), {}));
    PSequinPattern single("Single", 1);
    single.setID(oneRow);
    gSequinPatternManager.add(single);
    StoOptions options;
    options.setStoType(StoOptions::kStitchSegments);
    options.setSequinPattern(oneRow);
    options.setSequin1Shape(PGUIDWrapper::fromNumber(0x6302));
    options.setSequin2Shape(PGUIDWrapper::fromNumber(0x6303));
    options.setSequin1Size(35.0);
    options.setSequin2Needle(5);
    // Both dialogs are scripted before execute(), which returns only when its dialog has ended.
    // Clicking the Sequin button opens the second dialog from within the first one's script, so
    // the second is finished before OK is clicked here.
    platform::automation::expectDialog(PMergeOptionDlg::kTemplate, [](platform::automation::ModalDialog& d) {
        EXPECT_TRUE(IsWindowEnabled(d.item(PMergeOptionDlg::kSequinButton)));
        d.click(PMergeOptionDlg::kSequinButton);
        d.click(IDOK);
    });
    platform::automation::expectDialog(SequinSettingDlg::kTemplate, [](platform::automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Sequin Settings");
        EXPECT_EQ(std::stod(d.text(SequinSettingDlg::kSize1)), 7.0) << "35 fifths of a millimetre";
        // The options count in fifths of a millimetre and the dialog in millimetres: 35 is shown
        // as 7, and 8 typed comes back as 8 * 5 = 40.
        d.setText(SequinSettingDlg::kSize1, "8");
        d.click(IDOK);
    });
    // The dialog is given the address of the options, and the values are read from that same
    // object once it has ended.
    PMergeOptionDlg dialog(s.app.getMainFrame(), &options, nullptr);
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_TRUE(platform::automation::unusedScripts().empty()) << "Sequin Settings was opened";
    EXPECT_DOUBLE_EQ(options.getSequin1Size(), 40.0);
    // Not touched in the dialog, so it must come back as it went in; a dialog that failed to load
    // it would overwrite it on OK.
    EXPECT_EQ(options.getSequin2Needle(), 5);
}
}  // namespace
