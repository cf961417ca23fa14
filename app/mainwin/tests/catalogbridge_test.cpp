// The program's side of the catalog viewer: finding the catalog database
// (registry, default, the drive the user picks), the name a catalog design
// is shown under, the callback that opens it into a new design window that
// saves only under a new name, and the viewer library loaded from a folder.
#include "fosmere/PDesign.h"
#include "mainwin/BrowserCollageInterface.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/drives.h"
#include "win32/filedialog.h"
#include "win32/files.h"
#include "win32/registry.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace au = platform::automation;

std::string readValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB", 0, KEY_READ, &key) != 0) return "-";
    char buf[512] = {};
    DWORD size = sizeof buf, type = 0;
    LONG r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    return r == 0 ? std::string(buf) : "-";
}

void writeDatabasePath(const std::string& path) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    RegSetValueEx(key, "DatabasePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
}

// A catalog on drive C: with its database file.
struct Catalog {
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
    EXPECT_EQ(readValue("DatabasePath"), "C:\\DB\\TDL.DBC");
    EXPECT_EQ(readValue("InfoDir"), "C:\\DESIGNS");
    EXPECT_EQ(readValue("IconsDir"), "C:\\ICONS");
}

TEST(CatalogBridge, AStoredPathInLowerCaseIsAcceptedAndNotRewritten) {
    Catalog c;
    writeDatabasePath("c:\\db\\tdl.dbc");
    EXPECT_EQ(CBrowserCollageInterface::locateCatalogDatabase(), 1);
    EXPECT_EQ(readValue("DatabasePath"), "c:\\db\\tdl.dbc");
    EXPECT_EQ(readValue("InfoDir"), "-");
}

TEST(CatalogBridge, APickedFolderGivesItsDrivesCatalogOrItsOwnWithoutADrive) {
    TempDir e;
    std::filesystem::create_directories(e.path / "Catalog" / "Sub");
    platform::files::setDriveRoot('E', e.str());
    writeDatabasePath("C:\\NOWHERE\\OTHER.DBC");
    au::expectFolderDialog("E:\\Catalog\\Sub");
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

    _BrowseCDDesignInfo info{};
    int result = 7;
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, nullptr, nullptr, &result), -1);
    EXPECT_EQ(CBrowserCollageInterface::onViewerOperation(BrowseCDOpenDesign, &info, nullptr, nullptr), -1);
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
    std::memset(path, 0, sizeof path);
    std::memcpy(path, dir.file("BAD.TVO").c_str(), dir.file("BAD.TVO").size());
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

#ifdef PELLORY_LIBRARY_DIR
TEST(CatalogBridge, TheViewerLibraryLoadsFromTheProgramsFolderOrTheBrowserIsNotOffered) {
    TempDir empty;
    EXPECT_FALSE(CBrowserCollageInterface::loadViewer(empty.str()));
    EXPECT_FALSE(CBrowserCollageInterface::viewerAvailable());
}

TEST(CatalogBridge, DesignBrowserShowsTheViewerWhenTheCatalogIsFound) {
    ASSERT_TRUE(CBrowserCollageInterface::loadViewer(PELLORY_LIBRARY_DIR));
    apptest::StartedMainApp s;
    Catalog c;
    MainWindow* main = s.app.getMainFrame();
    PEvent browser(main, WM_COMMAND, 111, 0);
    main->processEvent(browser);
    HWND viewer = FindWindow(nullptr, "Lorimane Catalog Viewer");
    ASSERT_NE(viewer, nullptr);
    SendMessage(viewer, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(viewer));
}
#endif
