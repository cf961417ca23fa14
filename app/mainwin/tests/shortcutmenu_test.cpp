// The menu key (Shortcut Menu) in outline mode: the group menu of the
// selection; without a selection the selected embedded object's menu, whose
// choice reaches the canvas; nothing without either.
#include "corvane/PCommandLog.h"
#include "designwin/POleWin.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

constexpr int kShortcutMenu = 154;

// Starts the program with one untitled design window. Both pointers are borrowed from that window
// and stay null if a cast fails, so tests assert canvas before calling embed, which uses it
// unchecked.
struct ShortcutDesk {
    apptest::StartedMainApp started;
    UnifiedWindow* w = nullptr;
    POleWin* canvas = nullptr;

    ShortcutDesk() {
        started.app.getMainFrame()->newUntitledDesignWindow();
        w = dynamic_cast<UnifiedWindow*>(started.app.getMainFrame()->getActiveDesignWin());
        canvas = w ? dynamic_cast<POleWin*>(w->getCanvas()) : nullptr;
    }
    // An embedded object at the design point, not selected.
    bool embed(const DPoint& at) {
        IDataObject* data = platform::ole::makeDataObject(S_OK);
        const bool made = canvas->dropData(data, at, DVASPECT_CONTENT) == S_OK;
        data->Release();
        // Index -1 clears the object selection, whatever the drop left selected.
        canvas->selectIndex(-1, 0);
        return made;
    }
    // The menu key; answers the menus it tracked.
    std::vector<automation::TrackedMenu> menuKey(int choose = 0) {
        // The list of tracked menus keeps growing, so the count taken here marks where this call's
        // menus begin: with 1 before and 2 after, the entry at index 1 is returned. The std::min
        // below keeps the start within the list should it have become shorter.
        const size_t before = automation::trackedMenus().size();
        // Without a script a tracked menu is dismissed.
        if (choose) automation::expectPopupMenu(choose);
        // The command goes straight to the main window; no key press is simulated.
        PEvent e(started.app.getMainFrame(), WM_COMMAND, kShortcutMenu, 0);
        started.app.getMainFrame()->processCommandEvent(e);
        automation::pumpMessages();
        const auto& all = automation::trackedMenus();
        std::vector<automation::TrackedMenu> shown(all.begin() + static_cast<long>(std::min(before, all.size())),
                                                   all.end());
        return shown;
    }
};

// Separators are left out, so front() is the first real item.
std::vector<std::string> textsOf(const automation::TrackedMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items)
        if (!item.separator) out.push_back(item.text);
    return out;
}

TEST(ShortcutMenu, WithoutASelectionTheSelectedObjectsMenuShowsAndItsChoiceReachesTheCanvas) {
    ShortcutDesk d;
    ASSERT_NE(d.canvas, nullptr);
    ASSERT_EQ(d.canvas->getOleState(), POleWin::kOleReady);
    EXPECT_TRUE(d.menuKey().empty()) << "no selection and no object: nothing";
    ASSERT_TRUE(d.embed(DPoint(0, 0)));
    EXPECT_TRUE(d.menuKey().empty()) << "an object that is not selected: nothing";

    d.canvas->selectIndex(0, 0);
    // The chosen command has been carried out by the time menuKey returns, which is why the site
    // count can be checked below.
    const std::vector<automation::TrackedMenu> shown = d.menuKey(POleWin::kDeleteCommand);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, d.canvas->getHWND());
    const std::vector<std::string> texts = textsOf(shown[0]);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "&Delete");
    // Shown on the canvas.
    RECT screen{};
    // A RECT's right and bottom edges lie outside it, hence the strict comparisons there.
    GetWindowRect(d.canvas->getHWND(), &screen);
    EXPECT_GE(shown[0].x, screen.left);
    EXPECT_LT(shown[0].x, screen.right);
    EXPECT_GE(shown[0].y, screen.top);
    EXPECT_LT(shown[0].y, screen.bottom);
    EXPECT_EQ(d.canvas->getSiteCount(), 0) << "Delete took the object away";
    PCommandLog* log = d.canvas->getCommandLog();
    ASSERT_TRUE(log && log->moreUndos());
    // One undo must bring the deleted object back, so the count returns from 0 to 1.
    log->undo();
    EXPECT_EQ(d.canvas->getSiteCount(), 1);
}

TEST(ShortcutMenu, ASelectionShowsItsGroupMenuAtTheWindow) {
    ShortcutDesk d;
    ASSERT_NE(d.canvas, nullptr);
    // The object is present but unselected, so a menu taken from it instead of the segment
    // selection would show up in the owner check.
    ASSERT_TRUE(d.embed(DPoint(0, 0)));
    d.w->insertSegment(new GenericSegment, 0, 0);
    d.w->setSelection(new PSelection(d.w->getDesign()->segment(0)), 1);
    const std::vector<automation::TrackedMenu> shown = d.menuKey();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, d.w->getHWND());
    const std::vector<std::string> texts = textsOf(shown[0]);
    // This fails if both texts are found together; a group menu with a &Delete of its own still
    // passes.
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "&Delete") == texts.end() ||
                std::find(texts.begin(), texts.end(), "&Object...") == texts.end())
        << "not the object's menu";

    // The selection is still in place, so the missing menu is due to the read-only state.
    d.w->setReadOnly(1);
    EXPECT_TRUE(d.menuKey().empty()) << "a read-only window shows none";
}

}  // namespace
