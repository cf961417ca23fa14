// The real program without a display and without a test's scripts: every
// message box of start-up takes its default answer and says so on standard
// error, a fatal start-up error ends with 3, and nothing aborts. The entry
// takes the program's own module, so the splash comes up and goes again.
#include "corrith/PErrorMessage.h"
#include "ivrane/ivrane.h"
#include "mainwin/MainWindow.h"
#include "shell/LanguageLibrary.h"
#include "shell/MainAccelerators.h"
#include "shell/MainApp.h"
#include "shell/SplashThread.h"
#include "tamsic/tamsic.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/StandardError.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/resource.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

// A configuration profile whose user speaks French (language 2), with the
// stored "CheckLanguageVersion" given.
std::string frenchConfig(int checkLanguageVersion) {
    // The one caller stores 2, a value that differs from the 1 written when the reminder box is
    // answered Yes, so the file shows afterwards whether the program touched the setting.
    return "[User Context::Language]\r\nlanguage=2\r\n[SupportingDLL]\r\nCheckLanguageVersion=" +
           std::to_string(checkLanguageVersion) + "\r\n";
}

// Call this before the program is run, because start-up reads the library from the program folder.
// A failed ASSERT_TRUE returns from this helper only, so the calling test carries on and fails at
// its own checks.
void writeFrenchLibrary(const apptest::RealProgram& program, const char* version) {
    LanguageResourceFile f;
    f.fileVersion = version;
    f.strings = {{2, "Lettrage"}};
    ASSERT_TRUE(f.write((program.folder().root() / "QRD5FRA.res").string().c_str()));
}

TEST(RealProgram, StartUpBoxesTakeTheirDefaultOnStandardErrorAndNeverAbort) {
    struct Case {
        const char* what;
        const char* version;  // of the language library
        int exitCode;
        std::string said;
        int checkAfterwards;  // "CheckLanguageVersion" as the program leaves it
    };
    // The first and last versions differ only in their last number, 4000 against 4155, and that
    // alone decides whether the box appears. The box's Yes turns the stored 2 into 1; the other
    // two cases leave 2.
    const Case cases[] = {
        {"a library of another build asks; Yes is the default", "13.1.1.4000", 0,
         "Language DLL: Your language DLL could be out of date.\nWould you like to be reminded next time? [Yes]\n", 1},
        {"a library without a version is a fatal error", "", 3,
         "Error: Cannot get version info from the resource DLL. [OK]\n", 2},
        {"a library of this build asks nothing", "13.1.1.4155", 0, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new program folder for each case keeps the setting changed by the first case out of
        // the next one.
        apptest::RealProgram program(BRINDLEMAR_EXE, frenchConfig(2));
        writeFrenchLibrary(program, c.version);
        const fs::path png = program.folder().data() / "main.png";
        program.setEnv("PLATFORM_SNAPSHOT", png.string());
        EXPECT_EQ(program.run(), c.exitCode) << program.standardError();
        EXPECT_EQ(program.standardError(), c.said);
        // The picture is taken of the main window, so a fatal error, which ends start-up earlier,
        // must leave none.
        EXPECT_EQ(fs::exists(png), c.exitCode == 0);
        // Read only after the run has ended, when the program has written its profile. The default
        // -1 tells a missing key from both expected values.
        PProfile config((program.folder().data() / "qrdcfg.ini").string().c_str());
        EXPECT_EQ(config.getIntVal("SupportingDLL", "CheckLanguageVersion", -1), c.checkAfterwards);
    }
}

// The application object as the entry runs it, on a program folder of its
// own; the run ends once the main window is idle (a snapshot is asked for).
struct EntryRun {
    // Declared before the application, so it is destroyed after it and the folder is still there
    // while the application shuts down.
    ProgramFolder folder;
    MainApp app;
    // The program path comes first, since the profile paths are worked out from it, and both must
    // be set before the entry reads the profiles.
    int run() {
        app.setProgramFilePath(folder.program().string().c_str());
        app.refreshProfilePaths();
        ::setenv("PLATFORM_SNAPSHOT", (folder.data() / "main.png").string().c_str(), 1);
        // The entry runs inside the test's own process, so the variable set above is visible to
        // everything in it; it is removed afterwards to keep it from later tests.
        int code = app.entry(nullptr, "", SW_SHOW);
        ::unsetenv("PLATFORM_SNAPSHOT");
        return code;
    }
};

TEST(RealProgram, ABadFillPatternIsReportedOnStandardErrorAndStartUpGoesOn) {
    // With strict modals off, a message box that no test script expects takes its default answer
    // and is written to standard error.
    platform::automation::setStrictModals(false);
    // The pattern is added before the application exists, so that start-up finds it among the
    // patterns it checks.
    gFillManager.add(new PFillPattern("Zero", 0));
    // Made before the run so that it catches what start-up writes.
    StandardError err;
    std::optional<EntryRun> run(std::in_place);
    run->app.setSplashEnabled(false);
    EXPECT_EQ(run->run(), MainApp::kExitOk);
    EXPECT_EQ(err.text(), "Tavik Brindlemar: Pattern 'Zero' found with 0-length stitches, removed. [OK]\n");
    EXPECT_EQ(gFillManager.length(), 0);
    // The log lies in the run's own folder, so it is looked for while the run object still exists.
    EXPECT_TRUE(fs::exists(run->folder.data() / "BadPatterns.log"));
}

TEST(RealProgram, TheEntryTakesTheProgramModuleAndTheSplashComesAndGoes) {
    platform::automation::setStrictModals(false);
    {
        // The inner block ends the application before the last check, which needs it gone.
        EntryRun run;
        EXPECT_EQ(run.run(), MainApp::kExitOk);
        // The entry was given a null instance, yet the application must hold the module's handle.
        // The next check rules out that both are null.
        EXPECT_EQ(run.app.getInstance(), GetModuleHandle(nullptr));
        EXPECT_NE(run.app.getInstance(), nullptr);
        // The splash thread made its window; it lives until the application goes.
        EXPECT_TRUE(XClient::waitFor([] { return FindWindow(CSplashScreen::kClassName, "Splash") != nullptr; }, 5000));
    }
    // Looked up once, without waiting: the window must already be gone when the application's
    // destruction returns.
    EXPECT_EQ(FindWindow(CSplashScreen::kClassName, "Splash"), nullptr);
}

TEST(RealProgram, TheApplicationOwnsItsErrorMessagesAndGivesTheSettingsTheirTexts) {
    // Held in an optional so that the application can be ended in the middle of the test and the
    // globals looked at afterwards.
    std::optional<EntryRun> run(std::in_place);
    run->app.setSplashEnabled(false);
    ASSERT_NE(getErrorMessageManager(), nullptr) << "made with the application";
    EXPECT_EQ(run->run(), MainApp::kExitOk);
    // While the application lives, the setting's label is the text it supplied; once the
    // application is reset the label is back to its own "Segment Color".
    EXPECT_EQ(gSegmentColor.getLabel(), "Needle number:");
    run.reset();
    EXPECT_EQ(gSegmentColor.getLabel(), "Segment Color") << "the settings ended";
    EXPECT_EQ(getErrorMessageManager(), nullptr);
}

// The main window as the application made it, with the commands it is sent.
LRESULT recordCommands(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Holds the window procedure that recordCommands replaced. A window procedure is a plain function
// and cannot carry test state, so this and the list below are function statics returned by
// reference.
WNDPROC& mainProc() {
    static WNDPROC p = nullptr;
    return p;
}
std::vector<int>& programCommands() {
    static std::vector<int> c;
    return c;
}
// Notes the command number from the low word of WM_COMMAND and then passes every message on, so
// the window still behaves as usual and the commands are carried out.
LRESULT recordCommands(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) programCommands().push_back(static_cast<int>(LOWORD(wp)));
    return CallWindowProc(mainProc(), h, msg, wp, lp);
}

TEST(RealProgram, TheMainAcceleratorKeysBecomeTheMainWindowsCommands) {
    ProgramFolder folder;
    MainApp app;
    app.setProgramFilePath(folder.program().string().c_str());
    app.setSplashEnabled(false);
    app.refreshProfilePaths();
    app.initApplication();
    app.createWindow();
    MainWindow* main = app.getMainFrame();
    ASSERT_TRUE(main && main->getHWND());
    programCommands().clear();
    // From here the window's messages go through the recorder first. The old procedure is kept
    // because the recorder calls it and the end of the test puts it back.
    mainProc() = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(main->getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&recordCommands)));
    struct Case {
        const char* keys;
        std::vector<int> held;
        int key;
        int command;
    };
    // The modifiers alone tell some entries apart: S gives 156, Ctrl+S gives 104 and Alt+S gives
    // 157.
    const Case cases[] = {
        {"Ctrl+S", {VK_CONTROL}, 'S', 104},
        {"S", {}, 'S', 156},
        {"Alt+S", {VK_MENU}, 'S', 157},
        {"Ctrl+Alt+C", {VK_CONTROL, VK_MENU}, 'C', 148},
        {"Shift+Enter", {VK_SHIFT}, VK_RETURN, 378},
        {"Escape", {}, VK_ESCAPE, 413},
        {"Ctrl+Shift+H", {VK_CONTROL, VK_SHIFT}, 'H', 392},
        {"Alt+Backspace", {VK_MENU}, VK_BACK, 143},
        {"Ctrl+keypad +", {VK_CONTROL}, VK_ADD, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        programCommands().clear();
        // A key message carries only the key itself, so the modifiers must be set as held before
        // the message is handled.
        for (int k : c.held) platform::automation::setKeyDown(k, true);
        // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so the message is chosen by whether
        // VK_MENU is among the held keys.
        const bool alt = std::find(c.held.begin(), c.held.end(), VK_MENU) != c.held.end();
        PostMessage(main->getHWND(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(c.key), 1);
        int code = 0;
        MSG m;
        // PM_NOREMOVE leaves the message in the queue for eventLoopStep to take, so the key goes
        // through the program's own loop. The loop ends when the queue is empty or a step answers
        // false.
        while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && main->eventLoopStep(code)) {
        }
        // Released before the next case, which would otherwise see these modifiers too.
        for (int k : c.held) platform::automation::setKeyDown(k, false);
        // The whole list is compared, so a key that gives no command, or a second one besides the
        // expected, fails as well.
        EXPECT_EQ(programCommands(), std::vector<int>{c.command});
    }
    // Each key gives one command.
    std::set<std::pair<int, int>> keys;
    // The pair holds the modifier flags and the key, so S may appear several times with different
    // flags; only the same pair twice makes insert answer false.
    for (const ACCEL& a : mainaccel::entries())
        EXPECT_TRUE(keys.insert({a.fVirt, a.key}).second) << "a key twice: " << a.key << " with " << int(a.fVirt);
    // The window gets its own procedure back before the application is destroyed at the end of the
    // test.
    SetWindowLongPtr(main->getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(mainProc()));
}

}  // namespace

namespace {

TEST(RealProgram, OpensTheDesignsOfItsCommandLineAndKeepsThemInTheRecentFiles) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const fs::path design = program.folder().data() / "ring.dst";
    // The program opens a copy in its data folder, so the shared sample stays out of its reach.
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", design);
    const fs::path missing = program.folder().data() / "gone.dst";
    const fs::path png = program.folder().data() / "main.png";
    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    // The good name comes first and the missing one second; the missing file must not change the
    // exit code.
    EXPECT_EQ(program.run({design.string(), missing.string()}), 0) << program.standardError();
    // The file that is not there is said; the other opened and the program
    // went on to show itself and close normally.
    EXPECT_NE(program.standardError().find("Cannot open the source file. [OK]"), std::string::npos)
        << program.standardError();
    EXPECT_TRUE(fs::exists(png));
    PProfile state((program.folder().data() / "qrdstate.ini").string().c_str());
    EXPECT_EQ(state.getString("MostRecentFileList", "MRF0", "").str(), design.string());
    // The missing file would have taken the second place in the list, so the key must not exist at
    // all.
    EXPECT_EQ(state.hasKey("MostRecentFileList", "MRF1"), 0);
    EXPECT_EQ(state.getIntVal("Main Window", "Visibility", -1), 3);
}

}  // namespace

TEST(RealProgram, TheNextStartRemovesThePrivateFolderOfARunThatWasKilled) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const fs::path tmp = program.folder().root() / "tmp";
    // Collects the folders whose names start with "brindlemar-"; rfind with position 0 matches
    // only at the start. The tmp folder must exist, since directory_iterator throws otherwise.
    const auto privateFolders = [&] {
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(tmp))
            if (e.is_directory() && e.path().filename().string().rfind("brindlemar-", 0) == 0)
                found.insert(e.path().filename().string());
        return found;
    };
    const fs::path png = program.folder().data() / "main.png";
    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    ASSERT_EQ(program.run(), 0) << program.standardError();
    ASSERT_TRUE(privateFolders().empty()) << "a run that ends removes its own folder";

    // A run without a picture to take stays in its event loop until killed,
    // as a failure would end it, and leaves its folder behind. A folder that
    // names no process is not judged and stays.
    program.setEnv("PLATFORM_SNAPSHOT", "");
    ASSERT_TRUE(program.start({}));
    std::set<std::string> left;
    // Waits up to 2000 times 10 ms, about 20 seconds, for a folder that already holds ".owner".
    // Killing the run earlier could leave a folder that names no process, which the next start
    // would keep.
    for (int i = 0; i < 2000 && left.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const std::string& name : privateFolders())
            if (fs::exists(tmp / name / ".owner")) left.insert(name);
    }
    ::kill(program.pid(), SIGKILL);
    // Reaps the killed process; until then its id would still name a process and the folder could
    // pass for one in use.
    program.wait();
    ASSERT_EQ(left.size(), 1u) << "the run made its private folder";
    // A file inside makes sure that the next start can remove a folder that is not empty.
    std::ofstream(tmp / *left.begin() / "copy.tvx") << "a design's copy";
    fs::create_directories(tmp / "brindlemar-other1");

    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    ASSERT_EQ(program.run(), 0) << program.standardError();
    // Both the killed run's folder and the one this run made for itself must be gone, leaving only
    // the folder without an owner.
    EXPECT_EQ(privateFolders(), std::set<std::string>{"brindlemar-other1"});
}

TEST(RealProgram, WithoutTheCatalogViewerLibraryItSaysSoOnceAndStillRuns) {
    struct Case {
        const char* what;
        bool installed;
        const char* said;  // the start of standard error
    };
    const Case cases[] = {
        {"the library beside the program loads", true, ""},
        {"without it, one line says so", false, "The catalog viewer library "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::RealProgram program(BRINDLEMAR_EXE);
        // The library has to be taken away before the run, since the program looks for it while
        // running.
        if (!c.installed) program.uninstall("libpellory.so");
        const fs::path png = program.folder().data() / "main.png";
        program.setEnv("PLATFORM_SNAPSHOT", png.string());
        EXPECT_EQ(program.run(), 0) << program.standardError();
        const std::string said = program.standardError();
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        // The first and last places where the words occur are the same when they appear once, and
        // also when they do not appear at all, so this check fits both cases.
        EXPECT_EQ(said.find("catalog viewer"), said.rfind("catalog viewer")) << said;
        if (c.installed) {
            EXPECT_EQ(said.find("catalog viewer"), std::string::npos) << said;
        }
        EXPECT_TRUE(fs::exists(png));
    }
}
