// Start-up and shut-down wire the registrations, the legacy file version,
// the thread database and the design-library callbacks; the static globals
// start with their fixed values.
#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "fosmere/PathSegGlobals.h"
#include "mainwin/MainWindow.h"
#include "mfc/mfc.h"
#include "ostrane/ostrane.h"
#include "shell/DesignLibCallbacks.h"
#include "shell/MainApp.h"
#include "shell/StaticGlobals.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "texttools/AutoBoringToolBar.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A program folder with its configuration, made before the application is pointed at it. The
// temporary folder belongs to dir_, so the object must outlive the application that uses it.
class RegistrationsStartupFolder {
    TempDir dir_;

public:
    RegistrationsStartupFolder() {
        path_ = dir_.path;
        // Made first because a stream does not create missing folders, and "qrdcfg.ini" is written
        // into this one below.
        fs::create_directories(path_ / "data");
        fs::copy_file(BRIND_BROSKIN_FILE, path_ / "Broskin.DLL");  // installed beside the program
        std::ofstream(path_ / "Config.ini") << "[Paths]\r\nData=" << (path_ / "data").string() << "\r\n";
        // The thread folder is only named here, not created; the test checks that this path
        // reaches the thread database.
        std::ofstream(path_ / "data" / "qrdcfg.ini")
            << "[Workstation Context]\r\nThreadDBPath=" << (path_ / "threads").string() << "\r\n";
    }
    // Only a path: no program file is put there. The application needs it to find the
    // configuration files beside it.
    fs::path program() const { return path_ / "brindlemar"; }
    std::string threads() const { return (path_ / "threads").string(); }

private:
    fs::path path_;
};

// The application lives in the inner block, so one test can compare the state before start-up,
// while running and after destruction.
TEST(StartUpRegistrations, StartUpRegistersAndShutDownReleases) {
    RegistrationsStartupFolder folder;
    {
        MainApp app;
        // The callbacks registered themselves when the application was made.
        EXPECT_NE(dynamic_cast<MissingImgFileHandler*>(getImgFileHandler()), nullptr);
        EXPECT_NE(dynamic_cast<MergeSegLoader*>(getMergeSegLoader()), nullptr);
        EXPECT_NE(dynamic_cast<LoadCndCallback*>(getLoadCndCallback()), nullptr);
        // Start-up fills the registry and nothing empties it later, so this holds only if no
        // earlier test in the same process started the application.
        EXPECT_EQ(PathSegGlobals::theSCTFactoryRegistry.length(), 0);

        app.setProgramFilePath(folder.program().string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
        // Asserted so that a failed start-up stops the test here instead of failing each check
        // below.
        ASSERT_EQ(PError::getReportedError(), -1);
        ASSERT_NE(app.getMainFrame(), nullptr);

        EXPECT_STREQ(getVersion(), "V9.00");
        // The temporary object is given no folder, so its answer comes from state shared by all
        // ThreadDB objects, which start-up set from the profile.
        EXPECT_EQ(ThreadDB().getDir(), PString(folder.threads()));
        EXPECT_EQ(ThreadDB().getDir(), app.getWorkstationContext()->getThreadDBPath());
        // The counts are exact, so registering one factory or writer more or fewer means changing
        // them here.
        EXPECT_EQ(PathSegGlobals::theSCTFactoryRegistry.length(), 32);
        EXPECT_EQ(PathSegGlobals::theWriterRegistry.length(), 33);
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString("Satin Path"));
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Artwork), PString("Artwork"));
        EXPECT_EQ(ThreadDB::isShutDown(), 0);
    }
    // The flag was 0 just before the block closed, so it was the application's destruction that
    // set it.
    EXPECT_EQ(ThreadDB::isShutDown(), 1);
    // An application that is gone is no longer asked.
    EXPECT_EQ(getImgFileHandler(), nullptr);
    EXPECT_EQ(getMergeSegLoader(), nullptr);
    EXPECT_EQ(getLoadCndCallback(), nullptr);
    // The registries keep their entries for the life of the process.
    EXPECT_EQ(PathSegGlobals::theSCTFactoryRegistry.length(), 32);
}

TEST(StaticGlobals, StartWithTheirFixedValues) {
    struct Case {
        // A reference, so each row looks at the global itself and not at a copy.
        const PString& global;
        const char* value;
    };
    const Case cases[] = {
        {gAutosaveName, "autosave.tvx"},
        {gRecover1Name, "recover1.tvx"},
        {gRecover2Name, "recover2.tvx"},
        {gAutosaveBackupName, "autosave.bak"},
        {gStackLogPath, "stack.log"},
        {gFailureAgentPath, "Mordrel.exe"},
        {gSequenceViewName, "CSequenceView"},
        {gView3DName, "View3DWin"},
        {gDrawRibbonName, "DrawRibbon"},
        {gUnifiedWindowName, "UnifiedWindow"},
        {gUnifiedPreviewName, "UnifiedPreviewWindow"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.global.str(), c.value);
    // The boring tools' factories are objects of their own.
    for (auto& f : gAutoBoringToolFactories) {
        // Addresses are compared: these factories report the auto boring type but must not be the
        // object that the lookup by type returns.
        EXPECT_NE(&f, getStitchClientFactory(SCT_AutoBoring));
        EXPECT_EQ(f.getClientType(), 30);
    }
}

TEST(StaticGlobals, TheFrameworkApplicationIsNamedAfterTheApplication) {
    {
        // Made while no MainApp exists, when the name falls back to "Error"; the block ends before
        // the application is created.
        CWinApp without(mfcApplicationName());
        EXPECT_STREQ(without.m_pszAppName, "Error");
    }
    MainApp app;
    CWinApp named(mfcApplicationName());
    EXPECT_STREQ(named.m_pszAppName, app.getApplicationName().c_str());
    // Guards the check above, which would also pass if the application itself were called "Error".
    EXPECT_STRNE(named.m_pszAppName, "Error");
}

}  // namespace
