// The built library as a host loads it: only its three exports leave it, and
// the record it hands back is normalised as the protocol says.
#include "CatalogFixture.h"
#include "pellory/Pellory.h"
#include "pellory/Resources.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/listview.h"
#include "win32/propsheet.h"
#include "win32/windows.h"
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Library {
    void* handle = dlopen(PELLORY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
    template <class F>
    F get(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

long perform(const Library& lib, int operation, _BrowseCDDesignInfo* record, int* result) {
    auto f = lib.get<decltype(&PerformPelloryOperation)>("PerformPelloryOperation");
    return f(static_cast<BrowseCDOperations>(operation), record, nullptr, result);
}
}  // namespace

TEST(PelloryProtocol, TheBuiltLibraryExportsTheThreeCallsByName) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const char* name : {"SetPelloryParentHWND", "SetPelloryInterface", "PerformPelloryOperation"})
        EXPECT_NE(lib.get<void*>(name), nullptr) << name;
    EXPECT_EQ(lib.get<void*>("_ZN7pellory19DefaultHostCallbackE18BrowseCDOperationsP19_BrowseCDDesignInfoPcPi"),
              nullptr);
}

TEST(PelloryProtocol, DesignNameIsTrimmedUpperCasedAndCut) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    struct Case {
        std::string in, out;
    } cases[] = {{"  abc  ", "ABC"}, {std::string(255, 'x'), std::string(254, 'X')}, {"", ""}, {"\tr1 ", "R1"}};
    for (const auto& c : cases) {
        _BrowseCDDesignInfo record{};
        memcpy(record.szDesignName, c.in.data(), c.in.size());
        int result = 77;
        EXPECT_EQ(perform(lib, 0, &record, &result), PELLORY_NOT_SUPPORTED);
        EXPECT_EQ(std::string(record.szDesignName), c.out);
        EXPECT_EQ(result, 77);
    }
}

TEST(PelloryProtocol, UnsupportedOperationsAnswer20002AndReterminateTheText) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (int op : {0, 2, 3}) {
        _BrowseCDDesignInfo record{};
        memset(record.szText, 'q', sizeof record.szText);  // no terminator within the field
        int result = 5;
        EXPECT_EQ(perform(lib, op, &record, &result), PELLORY_NOT_SUPPORTED) << op;
        EXPECT_EQ(result, 5);
        EXPECT_EQ(strnlen(record.szText, sizeof record.szText), 255u);
        EXPECT_EQ(perform(lib, op, nullptr, &result), PELLORY_NOT_SUPPORTED);
    }
}

// The host's round: its window and callback registered, then show; a
// second show while the viewer is open changes nothing; after the viewer
// is closed the next show makes a new window.
TEST(PelloryProtocol, TheBuiltLibraryShowsOneViewerAtATime) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto setParent = lib.get<decltype(&SetPelloryParentHWND)>("SetPelloryParentHWND");
    auto setInterface = lib.get<decltype(&SetPelloryInterface)>("SetPelloryInterface");
    ASSERT_NE(setParent, nullptr);
    ASSERT_NE(setInterface, nullptr);
    const char* title = "Lorimane Catalog Viewer";
    std::vector<HWND> shown;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(setParent(nullptr), 0);
        EXPECT_EQ(setInterface(nullptr), 0);
        int result = 7;
        ASSERT_EQ(perform(lib, BrowseCDShowViewer, nullptr, &result), 0);
        EXPECT_EQ(result, 0);
        const HWND viewer = FindWindow(nullptr, title);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(IsWindowVisible(viewer));
        result = 7;
        EXPECT_EQ(perform(lib, BrowseCDShowViewer, nullptr, &result), 0);
        EXPECT_EQ(result, 7) << "the open viewer stays as it is";
        EXPECT_EQ(FindWindow(nullptr, title), viewer);
        shown.push_back(viewer);
        SendMessage(viewer, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(viewer));
    }
    EXPECT_NE(shown[0], shown[1]);
}

// The viewer used as the program uses it: the built library loaded with
// dlopen, the host's window and callback registered, the viewer shown, a
// search run and a design opened from the Database page's menu, all through
// the windows the library made. The host is handed the design file's path in
// the information folder (".TVF" for a unified design, with or without a
// separator ending the folder, up to 255 bytes); a missing file (62536) or
// folder (62537) is told and nothing is handed over; without a callback
// (the default answers 20001) nothing reaches the host.
namespace hostwalk {
std::vector<std::string> handed;
long recordingHost(BrowseCDOperations op, _BrowseCDDesignInfo* record, char* path, int* result) {
    if (!record || !result) return -1;
    if (op == BrowseCDOpenDesign) handed.emplace_back(path, strnlen(path, 256));
    *result = 0;
    return 0;
}

void descendants(HWND w, std::vector<HWND>& out) {
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        out.push_back(c);
        descendants(c, out);
    }
}

constexpr int kBrowseView = 0xE900;  // the frame's view pane

// The viewer's window and its controls as a person finds them.
struct ViewerWindows {
    HWND frame = FindWindow(nullptr, "Lorimane Catalog Viewer");
    std::vector<HWND> all() const {
        std::vector<HWND> out;
        if (frame) descendants(frame, out);
        return out;
    }
    HWND byId(int id) const {
        for (HWND w : all())
            if (GetDlgCtrlID(w) == id && IsWindowVisible(w)) return w;
        return nullptr;
    }
    // Picks the second page of both sheets of the browse view (the dialog
    // windows straight inside it): Criteria and Database.
    void secondPages() const {
        const HWND view = GetDlgItem(frame, kBrowseView);
        for (HWND w = view ? GetWindow(view, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT)) {
            char cls[16] = {};
            GetClassName(w, cls, sizeof cls);
            if (std::string(cls) == "#32770") SendMessage(w, PSM_SETCURSEL, 1, 0);
        }
    }
    // Searches everything and opens the row's design from its menu.
    void openRow(int row) const {
        secondPages();
        HWND search = byId(IDC_SEARCH_BUTTON);
        ASSERT_NE(search, nullptr);
        SendMessage(search, BM_CLICK, 0, 0);
        HWND list = byId(IDC_RESULT_LIST);
        ASSERT_NE(list, nullptr);
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
        const LPARAM at = MAKELPARAM(30, (r.top + r.bottom) / 2);
        platform::automation::expectPopupMenu(ID_OPEN_DESIGN);
        SendMessage(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
        SendMessage(list, WM_RBUTTONUP, 0, at);
        platform::automation::pumpMessages();
    }
};
}  // namespace hostwalk

TEST(PelloryProtocol, ThroughTheBuiltLibraryTheHostIsHandedTheDesignTheViewerOpens) {
    using namespace hostwalk;
    namespace fs = std::filesystem;
    namespace automation = platform::automation;
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto setParent = lib.get<decltype(&SetPelloryParentHWND)>("SetPelloryParentHWND");
    auto setInterface = lib.get<decltype(&SetPelloryInterface)>("SetPelloryInterface");
    setCatalogSetting("DatabasePath", CatalogFixtures::container(CatalogBackEnd::SQLite));
    setCatalogSetting("IconsDir", std::string(BRIND_SAMPLES_DIR) + "/catalog/ICONS");
    TempDir dir;
    // A folder whose path makes ROSE01's file name 255 bytes long.
    const std::string base = dir.str() + "/";
    const fs::path designs = base + std::string(244 - base.size(), 'd');
    fs::create_directories(designs);
    std::ofstream(designs / "ROSE01.TVO") << "x";
    std::ofstream(designs / "ROSE02.TVF") << "x";
    fs::create_directories(dir.path / "DESIGNS");
    std::ofstream(dir.path / "DESIGNS" / "ROSE01.TVO") << "x";
    std::ofstream(dir.path / "DESIGNS" / "ROSE02.TVF") << "x";
    const int rose01 = 5, rose02 = 6;  // rows of the whole catalog by name

    EXPECT_EQ(setParent(nullptr), 0);
    EXPECT_EQ(setInterface(&recordingHost), 0);
    int result = 7;
    ASSERT_EQ(perform(lib, BrowseCDShowViewer, nullptr, &result), 0);
    const ViewerWindows viewer;
    ASSERT_NE(viewer.frame, nullptr);
    const std::string folder = (dir.path / "DESIGNS").string();
    const struct {
        std::string infoDir;
        int row;
        std::string handed;
    } cases[] = {
        {folder, rose01, folder + "\\ROSE01.TVO"},
        {folder + "\\", rose02, folder + "\\ROSE02.TVF"},
        {designs.string(), rose01, designs.string() + "\\ROSE01.TVO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handed);
        setCatalogSetting("InfoDir", c.infoDir);
        handed.clear();
        viewer.openRow(c.row);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0], c.handed);
    }
    EXPECT_EQ(handed[0].size(), 255u);

    // A path of 256 bytes is not handed over.
    setCatalogSetting("InfoDir", designs.string());
    fs::rename(designs / "ROSE01.TVO", designs / "ROSE01.TVO.away");
    std::ofstream(designs / "ROSE02.TVF") << "x";
    handed.clear();
    viewer.openRow(rose02);
    EXPECT_EQ(handed.size(), 1u) << "ROSE02.TVF is 255 bytes too";
    const fs::path longer = dir.str() + "/" + std::string(245 - base.size(), 'e');
    fs::create_directories(longer);
    std::ofstream(longer / "ROSE01.TVO") << "x";
    setCatalogSetting("InfoDir", longer.string());
    handed.clear();
    viewer.openRow(rose01);
    EXPECT_TRUE(handed.empty());

    // The design file missing, then its folder: said, and nothing handed.
    setCatalogSetting("InfoDir", designs.string());
    automation::expectMessageBox("not present", IDOK);
    viewer.openRow(rose01);
    const std::string gone = dir.str() + "\\GONE";
    setCatalogSetting("InfoDir", gone);
    automation::expectMessageBox("Cannot find the directory " + gone + ".", IDOK);
    viewer.openRow(rose01);
    EXPECT_TRUE(handed.empty());

    // Without a callback the default answers and the host hears nothing.
    setCatalogSetting("InfoDir", folder);
    EXPECT_EQ(setInterface(nullptr), 0);
    viewer.openRow(rose01);
    EXPECT_TRUE(handed.empty());
    SendMessage(viewer.frame, WM_CLOSE, 0, 0);
}
