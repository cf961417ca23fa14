// The main window's frame part driving the exchange with the fake drawing:
// the link to one design window, the Switch that brings the drawing's
// shapes into that window alone, the drawing's own menu commands going to
// the drawing, and the drawing closing with its linked window.
#include "artwork/CComDoc.h"
#include "artwork/CorelVersion.h"
#include "artwork/MainWinCorel.h"
#include "core/platform.h"
#include "corel/server.h"
#include "corvane/PCommandLog.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/menu.h"
#include "win32/registry.h"
#include "win32/windows.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using apptest::StartedApp;

constexpr UINT kFrameXOstravel = 227, kFrameXShowInDrawing = 0x7E00;

void frameXInstall(const TempDir& dir) {
    const std::string folder = dir.file("corel14");
    platform::registry::setString(HKEY_CLASSES_ROOT,
                                  "CLSID\\{" + guidToString(platform::corel::CLSID_Drawing14).str() + "}", "", "x");
    platform::registry::setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14",
                                  "Destination", folder);
    fs::create_directories(fs::path(folder) / "Programs");
    std::ofstream(fs::path(folder) / "Programs" / "CorelDRW.EXE") << "program";
}

platform::corel::Shape frameXSquare() {
    platform::corel::Shape s;
    platform::corel::SubPath p;
    p.nodes = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    p.segments.resize(4);
    p.closed = true;
    s.curve.subPaths.push_back(p);
    s.fillType = platform::corel::kUniformFill;
    return s;
}

TEST(CorelFrameExchange, SwitchReadsTheDrawingIntoTheLinkedWindowAloneAndTheDrawingClosesWithIt) {
    StartedApp app;
    TempDir dir;
    frameXInstall(dir);
    platform::corel::installServer();
    app.workstation.setcorelShowDialog(0);
    UnifiedWindow* linked = app.openWindow<UnifiedWindow>(PString("Linked"));
    UnifiedWindow* other = app.openWindow<UnifiedWindow>(PString("Other"));
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(other, nullptr);

    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CorelFrameExchangeMain";
    RegisterClass(&wc);
    HWND main = CreateWindowEx(0, "CorelFrameExchangeMain", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
    HMENU menu = CreateMenu();
    HMENU tools = CreatePopupMenu();
    AppendMenu(tools, MF_STRING | MF_GRAYED, kFrameXOstravel, "&Ostravel");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "&Tools");
    ::SetMenu(main, menu);
    MainWinCorel frame;
    frame.setMainWindow(main, nullptr);

    ASSERT_EQ(frame.openCorelDocument(), 1);
    CComDoc* doc = frame.getHostedDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame.linkDesignWindow(nullptr), 0);
    ASSERT_EQ(frame.linkDesignWindow(linked), 1);
    EXPECT_EQ(frame.linkDesignWindow(other), 1) << "the live link stays";
    EXPECT_EQ(doc->getLinkedWindow(), linked);
    platform::corel::lastDocument()->addShape(frameXSquare());

    // Another window: the menu item comes back, nothing is read.
    frame.switchToDesign(other);
    EXPECT_EQ(GetMenuState(menu, kFrameXOstravel, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(linked->getUnifiedDesign()->numSegs(), 0);
    EXPECT_EQ(other->getUnifiedDesign()->numSegs(), 0);

    // Switch: the square becomes a new segment of the linked window, one
    // undoable step.
    frame.onCorelMenuCommand(kCorelMenuSwitch);
    EXPECT_EQ(linked->getUnifiedDesign()->numSegs(), 1);
    EXPECT_EQ(other->getUnifiedDesign()->numSegs(), 0);
    ASSERT_NE(linked->getCommandLog(), nullptr);
    EXPECT_TRUE(linked->getCommandLog()->moreUndos());

    // The drawing's own menu reaches the drawing; the container's does not.
    const int shows = platform::corel::countCalls("Menu.Show");
    EXPECT_TRUE(frame.routeObjectCommand(kFrameXShowInDrawing));
    EXPECT_EQ(platform::corel::countCalls("Menu.Show"), shows + 1);
    EXPECT_FALSE(frame.routeObjectCommand(kCorelMenuSave));

    // Another window closing leaves the drawing; the linked one takes it
    // along, and the main menu shows again.
    frame.closeIfLinked(other);
    EXPECT_EQ(frame.getHostedDocument(), doc);
    frame.closeIfLinked(linked);
    EXPECT_EQ(frame.getHostedDocument(), nullptr);
    EXPECT_EQ(GetMenu(main), menu);
    EXPECT_EQ(platform::corel::liveObjects(), 0);
    DestroyWindow(main);
}

}  // namespace
