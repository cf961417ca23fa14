// The program's side of the catalog viewer: finding the catalog database
// (registry, default, the drive the user picks), the name a catalog design
// is shown under, the callback that opens it into a new design window that
// saves only under a new name, and the viewer library loaded from a folder.
#include "fosmere/PDesign.h"
#include "hestor/PTemporaryFileManager.h"
#include "mainwin/BrowserCollageInterface.h"
#include "mainwin/MainWindow.h"
#include "odbc/CDatabase.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/drives.h"
#include "win32/filedialog.h"
#include "win32/files.h"
#include "win32/registry.h"
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace au = platform::automation;

// Checks how the bridge finds a catalog, opens designs from it and shows its viewer. The bridge
// and these helpers meet in one registry key: the tests write a database path or designs folder
// there, call the bridge, and read back what it stored, where "-" stands for a missing key or
// value. Temporary folders play the drives and catalogs, and the answers to folder, file and
// message dialogs are queued before the call that raises them. Opening goes through the viewer's
// callback, which reports through its return value and separately through a result number.
std::string readValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB", 0, KEY_READ, &key) != 0) return "-";
    char buf[512] = {};
    DWORD size = sizeof buf, type = 0;
    LONG r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    return r == 0 ? std::string(buf) : "-";
}

// Creates the key when it is missing and leaves its other values as they are. The size counts the
// closing null, which a REG_SZ value is expected to include.
void writeDatabasePath(const std::string& path) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    RegSetValueEx(key, "DatabasePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
}

// Sets the designs folder against which the bridge judges whether a file belongs to the catalog.
void writeInfoDir(const std::string& folder) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    RegSetValueEx(key, "InfoDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                  static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

// Asks the bridge, as the viewer does, to open the design file at path.
int openFromViewer(const std::string& path) {
    // The callback takes a plain character buffer. At most 255 bytes are copied into 256 zeroed
    // ones, so the text stays terminated, though a longer path would be cut. The result starts at
    // 7, so a callback that leaves it untouched does not look like a success.
    _BrowseCDDesignInfo info{};
    char text[256] = {};
    std::memcpy(text, path.c_str(), std::min<size_t>(path.size(), 255));
    int result = 7;
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, &info, text, &result), 0);
    return result;
}

std::string upperCase(std::string s) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A catalog on drive C: with its database file.
struct Catalog {
    // Holds the folder that stands in for drive C:, so the object has to live as long as the test
    // uses that drive.
    TempDir drive;
    Catalog() {
        std::filesystem::create_directories(drive.path / "DB");
        std::ofstream(drive.path / "DB" / "TDL.DBC") << "catalog";
        platform::files::setDriveRoot('C', drive.str());
    }
};

}  // namespace

TEST(CatalogBridge, WithoutAKeyTheDefaultCatalogIsFoundAndRemembered) {
    Catalog c;
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    // The two folders checked below are built from the drive of the database found, so
    // C:\DB\TDL.DBC gives C:\DESIGNS and C:\ICONS.
    EXPECT_EQ(readValue("DatabasePath"), "C:\\DB\\TDL.DBC");
    EXPECT_EQ(readValue("InfoDir"), "C:\\DESIGNS");
    EXPECT_EQ(readValue("IconsDir"), "C:\\ICONS");
}

TEST(CatalogBridge, AStoredPathInLowerCaseIsAcceptedAndNotRewritten) {
    Catalog c;
    writeDatabasePath("c:\\db\\tdl.dbc");
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    EXPECT_EQ(readValue("DatabasePath"), "c:\\db\\tdl.dbc");
    // InfoDir is still missing: a stored path that leads to a database is accepted without any
    // value being written.
    EXPECT_EQ(readValue("InfoDir"), "-");
}

TEST(CatalogBridge, APickedFolderGivesItsDrivesCatalogOrItsOwnWithoutADrive) {
    TempDir e;
    std::filesystem::create_directories(e.path / "Catalog" / "Sub");
    platform::files::setDriveRoot('E', e.str());
    // A stored path that leads nowhere is what brings up the folder question.
    writeDatabasePath("C:\\NOWHERE\\OTHER.DBC");
    au::expectFolderDialog("E:\\Catalog\\Sub");
    // Only the drive of the picked folder counts: E:\Catalog\Sub leads to E:\DB\TDL.DBC. The
    // answer is 0 because that file is missing, yet the paths for E: are stored all the same.
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 0);  // no catalog on E:
    EXPECT_EQ(readValue("DatabasePath"), "E:\\DB\\TDL.DBC");
    EXPECT_EQ(readValue("InfoDir"), "E:\\DESIGNS");

    // A folder of this system is the catalog's root itself.
    std::filesystem::create_directories(e.path / "Catalog" / "DB");
    std::ofstream(e.path / "Catalog" / "DB" / "TDL.DBC") << "catalog";
    writeDatabasePath("C:\\NOWHERE\\OTHER.DBC");
    au::expectFolderDialog((e.path / "Catalog").string());
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    EXPECT_EQ(readValue("IconsDir"), (e.path / "Catalog").string() + "\\ICONS");
}

TEST(CatalogBridge, TheDesignIsShownUnderItsOwnNameInTheTemporaryFolder) {
    // The name is taken from after the last backslash up to the last dot, and the folder from the
    // temporary file. ROSE.A.TVO therefore keeps its first dot and becomes ROSE.A.tvo, while
    // NODOT, having no dot, leaves an empty name. The unified flag alone picks the ending, tvx
    // when set and tvo otherwise.
    struct Case {
        const char* chosen;
        const char* temporary;
        int unified;
        const char* shown;
    } cases[] = {
        {"E:\\DESIGNS\\ROSE01.TVO", "/tmp/brind/PLY1.tmp", 0, "/tmp/brind/ROSE01.tvo"},
        {"E:\\DESIGNS\\ROSE02.TVF", "/tmp/brind/PLY2.tmp", 1, "/tmp/brind/ROSE02.tvx"},
        {"E:\\DESIGNS\\NODOT", "/tmp/brind/PLY3.tmp", 1, "/tmp/brind/.tvx"},
        {"ROSE.A.TVO", "C:\\T\\PLY4.tmp", 0, "C:\\T\\ROSE.A.tvo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBrowserCollageInterface::makeCatalogDesignPath(c.chosen, c.temporary, c.unified).str(), c.shown)
            << c.chosen;
}

TEST(CatalogBridge, TheCallbackOpensTheDesignAsASaveAsOnlyWindow) {
    apptest::StartedMainApp s;
    au::setStrictModals(true);
    MainWindow* main = s.app.getMainFrame();
    TempDir dir;
    const std::string tvo = dir.file("ROSE01.TVO");
    UnifiedDesign design;
    ASSERT_EQ(design.save(PString(tvo.c_str()), PDFF_TVO), 0);
    std::ofstream(dir.file("BAD.TVO")) << "not a design";
    writeInfoDir(dir.str());

    _BrowseCDDesignInfo info{};
    int result = 7;
    // A missing result pointer, or an open request without info and path, is turned down with -1.
    // In this first call the result pointer is valid, so the refusal comes from the other two.
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, nullptr, nullptr, &result), -1);
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, &info, nullptr, nullptr), -1);
    // Operations that are not supported still count as answered: the call returns 0 even with a
    // null path, and the refusal stands in the result.
    for (int op : {0, 1, 3}) {
        EXPECT_EQ(
            CBrowserCollageInterface::onViewerOperation(static_cast<BrowseCDOperations>(op), &info, nullptr, &result),
            0);
        EXPECT_EQ(result, PELLORY_NOT_SUPPORTED);
    }

    char path[256] = {};
    std::memcpy(path, tvo.c_str(), tvo.size());
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, &info, path, &result), 0);
    EXPECT_EQ(result, 0);
    auto* opened = dynamic_cast<UnifiedWindow*>(main->getActiveDesignWin());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::filesystem::path(opened->getFileName().str()).filename().string(), "ROSE01.tvo");
    EXPECT_TRUE(opened->isSaveAsOnly());

    // A file that is no design opens nothing and marks no other window.
    opened->setSaveAsOnly(0);
    au::expectMessageBox("BAD.TVO", 0);
    // The buffer still holds the longer path from before. Without clearing it, writing BAD.TVO
    // over ROSE01.TVO would leave the last three letters standing and give BAD.TVOTVO.
    std::memset(path, 0, sizeof path);
    std::memcpy(path, dir.file("BAD.TVO").c_str(), dir.file("BAD.TVO").size());
    // The callback itself returns 0 although the file cannot be opened; the failure shows only in
    // the result.
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, &info, path, &result), 0);
    EXPECT_NE(result, 0);
    EXPECT_FALSE(opened->isSaveAsOnly());

    // Save of a catalog design asks for a name.
    opened->setSaveAsOnly(1);
    au::expectFileDialogCancel();
    PEvent save(main, WM_COMMAND, 104, 0);
    main->processEvent(save);
    au::pumpMessages();
}

// A catalog's designs folder holding, under design names, what is no
// design of it; beside it a design outside the catalog.
struct HostileCatalog {
    // Declared before designs, whose initializer reads it; members are initialized in the order of
    // declaration.
    TempDir root;
    std::string designs = (root.path / "DESIGNS").string();
    HostileCatalog() {
        namespace fs = std::filesystem;
        fs::create_directories(root.path / "DESIGNS" / "FOLDER.TVO");
        UnifiedDesign design;
        EXPECT_EQ(design.save(PString((root.path / "DESIGNS" / "ROSE01.TVO").c_str()), PDFF_TVO), 0);
        EXPECT_EQ(design.save(PString((root.path / "OUTSIDE.TVO").c_str()), PDFF_TVO), 0);
        fs::create_symlink(root.path / "OUTSIDE.TVO", root.path / "DESIGNS" / "LINK.TVO");
        // A relative link target is resolved from the folder that holds the link, so this goes up
        // to the root and back into DESIGNS. It checks that a link is judged by where it ends, not
        // refused for being a link.
        fs::create_symlink("../DESIGNS/ROSE01.TVO", root.path / "DESIGNS" / "INSIDE.TVO");
        std::ofstream(root.path / "DESIGNS" / "TEXT.TVO") << "a plain text file\n";
        EXPECT_EQ(::mkfifo((root.path / "DESIGNS" / "PIPE.TVO").c_str(), 0600), 0);
        // A gigabyte that takes no room on the disk.
        std::ofstream(root.path / "DESIGNS" / "HUGE.TVO").close();
        fs::resize_file(root.path / "DESIGNS" / "HUGE.TVO", 1ull << 30);
        // Makes this folder the catalog's designs folder for the bridge, which puts OUTSIDE.TVO,
        // one level up, beyond it.
        writeInfoDir(designs);
    }
    std::string file(const char* name) const { return designs + "/" + name; }
};

// Opens the FIFO's other end when a reader still waits on it after a while,
// so that a reader that blocks is found out instead of hanging the test.
struct FifoWatch {
    std::string path;
    // Both flags are shared with the watching thread and are declared before it, so they exist by
    // the time it starts.
    std::atomic<bool> done{false}, released{false};
    std::thread thread;
    explicit FifoWatch(std::string p) : path(std::move(p)) {
        thread = std::thread([this] {
            // Waits up to 300 times 10 ms, about three seconds, and stops early once the test is
            // done.
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            released = true;
            // Opening a FIFO for reading blocks until a writer appears. On Linux, opening it for
            // both reading and writing does not wait itself and counts as that writer; closing it
            // again lets the reader run into the end of the file.
            const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
    }
    ~FifoWatch() {
        // Has to be set before the join, which would otherwise wait until the three seconds are
        // over.
        done = true;
        thread.join();
    }
};

TEST(CatalogBridge, WhatIsNoDesignOfTheCatalogIsRefusedAtOnceWithItsNameAndReasonAndOpensNothing) {
    apptest::StartedMainApp s;
    au::setStrictModals(true);
    MainWindow* main = s.app.getMainFrame();
    HostileCatalog c;
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"PIPE.TVO", "special file"},
        {"HUGE.TVO", "larger than a design file can be"},
        {"TEXT.TVO", "is not a design file"},
        {"FOLDER.TVO", "folder"},
        {"LINK.TVO", "outside the catalog's designs folder"},
        {"GONE.TVO", "does not exist"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Made anew for each case, so that released speaks of this file alone. It is read while
        // the watch is still alive, right after the open returns.
        FifoWatch watch(c.file("PIPE.TVO"));
        // The list of shown boxes grows over the whole test, so each case compares it with its
        // length at the start and expects exactly one more.
        const size_t shown = au::shownMessageBoxes().size();
        au::expectMessageBox(k.name, 0);
        EXPECT_NE(openFromViewer(c.file(k.name)), 0);
        EXPECT_FALSE(watch.released) << "the open waited on the FIFO";
        ASSERT_EQ(au::shownMessageBoxes().size(), shown + 1);
        const std::string text = au::shownMessageBoxes().back().text;
        EXPECT_NE(text.find(k.name), std::string::npos) << text;
        EXPECT_NE(text.find(k.reason), std::string::npos) << text;
        EXPECT_EQ(main->getActiveDesignWin(), nullptr);
    }
    // A link that stays inside the catalog is its design.
    EXPECT_EQ(openFromViewer(c.file("INSIDE.TVO")), 0);
    EXPECT_NE(main->getActiveDesignWin(), nullptr);
}

TEST(CatalogBridge, ACatalogDesignIsANewDesignSavedInTheUsersDesignFolderAndNeverARecentTemporary) {
    apptest::StartedMainApp s;
    au::setStrictModals(true);
    MainWindow* main = s.app.getMainFrame();
    HostileCatalog c;
    TempDir mine;
    // Gives the user's design folder a known place, so the proposal of the save dialog can be
    // compared with it below.
    s.app.getWorkstationContext()->setDesignPath(PString(mine.str().c_str()));
    const std::string temporaryFolder = PTemporaryFileManager::getTempFolder().str();

    ASSERT_EQ(openFromViewer(c.file("ROSE01.TVO")), 0);
    DesignWin* opened = main->getActiveDesignWin();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isUntitled());
    // A catalog design is opened through a copy in the temporary folder, and that path must not
    // turn up among the recent files.
    for (int i = 0; i < main->getRecentFiles().length(); ++i)
        EXPECT_EQ(main->getRecentFiles()[i].str().find(temporaryFolder), std::string::npos)
            << main->getRecentFiles()[i].str();

    // Save asks for a place in the user's design folder, under the
    // design's name.
    const std::string saved = mine.file("ROSE01.tvo");
    const size_t dialogs = au::shownFileDialogs().size();
    au::expectFileDialog(saved);
    PEvent save(main, WM_COMMAND, 104, 0);
    main->processEvent(save);
    au::pumpMessages();
    ASSERT_EQ(au::shownFileDialogs().size(), dialogs + 1);
    const auto& dialog = au::shownFileDialogs().back();
    // Joining with the path operator drops the initial folder when the proposed name is itself
    // absolute, which gives the path the dialog would really use. The check after the next one
    // joins plain strings instead, so the design folder is found whichever of the two carries it.
    const std::string proposed = (std::filesystem::path(dialog.initialDir) / dialog.proposedName).string();
    EXPECT_EQ(proposed.find(temporaryFolder), std::string::npos) << proposed;
    EXPECT_NE((dialog.initialDir + "/" + dialog.proposedName).find(mine.str()), std::string::npos)
        << dialog.initialDir << " | " << dialog.proposedName;
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    ASSERT_GE(main->getRecentFiles().length(), 1);
    EXPECT_EQ(main->getRecentFiles()[0].str(), saved);

    // The same catalog design opened again leaves the saved file alone.
    const auto size = std::filesystem::file_size(saved);
    // Opening again derives the same name, ROSE01.tvo, so a copy written into the design folder
    // would land on the saved file; its unchanged size speaks against that.
    ASSERT_EQ(openFromViewer(c.file("ROSE01.TVO")), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_EQ(std::filesystem::file_size(saved), size);
    for (int i = 0; i < main->getRecentFiles().length(); ++i)
        EXPECT_EQ(main->getRecentFiles()[i].str().find(temporaryFolder), std::string::npos);
}

// The registry lives as long as the run; the catalog the user chose is kept
// in the user's settings, so that the next run finds it without asking.
TEST(CatalogBridge, TheChosenCatalogIsKeptInTheUsersSettingsForTheNextRun) {
    apptest::StartedMainApp s;
    au::setStrictModals(true);
    TempDir e;
    std::filesystem::create_directories(e.path / "Catalog" / "DB");
    std::ofstream(e.path / "Catalog" / "DB" / "TDL.DBC") << "catalog";
    au::expectFolderDialog((e.path / "Catalog").string());
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    ASSERT_EQ(au::shownFileDialogs().size(), 1u);
    EXPECT_EQ(au::shownFileDialogs().back().title, "Select CD/DVD drive");

    // The next run: the registry is empty again, the settings are not.
    platform::registry::removeKey(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB");
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    EXPECT_EQ(au::shownFileDialogs().size(), 1u) << "no second question";
    // The path comes back from the settings in capitals, so the expected folder is raised to
    // capitals as well.
    EXPECT_EQ(readValue("InfoDir"), upperCase((e.path / "Catalog").string()) + "\\DESIGNS");
    EXPECT_EQ(readValue("IconsDir"), upperCase((e.path / "Catalog").string()) + "\\ICONS");
}

#ifdef PELLORY_LIBRARY_DIR
TEST(CatalogBridge, TheViewerLibraryLoadsFromTheProgramsFolderOrTheBrowserIsNotOffered) {
    TempDir empty;
    EXPECT_FALSE(CBrowserCollageInterface::loadViewer(empty.str()));
    EXPECT_FALSE(CBrowserCollageInterface::viewerAvailable());
}

// An SQLite catalog file at path, with its designs table.
void makeSqliteCatalog(const std::string& path) {
    CDatabase db;
    // SQLite creates the database file when it opens a path where none exists, so the folder has
    // to be there but the file need not be.
    db.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + path + ";").c_str());
    db.ExecuteSQL("CREATE TABLE TDL (design_id VARCHAR(255))");
}

TEST(CatalogBridge, DesignBrowserShowsTheViewerWhenTheCatalogIsFound) {
    ASSERT_TRUE(CBrowserCollageInterface::loadViewer(PELLORY_LIBRARY_DIR));
    apptest::StartedMainApp s;
    Catalog c;
    // The fixture's file holds plain text, which SQLite would refuse to open as a database, so it
    // is removed before a real one is made in its place.
    std::filesystem::remove(c.drive.path / "DB" / "TDL.DBC");
    makeSqliteCatalog((c.drive.path / "DB" / "TDL.DBC").string());
    MainWindow* main = s.app.getMainFrame();
    PEvent browser(main, WM_COMMAND, 111, 0);
    main->processEvent(browser);
    HWND viewer = FindWindow(nullptr, "Lorimane Catalog Viewer");
    ASSERT_NE(viewer, nullptr);
    // SendMessage returns only after the window has handled the close, so the next line can check
    // at once that it is gone.
    SendMessage(viewer, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(viewer));
}

// A catalog whose server cannot be reached: the viewer says so once, in the
// driver's words, and the user is asked for another catalog; picking one
// that is there shows the viewer on it, and the choice is kept.
TEST(CatalogBridge, AnUnreachableCatalogIsSaidOnceAndAnotherCanBePicked) {
    ASSERT_TRUE(CBrowserCollageInterface::loadViewer(PELLORY_LIBRARY_DIR));
    apptest::StartedMainApp s;
    au::setStrictModals(true);
    Catalog c;
    // The database file here is a text of connection settings. PostgreSQL takes a server name that
    // starts with a slash as the folder of a local socket, and this folder is never made, so
    // connecting fails without any network.
    std::ofstream(c.drive.path / "DB" / "TDL.DBC")
        << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << (c.drive.path / "no-server").string()
        << "\nPort=5432\nDatabase=catalog\nUsername=catalog_reader\n";
    TempDir other;
    std::filesystem::create_directories(other.path / "DB");
    makeSqliteCatalog((other.path / "DB" / "TDL.DBC").string());
    MainWindow* main = s.app.getMainFrame();

    // Cancelled: nothing changes, and nothing more is said.
    au::expectMessageBox("cannot be opened", IDOK);
    au::expectFileDialogCancel();
    PEvent browser(main, WM_COMMAND, 111, 0);
    main->processEvent(browser);
    EXPECT_EQ(FindWindow(nullptr, "Lorimane Catalog Viewer"), nullptr);
    EXPECT_EQ(au::shownMessageBoxes().size(), 1u);
    // Cancelling the question keeps the unreachable catalog as the stored one, which is why the
    // second attempt below meets the same message first.
    EXPECT_EQ(readValue("DatabasePath"), "C:\\DB\\TDL.DBC");

    au::expectMessageBox("cannot be opened", IDOK);
    au::expectFolderDialog(other.str());
    PEvent again(main, WM_COMMAND, 111, 0);
    main->processEvent(again);
    EXPECT_EQ(au::shownMessageBoxes().size(), 2u);
    HWND viewer = FindWindow(nullptr, "Lorimane Catalog Viewer");
    ASSERT_NE(viewer, nullptr);
    // The pick replaces the stored path, and as a folder without a drive letter it serves as the
    // catalog's root itself.
    EXPECT_EQ(readValue("DatabasePath"), other.str() + "\\DB\\TDL.DBC");
    SendMessage(viewer, WM_CLOSE, 0, 0);
}
#endif
