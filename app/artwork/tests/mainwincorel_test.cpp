// The main window as the frame of a hosted drawing, against the fake
// drawing server: opening once, refusing a second, saying why an opening
// failed and leaving nothing behind, greying the opening commands while a
// document is hosted, and merging the drawing's menus.
#include "artwork/CComDoc.h"
#include "artwork/CorelVersion.h"
#include "artwork/MainWinCorel.h"
#include "core/platform.h"
#include "corel/server.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include "win32/registry.h"
#include "win32/windows.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::automation::expectMessageBox;

constexpr const char* kSettingsKey = "Software\\Corel\\CorelDRAW\\14.0\\CorelDRAW";

// Members are destroyed in reverse order once the destructor body has run: the window goes first,
// then the frame, the folder and at last the application. The frame therefore still exists while
// its main window is being destroyed.
struct FrameFixture {
    FakeToolApp app;
    TempDir dir;
    MainWinCorel frame;
    HWND main = nullptr;
    HMENU menu = nullptr;

    FrameFixture() {
        // The frame's title and messages come from these ids, so a test can tell by the text which
        // failure was reported.
        for (auto [id, t] :
             std::initializer_list<std::pair<int, const char*>>{{2323, "&File"},
                                                                {3140, "Ostravel"},
                                                                {3141, "unable to activate Ostravel"},
                                                                {3142, "Ostravel is already running"},
                                                                {3143, "Warning!"},
                                                                {3421, "unable to establish a connection"},
                                                                {3422, "unable to prepare Ostravel"}})
            getStringResManager()->setString(id, t);
        // The server alone does not make an opening succeed: without install() below,
        // openCorelDocument() still ends with the activation message.
        platform::corel::installServer();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "CorelFrameTestMain";
        RegisterClass(&wc);
        main = CreateWindowEx(0, "CorelFrameTestMain", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                              nullptr, nullptr);
        ShowWindow(main, SW_SHOW);
        menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        // The first six ids are the commands that must be greyed while a drawing is hosted; 103 is
        // the control that has to stay usable throughout.
        for (UINT id : {101u, 102u, 222u, 132u, 141u, 246u, 103u}) AppendMenu(file, MF_STRING, id, "item");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        ::SetMenu(main, menu);
        frame.setMainWindow(main, nullptr);
    }
    ~FrameFixture() { DestroyWindow(main); }
    // Plants what an opening has to find: the class id in the registry, the setup folder, and a
    // program file under Programs in that folder. It has to run before openCorelDocument().
    void install() {
        std::string folder = dir.file("corel14");
        platform::registry::setString(HKEY_CLASSES_ROOT,
                                      "CLSID\\{" + guidToString(platform::corel::CLSID_Drawing14).str() + "}", "", "x");
        platform::registry::setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14",
                                      "Destination", folder);
        fs::create_directories(fs::path(folder) / "Programs");
        std::ofstream(fs::path(folder) / "Programs" / "CorelDRW.EXE") << "program";
    }
    // Asks the fixture's own menu by command id, which also searches its popups, even while the
    // window shows another menu. GetMenuState returns -1 for an unknown id, and that would read as
    // greyed, so ask only about ids appended in the constructor.
    bool greyed(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    // The text set beforehand survives when the lookup finds nothing, so "(no key)" means that no
    // workspace value is stored.
    std::string lastWorkspace() const {
        CorelVersion14 v;
        PString out = "(no key)";
        v.getLastWorkspaceUsed(out);
        return out.str();
    }
};

TEST(CorelFrame, WithoutADrawingProgramOpeningSaysSoAndLeavesNothing) {
    FrameFixture f;
    // The expected box is announced before the call that raises it, with the button that answers
    // it.
    expectMessageBox("unable to activate Ostravel", IDOK);
    EXPECT_EQ(f.frame.openCorelDocument(), 0);
    EXPECT_EQ(f.frame.getHostedDocument(), nullptr);
    EXPECT_EQ(::GetWindow(f.main, GW_CHILD), nullptr);  // no document window stays
    EXPECT_EQ(f.lastWorkspace(), "(no key)");
    for (UINT id : {101u, 102u, 222u, 132u, 141u, 246u}) EXPECT_FALSE(f.greyed(id)) << id;
    EXPECT_EQ(f.frame.isInPlace(), 0);
}

TEST(CorelFrame, OpensOnceGreysTheOpeningCommandsAndGivesThemBack) {
    FrameFixture f;
    f.install();
    // Stored before the opening so that the takeover shows: the value differs while the drawing is
    // hosted and must be this one again after closing.
    platform::registry::setString(HKEY_CURRENT_USER, kSettingsKey, "LastWorkspaceUsed", "theirs.cwf");
    ASSERT_EQ(f.frame.openCorelDocument(), 1);
    CComDoc* doc = f.frame.getHostedDocument();
    ASSERT_NE(doc, nullptr);
    for (UINT id : {101u, 102u, 222u, 132u, 141u, 246u}) EXPECT_TRUE(f.greyed(id)) << id;
    EXPECT_FALSE(f.greyed(103));
    char title[32];
    GetWindowText(doc->getWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Ostravel");
    EXPECT_NE(f.frame.getActiveObject(), nullptr);
    // The drawing's menus: the system's own first, as "&File".
    HMENU shown = GetMenu(f.main);
    // A different handle proves that the window shows a merged menu; greyed() above still looked
    // at f.menu, which is kept for later.
    ASSERT_NE(shown, f.menu);
    char text[32];
    GetMenuString(shown, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");
    // Positions count from zero, so this is the third entry of the first popup.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(shown, 0), 2), static_cast<UINT>(kCorelMenuSwitch));
    EXPECT_NE(f.lastWorkspace(), "theirs.cwf");

    // The refusal must leave the first document in place, hence the comparison with the same
    // pointer afterwards.
    expectMessageBox("Ostravel is already running", IDOK);
    EXPECT_EQ(f.frame.openCorelDocument(), 0);
    EXPECT_EQ(f.frame.getHostedDocument(), doc);

    // Closing goes through the menu command here, and it must undo the whole opening: the greyed
    // items, the active object, the server's objects and the workspace value.
    f.frame.onCorelMenuCommand(kCorelMenuClose);
    EXPECT_EQ(f.frame.getHostedDocument(), nullptr);
    for (UINT id : {101u, 102u, 222u, 132u, 141u, 246u}) EXPECT_FALSE(f.greyed(id)) << id;
    EXPECT_EQ(f.frame.getActiveObject(), nullptr);
    EXPECT_EQ(platform::corel::liveObjects(), 0);
    // The drawing program's own workspace comes back with the closed site.
    EXPECT_EQ(f.lastWorkspace(), "theirs.cwf");
}

TEST(CorelFrame, AConnectionOrExchangeThatFailsClosesTheDocumentAgain) {
    // Each row pairs the server call that is made to fail with the text the user then gets.
    struct Case {
        const char* member;
        const char* message;
    } cases[] = {{"Document.0013", "unable to establish a connection"}, {"Application.006C", "unable to prepare"}};
    for (const Case& c : cases) {
        // A fresh fixture for each row keeps the menu state and registry entries of one failure
        // from hiding those of the next.
        FrameFixture f;
        f.install();
        // With install() done the program is found, so the opening gets past activation and fails
        // at this call. Otherwise the activation message would come instead.
        platform::corel::failNext(c.member, E_FAIL);
        expectMessageBox(c.message, IDOK);
        EXPECT_EQ(f.frame.openCorelDocument(), 0) << c.member;
        EXPECT_EQ(f.frame.getHostedDocument(), nullptr);
        EXPECT_FALSE(f.greyed(101));
        EXPECT_EQ(platform::corel::liveObjects(), 0);
        EXPECT_EQ(f.frame.isInPlace(), 0);
    }
}

TEST(CorelFrame, TheFrameAnswersAsAnInPlaceFrame) {
    FrameFixture f;
    void* out = nullptr;
    EXPECT_EQ(f.frame.QueryInterface(IID_IOleInPlaceSite, &out), E_NOINTERFACE);
    ASSERT_EQ(f.frame.QueryInterface(IID_IOleWindow, &out), S_OK);
    // A successful QueryInterface adds a reference, which is given back here; the refused one
    // above added none.
    f.frame.Release();
    // S_FALSE tells the caller that the key was not handled.
    EXPECT_EQ(f.frame.TranslateAccelerator(nullptr, 0), S_FALSE);
    HWND window = nullptr;
    EXPECT_EQ(f.frame.GetWindow(&window), S_OK);
    EXPECT_EQ(window, f.main);
    // Without a shared menu while the main menu shows, nothing changes.
    const int before = platform::countCalls("ole", "OleSetMenuDescriptor");
    EXPECT_EQ(f.frame.SetMenu(nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(platform::countCalls("ole", "OleSetMenuDescriptor"), before);
    EXPECT_EQ(GetMenu(f.main), f.menu);
    // Without setMainWindow() there is no window to report or to give border space on, and both
    // calls answer S_FALSE instead of failing.
    MainWinCorel unattached;
    EXPECT_EQ(unattached.GetWindow(&window), S_FALSE);
    EXPECT_EQ(unattached.SetBorderSpace(nullptr), S_FALSE);
}

}  // namespace
