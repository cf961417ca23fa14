// The menu bar by keyboard, headless: the keys typed into a child window of
// a top-level window with a menu reach its bar through DefWindowProc (Alt and
// an underlined letter, F10, a lone Alt), and the pop-up they open is tracked
// as any pop-up menu is, so that a script chooses from it.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace w32test;
namespace automation = platform::automation;

namespace {

constexpr WPARAM kF10 = VK_F1 + 9;
constexpr LPARAM kAltDown = LPARAM(1) << 29, kRepeat = LPARAM(1) << 30, kGoingUp = LPARAM(1) << 31;

class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        AppendMenu(file, MF_STRING, 101, "&New");
        AppendMenu(edit, MF_STRING, 201, "&Undo");
        AppendMenu(view, MF_STRING, 301, "&Zoom");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
        top = CreateWindowEx(0, "LogWnd", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, bar, nullptr, nullptr);
        child = makeChild(top, 1, 0, 0, 100, 100);
        SetFocus(child);
    }
    void TearDown() override {
        if (IsWindow(top)) DestroyWindow(top);
        DestroyMenu(bar);
    }
    // Posts the key messages to the child as they come from a keyboard and
    // runs them as a message loop does.
    void keys(const std::vector<std::pair<UINT, WPARAM>>& typed) {
        for (const auto& [msg, vk] : typed) {
            const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
            const bool alt = vk == VK_MENU ? !up : automation::isKeyDown(VK_MENU);
            if (vk == VK_MENU) automation::setKeyDown(VK_MENU, !up);
            PostMessage(child, msg, vk, 1 | (alt ? kAltDown : 0) | (up ? kRepeat | kGoingUp : 0));
            automation::pumpMessages();
        }
    }
    // The commands the top-level window received.
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> r;
        for (const Logged& l : received())
            if (l.hwnd == top && l.msg == WM_COMMAND) r.push_back(LOWORD(l.wp));
        return r;
    }
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), edit = CreatePopupMenu(), view = CreatePopupMenu();
    HWND top = nullptr, child = nullptr;
};

TEST_F(MenuKeys, TheKeysOpenTheMenuTheyNameAndItsChoiceReachesTheWindow) {
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, WPARAM>> typed;
        const char* first;  // the first row of the pop-up tracked; null: none
    };
    const Case cases[] = {
        {"Alt+E",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'E'}, {WM_SYSKEYUP, 'E'}, {WM_SYSKEYUP, VK_MENU}},
         "&Undo"},
        {"Alt+V",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'V'}, {WM_SYSKEYUP, 'V'}, {WM_SYSKEYUP, VK_MENU}},
         "&Zoom"},
        {"F10", {{WM_SYSKEYDOWN, kF10}, {WM_SYSKEYUP, kF10}}, "&New"},
        {"a lone Alt, held long enough to repeat",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}},
         "&New"},
        {"Alt with a letter no title underlines",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Q'}, {WM_SYSKEYUP, 'Q'}, {WM_SYSKEYUP, VK_MENU}},
         nullptr},
        {"Alt and a click between its press and its release",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}, {WM_SYSKEYUP, VK_MENU}},
         nullptr},
        {"Alt and another key between",
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_KEYDOWN, VK_SHIFT}, {WM_SYSKEYUP, VK_MENU}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received().clear();
        const size_t before = automation::trackedMenus().size();
        // The script chooses the pop-up's first row.
        if (c.first)
            automation::expectPopupMenu(std::string(c.first) == "&Undo"   ? 201
                                        : std::string(c.first) == "&Zoom" ? 301
                                                                          : 101);
        keys(c.typed);
        if (!c.first) {
            EXPECT_EQ(automation::trackedMenus().size(), before);
            EXPECT_TRUE(commands().empty());
            continue;
        }
        ASSERT_EQ(automation::trackedMenus().size(), before + 1);
        const automation::TrackedMenu& shown = automation::trackedMenus().back();
        ASSERT_FALSE(shown.items.empty());
        EXPECT_EQ(shown.items[0].text, c.first);
        EXPECT_EQ(shown.owner, top);
        ASSERT_EQ(commands().size(), 1u);
        EXPECT_EQ(commands()[0], shown.items[0].id);
    }
    // A letter no title underlines is answered with a beep.
    EXPECT_GE(platform::countCalls("win32", "MessageBeep"), 1);
}

TEST_F(MenuKeys, AWindowWithoutAMenuOpensNothing) {
    HWND plain = makeTop("plain");
    HWND inner = makeChild(plain, 2);
    PostMessage(inner, WM_SYSKEYDOWN, kF10, 1);
    PostMessage(inner, WM_SYSKEYUP, kF10, 1 | kRepeat | kGoingUp);
    automation::pumpMessages();
    EXPECT_TRUE(automation::trackedMenus().empty());
    DestroyWindow(plain);
}

}  // namespace
