// The viewer as its host meets it: operation 1 shows one window titled
// "Lorimane Catalog Viewer" (a second show changes nothing; after a close a
// new one is made), and the open command finds the design file in the
// information folder and hands its path to the host's callback, or says
// which of file and folder is missing.
#include "CatalogFixture.h"
#include "pellory/BrowseView.h"
#include "pellory/CriteriaPropPage.h"
#include "pellory/HostCallback.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/SearchPropSheet.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/libresource.h"
#include "win32/registry.h"
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Tests and TearDown find the viewer's window by this title, so it must match the frame's caption.
// If it did not, TearDown would leave the window open for the next test, whose show would then
// change nothing.
const char* kViewerTitle = "Lorimane Catalog Viewer";

// Writes the folder where designs are looked for into the current user's settings, creating the
// key if needed. The assertion leaves just this helper, so after a failed create the calling test
// still runs on with the old folder.
void setInfoDir(const std::string& folder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              0);
    // The size counts the terminating null, which REG_SZ data has to include.
    RegSetValueEx(key, "InfoDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                  static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

// What the host's callback was handed.
struct HostCalls {
    // The two lists grow together: entry i of each comes from the same open call.
    std::vector<std::string> paths;
    std::vector<_BrowseCDDesignInfo> records;
};
// Global because the host callback is a plain function pointer with no room for a context. SetUp
// empties it, and so does a test that counts calls afresh in each round.
HostCalls viewerHost;
// Stands in for the host. The return value says whether the call itself was well formed (-1
// without a record or result), while the answer to the operation goes through result. An operation
// other than open is therefore answered with 0 and PELLORY_NOT_SUPPORTED in result, and leaves no
// trace in viewerHost.
long viewerRecordingHost(BrowseCDOperations op, _BrowseCDDesignInfo* record, char* path, int* result) {
    if (!record || !result) return -1;
    if (op != BrowseCDOpenDesign) {
        *result = PELLORY_NOT_SUPPORTED;
        return 0;
    }
    // Reads at most 256 bytes, so a path with no terminator in that space is cut there instead of
    // being read on.
    viewerHost.paths.emplace_back(path, strnlen(path, 256));
    // Copied by value, so a test can look at the record after the call has ended.
    viewerHost.records.push_back(*record);
    *result = 0;
    return 0;
}

// Gives each test a loaded library, an empty call record and the recording callback, and closes
// whatever window the test left open. The helpers enter the module's state themselves; a test that
// touches the frame or views directly may need to enter it too.
struct Viewer : ::testing::Test {
    void SetUp() override {
        pellory::onLibraryLoad();
        viewerHost = {};
        pellory::setHostCallback(&viewerRecordingHost);
    }
    void TearDown() override {
        AFX_MANAGE_STATE(PelloryModuleState())
        if (HWND w = FindWindow(nullptr, kViewerTitle)) SendMessage(w, WM_CLOSE, 0, 0);
    }
    // A result the viewer leaves untouched is part of what is tested, so callers preset it to 9 to
    // tell "not written" from a written 0.
    long show(int* result) {
        AFX_MANAGE_STATE(PelloryModuleState())
        std::string reply;
        return thePelloryApp().ShowViewer(nullptr, "", reply, result);
    }
    long open(_BrowseCDDesignInfo& record) {
        AFX_MANAGE_STATE(PelloryModuleState())
        return thePelloryApp().OpenDesignRecord(record);
    }
    // Builds a record as the host would pass it. It starts all zero, so the bytes after a shorter
    // name end it, and at most 255 bytes of a longer name are copied.
    static _BrowseCDDesignInfo named(const std::string& name, uint32_t status = 0) {
        _BrowseCDDesignInfo r{};
        std::memcpy(r.szDesignName, name.data(), std::min<size_t>(name.size(), 255));
        r.dwStatus = status;
        return r;
    }
};

}  // namespace

TEST_F(Viewer, TwoShowsMakeOneWindowAndAfterACloseANewOne) {
    int result = 9;
    ASSERT_EQ(show(&result), 0);
    EXPECT_EQ(result, 0);
    HWND first = FindWindow(nullptr, kViewerTitle);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsWindowVisible(first));
    CMainFrame* frame = TheMainFrame();
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CPelloryDoc*>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetUnitName(), "inch");

    result = 9;
    EXPECT_EQ(show(&result), 0);
    EXPECT_EQ(result, 9);  // untouched: the open window stays as it is
    EXPECT_EQ(TheMainFrame(), frame);

    // SendMessage returns once the close has been handled, so the window and the main frame can be
    // checked as gone right away, without pumping messages.
    SendMessage(first, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(TheMainFrame(), nullptr);
    ASSERT_EQ(show(&result), 0);
    HWND second = FindWindow(nullptr, kViewerTitle);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

// Back from the favourites the browse view paints its background over the
// whole window: its sheets and buttons must be painted again after it, or
// the display shows them blank.
TEST_F(Viewer, TheBrowseViewShownAgainPaintsItsSheetsAndButtonsAnew) {
    AFX_MANAGE_STATE(PelloryModuleState())
    int result = 9;
    ASSERT_EQ(show(&result), 0);
    auto* browse = dynamic_cast<CBrowseView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(browse, nullptr);
    // Paints everything still pending from the first show. Without this, update regions left over
    // from it could satisfy the checks below without any repainting on the switch back.
    automation::pumpMessages();
    SwitchToView(2);
    automation::pumpMessages();
    // No messages are pumped after this switch: painting would empty the update regions that the
    // loop looks for.
    SwitchToView(1);
    ASSERT_EQ(TheMainFrame()->GetActiveView(), browse);
    const HWND search = browse->SearchSheet()->m_hWnd;
    // The sheet, its first child window and two of the view's buttons. Each has an update region
    // of its own, so invalidating the view alone would not be enough.
    for (HWND control : {search, ::GetWindow(search, GW_CHILD), ::GetDlgItem(browse->m_hWnd, IDC_BROWSE_BUTTON),
                         ::GetDlgItem(browse->m_hWnd, IDC_HELP_BUTTON)}) {
        ASSERT_NE(control, nullptr);
        // With no rectangle to fill, the call just tells whether anything is waiting to be
        // painted; FALSE keeps it from erasing the background.
        EXPECT_TRUE(GetUpdateRect(control, nullptr, FALSE)) << GetDlgCtrlID(control);
    }
}

TEST_F(Viewer, OnAFewColoursDisplayTheViewerSaysSoAndShowsNothing) {
    automation::screenMetrics().bitsPerPixel = 8;
    automation::expectMessageBox("HiColors", IDOK);
    int result = 9;
    EXPECT_EQ(show(&result), 0);
    // The refusal is told to the user alone: the call returns 0 and result keeps its 9.
    EXPECT_EQ(result, 9);
    EXPECT_EQ(FindWindow(nullptr, kViewerTitle), nullptr);
}

TEST_F(Viewer, TheFrameIsCentredAtItsSizeForTheScreen) {
    struct Case {
        int screenW, screenH;
        // On 1024 by 768 the frame is 960 by 720, which leaves (1024 - 960) / 2 = 32 at the left
        // and (768 - 720) / 2 = 24 at the top. On 800 by 600 it fills the screen.
        RECT expected;
    } cases[] = {{1024, 768, {32, 24, 992, 744}}, {800, 600, {0, 0, 800, 600}}};
    for (const auto& c : cases) {
        automation::screenMetrics().width = c.screenW;
        automation::screenMetrics().height = c.screenH;
        int result = 0;
        ASSERT_EQ(show(&result), 0);
        HWND w = FindWindow(nullptr, kViewerTitle);
        ASSERT_NE(w, nullptr);
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, c.expected.left) << c.screenW;
        EXPECT_EQ(r.top, c.expected.top) << c.screenW;
        EXPECT_EQ(r.right - r.left, c.expected.right - c.expected.left) << c.screenW;
        EXPECT_EQ(r.bottom - r.top, c.expected.bottom - c.expected.top) << c.screenW;
        // The frame must be gone before the next case, since a show with a window open changes
        // nothing and the old size would be measured again.
        SendMessage(w, WM_CLOSE, 0, 0);
    }
}

TEST_F(Viewer, OpenFindsTheDesignFileByStatusWithOrWithoutATrailingSeparator) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "DESIGNS");
    std::ofstream(dir.path / "DESIGNS" / "ROSE01.TVO") << "x";
    std::ofstream(dir.path / "DESIGNS" / "ROSE02.TVF") << "x";
    const std::string folder = dir.str() + "\\DESIGNS";
    // Both spellings of the folder must give the same path, with the separator neither doubled nor
    // left out.
    for (const std::string& info : {folder, folder + "\\"}) {
        setInfoDir(info);
        viewerHost = {};
        auto rose1 = named("ROSE01", 0x0000FFFF);  // the low bits never count
        // The mask leaves 0 of 0x0000FFFF, so this record is opened with status 0 and expects the
        // .TVO file, while 0x40000000 below expects .TVF.
        rose1.dwStatus &= 0xFFFF0000u;
        auto rose2 = named("ROSE02", 0x40000000u);
        EXPECT_EQ(open(rose1), 0);
        EXPECT_EQ(open(rose2), 0);
        ASSERT_EQ(viewerHost.paths.size(), 2u) << info;
        EXPECT_EQ(viewerHost.paths[0], folder + "\\ROSE01.TVO");
        EXPECT_EQ(viewerHost.paths[1], folder + "\\ROSE02.TVF");
        EXPECT_STREQ(viewerHost.records[1].szDesignName, "ROSE02");
    }
}

TEST_F(Viewer, AMissingFileOrFolderIsToldAndNothingIsSent) {
    TempDir dir;
    setInfoDir(dir.str());
    auto missing = named("NOSUCH");
    // The box is modal and is answered from inside the open call, so the expected text and button
    // have to be set beforehand.
    automation::expectMessageBox("not present", IDOK);
    EXPECT_EQ(open(missing), 62536);

    const std::string gone = dir.str() + "\\GONE";
    setInfoDir(gone);
    automation::expectMessageBox("Cannot find the directory " + gone + ".", IDOK);
    // Both failures return the same code; the message is what tells a missing file from a missing
    // folder.
    EXPECT_EQ(open(missing), 62536);
    EXPECT_TRUE(viewerHost.paths.empty());
}

TEST_F(Viewer, ANameThatIsNotAPlainFileStemIsRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "sub");
    std::ofstream(dir.path / "sub" / "X.TVO") << "x";
    // This file lies just above the information folder, so "..\UP" and "../UP" would reach a real
    // file if joined to it. Their refusal thus comes from the form of the name, not from a missing
    // file.
    std::ofstream(dir.path / "UP.TVO") << "x";
    setInfoDir(dir.str() + "\\sub");
    // Separators, a drive colon and two dots in a row each rule a name out, even in "a..b", where
    // the dots lead nowhere. The user reads the same message as for a missing file.
    for (const char* name : {"..\\UP", "../UP", "sub/X", "C:X", "..", "a..b"}) {
        auto r = named(name);
        automation::expectMessageBox("not present", IDOK);
        EXPECT_EQ(open(r), 62536) << name;
    }
    EXPECT_TRUE(viewerHost.paths.empty());
}

TEST_F(Viewer, APathOf255BytesReachesTheHostAnd256DoesNot) {
    // A path of 255 bytes and its terminator fill 256 bytes exactly. The longer path and the empty
    // one get -1 before the callback is reached, which is why a single path is recorded.
    _BrowseCDDesignInfo record{};
    EXPECT_EQ(CallHostOpenDesign(&record, std::string(255, 'p').c_str()), 0);
    EXPECT_EQ(CallHostOpenDesign(&record, std::string(256, 'p').c_str()), -1);
    EXPECT_EQ(CallHostOpenDesign(&record, ""), -1);
    ASSERT_EQ(viewerHost.paths.size(), 1u);
    EXPECT_EQ(viewerHost.paths[0].size(), 255u);
}

TEST_F(Viewer, WithoutAHostCallbackTheDefaultSlotAnswers20001) {
    // Clearing the callback puts a default one in its place, so hostCallback() can still be called
    // without a null check.
    pellory::setHostCallback(nullptr);
    _BrowseCDDesignInfo record{};
    char path[256] = "C:\\X.TVO";
    int result = 0;
    EXPECT_EQ(pellory::hostCallback()(BrowseCDOpenDesign, &record, path, &result), PELLORY_NO_HOST_CALLBACK);
    // The call still returns 0 here, so a 0 from CallHostOpenDesign does not prove that a host
    // opened anything.
    EXPECT_EQ(CallHostOpenDesign(&record, path), 0);
    EXPECT_TRUE(viewerHost.paths.empty());
}

TEST_F(Viewer, MessageBoxesCarryTheHostProductsName) {
    platform::resources::setVersionInfo(0x0409, 0x04b0, {{"ProductName", "Brindlemar"}});
    // SetUp has already run the load step, before this version information was set; running it
    // again lets the new product name take effect.
    pellory::onLibraryLoad();
    EXPECT_EQ(GetVersionField(CVersionInfo::ProductName), "Brindlemar");
    // A field index outside the known ones, negative included, gives an empty text.
    EXPECT_EQ(GetVersionField(7), "");
    EXPECT_EQ(GetVersionField(-1), "");
    TempDir dir;
    setInfoDir(dir.str());
    auto missing = named("NOSUCH");
    automation::expectMessageBox("not present", IDOK);
    open(missing);
    ASSERT_FALSE(automation::shownMessageBoxes().empty());
    EXPECT_EQ(automation::shownMessageBoxes().back().caption, "Brindlemar");
}

// A catalog that cannot be reached (no server at its socket) or that
// refuses the login (a role the server does not know) is said once, in the
// driver's words, and the viewer closes, answering that the catalog is
// unavailable, so that the host can offer another; the next show on a
// catalog that is there opens the viewer as ever.
TEST_F(Viewer, ACatalogThatCannotBeReachedIsSaidOnceAndTheViewerStaysUsableForAnother) {
    TempDir dir;
    // Writes a file data source that names a driver, server and user but no password, and returns
    // its path for use as the DatabasePath setting.
    const auto dataSource = [&](const std::string& name, const std::string& server, const std::string& user) {
        const std::string file = dir.file(name);
        std::ofstream(file) << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << server
                            << "\nPort=5432\nDatabase=catalog\nUsername=" << user << "\n";
        return file;
    };
    // Nothing is created at the "no-server" path, so the connection fails at the socket. The
    // refused login needs a running server and is added just when the test run names one.
    std::vector<std::string> unavailable = {dataSource("gone.dsn", dir.file("no-server"), "catalog_reader")};
    if (const char* pg = CatalogFixtures::postgresFolder())
        unavailable.push_back(dataSource("refused.dsn", pg, "nobody_of_this_shop"));
    for (const std::string& catalog : unavailable) {
        SCOPED_TRACE(catalog);
        setCatalogSetting("DatabasePath", catalog);
        // The list of shown boxes keeps growing through the test, so the count before the show is
        // needed to prove that exactly one was added.
        const size_t before = automation::shownMessageBoxes().size();
        automation::expectMessageBox("cannot be opened", IDOK);
        int result = 9;
        EXPECT_EQ(show(&result), 0);
        EXPECT_EQ(result, PELLORY_CATALOG_UNAVAILABLE);
        ASSERT_EQ(automation::shownMessageBoxes().size(), before + 1);
        const std::string text = automation::shownMessageBoxes().back().text;
        // The driver's own words follow the viewer's.
        const size_t colon = text.find(":\n");
        ASSERT_NE(colon, std::string::npos) << text;
        // The driver's text starts two characters past the colon, so this asks for at least four
        // characters of it: with the colon at 10, the size must be 16 or more, and positions 12 to
        // 15 are the driver's.
        EXPECT_GT(text.size(), colon + 5) << text;
        EXPECT_EQ(FindWindow(nullptr, kViewerTitle), nullptr);
    }
    // The good catalog is tried in the same process with no new library load, so a failed show
    // must leave nothing behind that blocks the next.
    setCatalogSetting("DatabasePath", CatalogFixtures::container(CatalogBackEnd::SQLite));
    int result = 9;
    ASSERT_EQ(show(&result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_NE(FindWindow(nullptr, kViewerTitle), nullptr);
}

// The viewer's window menu carries "&About" after the platform's own items:
// Alt+Space opens it, and its About item shows the About box, from which
// the licence opens.
TEST_F(Viewer, TheWindowMenusAboutShowsTheAboutBoxAndFromItTheLicence) {
    int result = 9;
    ASSERT_EQ(show(&result), 0);
    const HWND frame = FindWindow(nullptr, kViewerTitle);
    ASSERT_NE(frame, nullptr);
    const HMENU menu = GetSystemMenu(frame, FALSE);
    ASSERT_NE(menu, nullptr);
    const int items = GetMenuItemCount(menu);
    ASSERT_GE(items, 2);
    // The system uses the low four bits of a window menu command, so an added item needs an id
    // that is a multiple of 16.
    EXPECT_EQ(GetMenuItemID(menu, items - 1), 16u);
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(items - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About");

    bool aboutShown = false, licenceShown = false;
    // The menu choice, both dialogs and the message box are all set up first, because the one
    // SendMessage below runs through the whole chain before it returns.
    automation::expectPopupMenu(16);
    automation::expectDialog("#100", [&](automation::ModalDialog& d) {
        aboutShown = true;
        // The licence opens from inside this click, while the About box is still up; the OK that
        // closes the About box comes after it.
        d.click(IDC_ABOUT_LICENSE);
        d.click(IDOK);
    });
    // The test program's folder holds no licence file.
    automation::expectMessageBox("Error opening license file", IDOK);
    // The licence dialog is expected even though its file could not be opened.
    automation::expectDialog("#184", [&](automation::ModalDialog& d) {
        licenceShown = true;
        d.click(IDOK);
    });
    // Bit 29 of the parameter says that Alt is held, which makes the space key open the window
    // menu.
    SendMessage(frame, WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29);
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(licenceShown);
    EXPECT_TRUE(IsWindow(frame)) << "the viewer stays open";
}

// A catalog of 42 keywords: the keyword drop-down of the search criteria
// opens wholly within the screen's work area with a scroll bar, and the
// last keyword is reached by the bar and by the keys.
TEST_F(Viewer, AKeywordDropDownOf42KeywordsStaysOnTheScreenAndScrolls) {
    AFX_MANAGE_STATE(PelloryModuleState())
    TempDir dir;
    std::string sql = CatalogFixtures::sampleSql();
    // Adds THEME 10 to THEME 40, 31 keywords, to the sample's 11, which makes 42.
    for (int i = 0; i < 31; ++i) sql += "INSERT INTO lmkeyw VALUES ('THEME " + std::to_string(10 + i) + "');\n";
    CatalogFixtures::makeSqlite(dir.file("TDL.DBC"), sql);
    setCatalogSetting("DatabasePath", dir.file("TDL.DBC"));
    int result = 9;
    ASSERT_EQ(show(&result), 0);
    auto* browse = dynamic_cast<CBrowseView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(browse, nullptr);
    CCriteriaPropPage* criteria = browse->SearchSheet()->CriteriaPage();
    ASSERT_TRUE(browse->SearchSheet()->SetActivePage(criteria));
    automation::pumpMessages();
    const HWND combo = ::GetDlgItem(criteria->m_hWnd, IDC_KEYWORD);
    ASSERT_NE(combo, nullptr);
    const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    ASSERT_EQ(n, 42);

    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT r, work;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.bottom, work.bottom);
    // The dropped list is a window of its own, so it is found by a point inside the dropped
    // rectangle. The class name check then proves that the point hit the list and not another
    // window.
    const HWND list = WindowFromPoint(POINT{r.left + 10, (r.top + r.bottom) / 2});
    char cls[32] = {};
    GetClassName(list, cls, sizeof cls);
    ASSERT_STREQ(cls, "ComboLBox");
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &si);
    // The page size is the number of rows in view. It must be less than the number of keywords, or
    // there would be nothing to scroll.
    const int rows = static_cast<int>(si.nPage);
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, n);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    GetScrollInfo(list, SB_VERT, &si);
    // The last position puts the final row at the bottom: with 42 keywords and, say, 10 rows in
    // view, that is 32.
    EXPECT_EQ(si.nPos, n - rows);
    // Back to the top, so that the last position seen after the key presses is the keys' doing and
    // not left over from the bar.
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);

    // The keys: Page Down, then Down to the last keyword, the view following.
    SendMessage(combo, WM_KEYDOWN, VK_NEXT, 0);
    // As many presses as there are keywords reach the end from any starting row; the extra ones
    // must stay on the last keyword, index 41, and not wrap round.
    for (int i = 0; i < n; ++i) SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), n - 1);
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nPos, n - rows);
    SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}
