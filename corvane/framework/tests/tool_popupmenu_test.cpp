// The pop-up menu that tools show on their buttons: built with the window
// library's menu, tracked through the scripted answer.
#include "kestrow/PMenu.h"
#include "kestrow/PWindowObject.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::automation::expectPopupMenu;
using platform::automation::lastTrackedMenu;

class Owner : public PWindow {
public:
    Owner() : PWindow(nullptr, "Owner") { setInitialRect(0, 0, 100, 100); }
    int processCommandEvent(PEvent& e) override {
        commands.push_back(e.getCommandId());
        return 1;
    }
    std::vector<int> commands;
};

TEST(PopupMenu, ItemsReadBackAndTheSubmenuBelongsToItsMenu) {
    PMenu outer, inner;
    ASSERT_EQ(outer.create(), 1);
    ASSERT_EQ(inner.create(), 1);
    inner.addString(0xBB01, "First\tCtrl+F5");
    inner.addSeparator();
    inner.addString(0xBB03, "Last");
    ASSERT_EQ(outer.addMenu(&inner, ""), 1);
    outer.addString(7, "After");

    EXPECT_EQ(outer.getMenuItemCount(), 2);
    EXPECT_EQ(outer.getMenuItemID(0), -1);  // a submenu
    EXPECT_EQ(outer.getMenuItemID(1), 7);
    EXPECT_EQ(outer.getMenuItemID(2), -1);  // outside
    EXPECT_EQ(inner.getMenuItemCount(), 3);
    EXPECT_EQ(inner.getMenuItemID(1), 0);  // a separator
    EXPECT_EQ(inner.getMenuString(0), PString("First\tCtrl+F5"));
    EXPECT_EQ(inner.getMenuString(1), PString(""));
    char buf[4];
    EXPECT_EQ(GetMenuString(outer.getHMENU(), 0xBB03, buf, sizeof buf, MF_BYCOMMAND), 3);  // found in the submenu
    EXPECT_STREQ(buf, "Las");

    HMENU sub = inner.getHMENU();
    HMENU top = outer.getHMENU();
    EXPECT_EQ(GetSubMenu(top, 0), sub);
    // A menu cannot hold itself.
    EXPECT_EQ(AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(top), "loop"), FALSE);
    DestroyMenu(top);  // takes its submenu with it
    EXPECT_FALSE(IsMenu(top));
    EXPECT_FALSE(IsMenu(sub));
}

TEST(PopupMenu, TrackingAnswersTheScriptedChoiceAndPostsItToTheOwner) {
    auto* owner = new Owner;
    ASSERT_EQ(owner->create(), 1);
    PMenu menu;
    menu.create();
    menu.addString(0xBB01, "One");
    menu.addString(0xBB02, "Two");

    expectPopupMenu(0xBB02);
    EXPECT_EQ(menu.trackMenu(GPoint(30, 40), owner), 0xBB02);
    platform::automation::pumpMessages();
    EXPECT_EQ(owner->commands, std::vector<int>{0xBB02});
    ASSERT_NE(lastTrackedMenu(), nullptr);
    EXPECT_EQ(lastTrackedMenu()->x, 30);
    EXPECT_EQ(lastTrackedMenu()->y, 40);
    EXPECT_EQ(lastTrackedMenu()->answer, 0xBB02);

    // Without a script the user dismisses the menu: nothing is chosen or sent.
    EXPECT_EQ(menu.trackMenu(GPoint(0, 0), owner), 0);
    platform::automation::pumpMessages();
    EXPECT_EQ(owner->commands.size(), 1u);

    // A script naming no item of the menu is a mistake in the test.
    expectPopupMenu(0xBB09);
    EXPECT_THROW(menu.trackMenu(GPoint(0, 0), owner), platform::automation::UnscriptedModal);
    EXPECT_TRUE(platform::automation::unusedPopupMenuScripts().empty());
    owner->deleteWindow();
}

}  // namespace
