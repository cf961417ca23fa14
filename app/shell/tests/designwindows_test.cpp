// Several design windows in the main window: each has a caption naming its
// design, the Window menu lists them and switches between them, Ctrl+F6
// cycles through them, Tile and Cascade arrange them, and File > Close
// closes the active one only, asking first about unsaved changes.
#include "corvane/PCommandLog.h"
#include "designwin/MenuPopups.h"
#include "kestrow/PMenu.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// The ids the tests send as WM_COMMAND. The windows listed in the Window menu have consecutive ids
// from kFirstListed on, so the second one opened is 0xFF00 + 1 = 0xFF01.
constexpr int kCmdClose = 107, kCmdCascade = 267, kCmdTile = 268, kFirstListed = 0xFF00;

// Drives the main window inside the test process with commands and key messages, then reads the
// result back from menus, rectangles and captions. Tests start with compound.tvx active, since it
// was opened last.
class DesignWindows : public ::testing::Test {
protected:
    void SetUp() override {
        main()->show(SW_SHOW);
        // The order of opening fixes the indices the tests rely on: windows[0] is shapes.tvx and
        // windows[1] is compound.tvx, listed in the menu as 1 and 2.
        for (const char* name : {"shapes.tvx", "compound.tvx"}) {
            UnifiedWindow* w = main()->openFileWithOwnFormat(
                PString((std::filesystem::path(BRIND_SAMPLES_DIR) / "designs" / name).string()), 0, 1);
            // A fatal failure here also keeps the test body from running, so no test reads an
            // index that was never filled.
            ASSERT_NE(w, nullptr) << name;
            windows.push_back(w);
        }
        automation::pumpMessages();
    }
    MainWindow* main() { return started.app.getMainFrame(); }
    // The pop-up of the bar that holds Cascade.
    HMENU windowMenu() {
        PMenu bar;
        bar.attachMenu(GetMenu(main()->getHWND()));
        // Found from the menu bar alone, so a test can compare it with the menu the main window
        // itself reports.
        return ::getWindowMenu(bar);
    }
    // The window menu's list of windows, "&1 caption", with "*" before the
    // checked one.
    std::vector<std::string> listed() {
        std::vector<std::string> r;
        HMENU menu = main()->getWindowMenu();
        // A null menu ends the loop at once and gives an empty list.
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            const UINT id = GetMenuItemID(menu, i);
            // Entries with lower ids, such as Tile (268), are passed over. GetMenuItemID gives -1
            // for an item that opens a submenu; as a UINT that is above 0xFF00, so it needs its
            // own check.
            if (id < static_cast<UINT>(kFirstListed) || id == static_cast<UINT>(-1)) continue;
            char text[300] = {};
            GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const bool checked = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
            // Cuts the caption at the first " - ", so a checked "&2 compound.tvx - ..." becomes
            // "*&2 compound.tvx". Text without " - " is kept whole.
            r.push_back((checked ? "*" : "") + std::string(text).substr(0, std::string(text).find(" - ")));
        }
        return r;
    }
    // SendMessage returns only after the command was handled, and the pump then delivers what was
    // posted meanwhile. An answer to a message box must therefore be set before the call.
    void command(WPARAM id) {
        SendMessage(main()->getHWND(), WM_COMMAND, id, 0);
        automation::pumpMessages();
    }
    // Ctrl+F6 (with Shift: backwards) as the main loop takes it.
    void ctrlF6(bool shift = false) {
        // WM_KEYDOWN carries only the F6 key, so Ctrl and Shift must be set as held before the
        // message is handled.
        automation::setKeyDown(VK_CONTROL, true);
        automation::setKeyDown(VK_SHIFT, shift);
        PostMessage(GetFocus() ? GetFocus() : main()->getHWND(), WM_KEYDOWN, VK_F1 + 5, 1);
        int code = 0;
        MSG m;
        // Peeking without removing leaves the message for eventLoopStep to take, and ends the loop
        // once the queue is empty.
        while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && main()->eventLoopStep(code)) {
        }
        // Released again so that later input does not see the keys as held.
        automation::setKeyDown(VK_CONTROL, false);
        automation::setKeyDown(VK_SHIFT, false);
    }
    static RECT rectOf(PWindowObject* w) {
        RECT r{};
        GetWindowRect(w->getHWND(), &r);
        return r;
    }
    static std::string caption(PWindowObject* w) {
        char text[300] = {};
        GetWindowText(w->getHWND(), text, sizeof text);
        return text;
    }
    apptest::StartedMainApp started;
    // The fixture does not delete these. A closed window's pointer must not be used any more.
    std::vector<UnifiedWindow*> windows;
};

TEST_F(DesignWindows, EachWindowHasACaptionNamingItsDesignAboveItsClientArea) {
    for (UnifiedWindow* w : windows) {
        // WS_CAPTION consists of two bits, so the whole mask is compared; a plain border alone
        // would pass a test for non-zero.
        EXPECT_EQ(GetWindowLong(w->getHWND(), GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
        RECT client{};
        GetClientRect(w->getHWND(), &client);
        const RECT outer = rectOf(w);
        // The client rectangle starts at 0, so its bottom is its height. The difference must be
        // exactly the caption, with no further frame above or below.
        EXPECT_EQ(outer.bottom - outer.top - client.bottom, GetSystemMetrics(SM_CYCAPTION));
    }
    // rfind with position 0 matches only at the start of the caption.
    EXPECT_EQ(caption(windows[0]).rfind("shapes.tvx - ", 0), 0u) << caption(windows[0]);
    EXPECT_EQ(caption(windows[1]).rfind("compound.tvx - ", 0), 0u) << caption(windows[1]);
}

TEST_F(DesignWindows, TheWindowMenuListsTheWindowsAndSwitchesBetweenThem) {
    EXPECT_EQ(main()->getWindowMenu(), windowMenu());
    EXPECT_EQ(listed(), (std::vector<std::string>{"&1 shapes.tvx", "*&2 compound.tvx"}));
    EXPECT_EQ(main()->getActiveDesignWin(), windows[1]);
    command(kFirstListed);
    EXPECT_EQ(main()->getActiveDesignWin(), windows[0]);
    // Switching moves the check mark, while the numbers stay in the order of opening.
    EXPECT_EQ(listed(), (std::vector<std::string>{"*&1 shapes.tvx", "&2 compound.tvx"}));
    // The active window is drawn over the others.
    HWND frame = main()->getHWND();
    std::vector<HWND> order;
    // Other children of the main window are left out, so only the order of the two design windows
    // is compared.
    for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c == windows[0]->getHWND() || c == windows[1]->getHWND()) order.push_back(c);
    EXPECT_EQ(order, (std::vector<HWND>{windows[1]->getHWND(), windows[0]->getHWND()}));
    command(kFirstListed + 1);
    EXPECT_EQ(main()->getActiveDesignWin(), windows[1]);
}

TEST_F(DesignWindows, CtrlF6CyclesThroughTheWindows) {
    ctrlF6();
    EXPECT_EQ(main()->getActiveDesignWin(), windows[0]);
    ctrlF6();
    EXPECT_EQ(main()->getActiveDesignWin(), windows[1]);
    // With two windows, a step backwards from the second also leads to the first.
    ctrlF6(true);
    EXPECT_EQ(main()->getActiveDesignWin(), windows[0]);
}

TEST_F(DesignWindows, TilePutsEveryWindowInViewAndCascadeStepsThem) {
    command(kCmdTile);
    const RECT a = rectOf(windows[0]), b = rectOf(windows[1]);
    // Edges may touch: right and bottom lie just outside a rectangle, so a.right == b.left is no
    // overlap.
    EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top) << "no overlap";
    RECT frame{};
    GetWindowRect(main()->getHWND(), &frame);
    for (const RECT& r : {a, b}) {
        EXPECT_GE(r.left, frame.left);
        EXPECT_LE(r.right, frame.right);
        // Guards against windows that avoid overlapping only by shrinking to almost nothing.
        EXPECT_GT(r.right - r.left, 100);
        EXPECT_GT(r.bottom - r.top, 100);
    }
    command(kCmdCascade);
    const RECT c = rectOf(windows[0]), d = rectOf(windows[1]);
    // The active one last, one step below and right of the other.
    EXPECT_GT(d.left, c.left);
    // With a frame of 3 and a caption of 20, for example, the second window would lie 23 lower,
    // leaving the first one's caption in view.
    EXPECT_EQ(d.top - c.top, GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(DesignWindows, FileCloseClosesTheActiveWindowOnlyAndAsksFirstWhenItChanged) {
    // Changed: the question comes, and Cancel keeps it open.
    windows[1]->getCommandLog()->markUnsaved();
    automation::expectMessageBox("", 1);  // Cancel
    command(kCmdClose);
    // Checked before anything else, as the later steps mean nothing if the question was not asked
    // exactly once.
    ASSERT_EQ(automation::shownMessageBoxes().size(), 1u);
    EXPECT_TRUE(IsWindow(windows[1]->getHWND()));
    EXPECT_EQ(listed().size(), 2u);
    // No: closed without saving.
    automation::expectMessageBox("", 3);
    // The design is still marked unsaved after Cancel, so closing asks again without another
    // markUnsaved.
    command(kCmdClose);
    EXPECT_EQ(main()->getActiveDesignWin(), windows[0]);
    EXPECT_TRUE(IsWindow(windows[0]->getHWND()));
    EXPECT_EQ(main()->getMDIChildren().length(), 1);
    // The closed window's entry is gone, and the remaining one is checked as active.
    EXPECT_EQ(listed(), (std::vector<std::string>{"*&1 shapes.tvx"}));
    // The last one: closed without a question, as it was not changed.
    command(kCmdClose);
    // With no design window left there is no active one, yet the main window stays open.
    EXPECT_EQ(main()->getActiveDesignWin(), nullptr);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(IsWindow(main()->getHWND()));
}

}  // namespace
