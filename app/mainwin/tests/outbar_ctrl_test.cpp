// The workspace bar control: its content operations and their open folder,
// the removed store, geometry, scroll arrows, the slide, presses and the
// context menu, as its owner hears them.
#include "core/platform.h"
#include "kestrow/PImageList.h"
#include "mainwin/COutBarCtrl.h"
#include "resources/ToolBarPictures.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The owner: keeps the notifications and answers them with `answer`.
class Owner : public CWnd {
public:
    Owner() {
        CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 700, nullptr,
                 nullptr);
    }
    // Takes the bar's notices and passes everything else on. What it returns is the owner's
    // verdict: the drag test sets answer to 0 to refuse a move and to 1 to allow it.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kMsgOutBar) {
            notices.push_back({static_cast<int>(wp), lp});
            // For this code lp is a pointer, so the record is copied while the call lasts; notices
            // keeps just the raw value.
            if (wp == kNoticeButtonMoved) moved = *reinterpret_cast<BarNotice*>(lp);
            return answer;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
    struct Notice {
        int code;
        LPARAM lp;
    };
    std::vector<Notice> notices;
    BarNotice moved;
    LRESULT answer = 1;
};

struct Bar {
    // Declared before bar: its window has to exist when the bar is created on it, and it is
    // destroyed after the bar.
    Owner owner;
    COutBarCtrl bar;
    explicit Bar(int height = 300) {
        bar.CreateOn(WS_VISIBLE, RECT{0, 0, 200, height}, owner.GetSafeHwnd(), 1);
        // Switches the slide off so that opening a folder takes no steps and no clock time; the
        // slide test switches it on again.
        bar.SetBarStyle(bar.GetBarStyle() & ~COutBarCtrl::kAnimateSlide);
    }
    void folders(int n) {
        for (int i = 0; i < n; ++i) bar.AppendFolder(CString(std::string(1, static_cast<char>('A' + i))), i << 16);
    }
    std::vector<int> data(int folder) {
        std::vector<int> out;
        for (int i = 0; i < bar.ButtonCount(folder); ++i) out.push_back(bar.ButtonData(folder, i));
        return out;
    }
    // Delivers what has been posted, including notices to the owner, and returns as soon as the
    // queue is empty.
    void pump() {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }
};

TEST(OutBarCtrl, TheOpenFolderFollowsInsertsAndDeletes) {
    struct Case {
        const char* what;
        int open;
        void (*act)(COutBarCtrl&);
        int expected;
    } cases[] = {
        {"insert before the open one", 2, [](COutBarCtrl& b) { b.InsertFolderAt(1, "N", 0); }, 3},
        {"insert after the open one", 1, [](COutBarCtrl& b) { b.InsertFolderAt(3, "N", 0); }, 1},
        {"insert at -1 appends", 1, [](COutBarCtrl& b) { EXPECT_EQ(b.InsertFolderAt(-1, "N", 0), 4); }, 1},
        {"insert at count appends", 1, [](COutBarCtrl& b) { EXPECT_EQ(b.InsertFolderAt(4, "N", 0), 4); }, 1},
        {"delete the open last folder", 3, [](COutBarCtrl& b) { b.DeleteFolder(3); }, 2},
        {"delete folder 1 with folder 3 open", 3, [](COutBarCtrl& b) { b.DeleteFolder(1); }, 0},
        {"delete the open first folder", 0, [](COutBarCtrl& b) { b.DeleteFolder(0); }, 0},
        {"delete a folder after the open one", 1, [](COutBarCtrl& b) { b.DeleteFolder(2); }, 1},
    };
    // Deleting at or before the open folder opens the one before the deleted one, with 0 as the
    // least: with 3 open, deleting 1 gives 0, not 2. Deleting after the open one, or inserting
    // after it, changes nothing; inserting before it shifts it by one, from 2 to 3.
    for (const Case& c : cases) {
        Bar b;
        b.folders(4);
        b.bar.currentFolder = c.open;
        c.act(b.bar);
        EXPECT_EQ(b.bar.currentFolder, c.expected) << c.what;
    }
    Bar one;
    one.folders(1);
    one.bar.DeleteFolder(0);
    EXPECT_EQ(one.bar.currentFolder, -1);
}

TEST(OutBarCtrl, RemovedButtonsComeBackInTheirPlaces) {
    Bar b;
    b.folders(3);
    for (int i = 0; i < 4; ++i) b.bar.InsertButton(1, -1, "x", i, 100 + i);
    b.bar.InsertButton(2, -1, "y", 0, 200);
    // The last argument of 1 keeps a record for restoring. Removing 101 from place 1 moves 103
    // from place 3 to 2.
    b.bar.DeleteButton(1, 1, 1);
    b.bar.DeleteButton(1, 2, 1);  // 103, now at 2
    b.bar.DeleteButton(2, 0, 1);
    EXPECT_EQ(b.bar.removedCount(), 2);  // one record per folder key
    EXPECT_EQ(b.data(1), (std::vector<int>{100, 102}));
    b.bar.DeleteFolder(2);  // its record recreates it
    b.bar.RestoreRemovedButtons();
    EXPECT_EQ(b.bar.removedCount(), 0);
    // Undoing the removals last one first gives this order: 103 back at 2 makes 100, 102, 103,
    // then 101 at 1 completes it. The other way round, 101 at 1 and then 103 at 2, would end as
    // 100, 101, 103, 102.
    EXPECT_EQ(b.data(1), (std::vector<int>{100, 101, 102, 103}));
    ASSERT_EQ(b.bar.FolderCount(), 3);
    EXPECT_EQ(std::string(b.bar.FolderName(2).GetString()), "C");
    EXPECT_EQ(b.data(2), (std::vector<int>{200}));
    b.bar.RestoreRemovedButtons();
    EXPECT_EQ(b.data(1).size(), 4u);
    // A button removed without keeping is gone for good.
    b.bar.DeleteButton(1, 0, 0);
    b.bar.RestoreRemovedButtons();
    EXPECT_EQ(b.data(1), (std::vector<int>{101, 102, 103}));
}

TEST(OutBarCtrl, HeadersStackAroundTheOpenFolder) {
    Bar b(300);
    b.folders(3);
    // Headers up to and including the open one stack from the top, the rest from the bottom. Each
    // is 22 high: -1 to 21, 21 to 43, and 278 to 300 for the last. The open folder's buttons get
    // what lies between, 43 to 278.
    b.bar.currentFolder = 1;
    RECT r{};
    ASSERT_TRUE(b.bar.FolderHeaderRect(0, r));
    EXPECT_EQ(r.top, -1);
    ASSERT_TRUE(b.bar.FolderHeaderRect(1, r));
    EXPECT_EQ(r.top, 21);
    ASSERT_TRUE(b.bar.FolderHeaderRect(2, r));
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(r.top, 278);
    EXPECT_FALSE(b.bar.FolderHeaderRect(3, r));
    const RECT area = b.bar.FolderAreaRect();
    EXPECT_EQ(area.top, 43);
    EXPECT_EQ(area.bottom, 278);
}

TEST(OutBarCtrl, ArrowsShowWhatIsOutOfView) {
    Bar b(120);
    b.folders(1);
    PImageList small(16, 15);
    small.add(GBitmap(16 * 3, 15, RGB(0, 0, 255)), RGB(192, 192, 192));
    b.bar.SetImageList(&small, 0);
    b.bar.SetSmallIcons(1);
    b.bar.InsertButton(0, -1, "a", 0, 1);
    // UpdateWindow paints within the call, so the arrow flags are read after a paint with the
    // current buttons and scroll position.
    auto paint = [&] {
        b.bar.Invalidate(FALSE);
        b.bar.UpdateWindow();
    };
    paint();
    EXPECT_FALSE(b.bar.isUpShown());
    EXPECT_FALSE(b.bar.isDownShown());
    for (int i = 0; i < 10; ++i) b.bar.InsertButton(0, -1, "a", 0, 2 + i);
    paint();
    EXPECT_FALSE(b.bar.isUpShown());
    EXPECT_TRUE(b.bar.isDownShown());
    b.bar.setFirstVisible(10);
    paint();
    EXPECT_TRUE(b.bar.isUpShown());
    EXPECT_FALSE(b.bar.isDownShown());
    // A change of view scrolls back to the first button.
    b.bar.SetNamesShown(1);
    EXPECT_EQ(b.bar.getFirstVisible(), 0);
}

TEST(OutBarCtrl, TheSlideRunsOnlyWhenAllowedAndTheFolderChanges) {
    Bar b;
    b.folders(3);
    b.bar.SetSlideDelay(20);
    // Reads the number of slide steps counted so far. The count is not reset between the checks;
    // the product with the delay at the end holds because the earlier SelectFolder calls added
    // none.
    auto steps = [] { return platform::countCalls("mainwin", "outbarSlideStep"); };
    b.bar.SelectFolder(2);
    EXPECT_EQ(steps(), 0);
    b.bar.SetBarStyle(b.bar.GetBarStyle() | COutBarCtrl::kAnimateSlide);
    const DWORD before = GetTickCount();
    b.bar.SelectFolder(2);
    EXPECT_EQ(steps(), 0);
    b.bar.SelectFolder(0);
    EXPECT_GT(steps(), 0);
    // Each step rests for the slide delay, on the controllable clock.
    EXPECT_EQ(GetTickCount() - before, static_cast<DWORD>(steps() * 20));
    ASSERT_FALSE(b.owner.notices.empty());
    EXPECT_EQ(b.owner.notices.back().code, kNoticeFolderOpened);
    EXPECT_EQ(b.owner.notices.back().lp, 0);
}

LPARAM outbarCtrlAt(int x, int y) { return MAKELPARAM(x, y); }

TEST(OutBarCtrl, PressesOpenFoldersClickAndDragButtons) {
    Bar b;
    b.folders(3);
    PImageList large(27, 25);
    large.add(GBitmap(27 * 4, 25, RGB(0, 0, 255)), RGB(192, 192, 192));
    b.bar.SetImageList(&large, 1);
    b.bar.SetSmallIcons(0);
    for (int i = 0; i < 3; ++i) b.bar.InsertButton(0, -1, "x", i, 10 + i);
    HWND h = b.bar.GetSafeHwnd();

    // A header pressed and released on another header opens that one.
    RECT third{};
    b.bar.FolderHeaderRect(2, third);
    // The release is posted before the press is sent, here and in the drag below. SendMessage
    // returns only when the press has been handled, so the release is already waiting, whether the
    // bar follows the mouse inside that call or leaves it to the pump.
    PostMessage(h, WM_LBUTTONUP, 0, outbarCtrlAt(5, 5));
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, outbarCtrlAt(5, 5));
    b.pump();
    EXPECT_EQ(b.bar.currentFolder, 0);
    PostMessage(h, WM_LBUTTONUP, 0, outbarCtrlAt(5, third.top + 5));
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, outbarCtrlAt(5, 5));
    b.pump();
    EXPECT_EQ(b.bar.currentFolder, 2);
    b.bar.SelectFolder(0);

    // A click on a button, even the active one, is posted as notice 1.
    const RECT icon = b.bar.ButtonIconRect(0, 1);
    const int x = (icon.left + icon.right) / 2, y = (icon.top + icon.bottom) / 2;
    for (int n = 0; n < 2; ++n) {
        // Cleared in each round, so a size of 1 shows that each click sends one notice; the second
        // round clicks the button that the first made active.
        b.owner.notices.clear();
        PostMessage(h, WM_LBUTTONUP, 0, outbarCtrlAt(x, y));
        SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, outbarCtrlAt(x, y));
        b.pump();
        ASSERT_EQ(b.owner.notices.size(), 1u);
        EXPECT_EQ(b.owner.notices[0].code, kNoticeButtonClicked);
        EXPECT_EQ(b.owner.notices[0].lp, 1);
        EXPECT_EQ(b.bar.GetActiveButton(), 1);
    }

    // Dragged below the last button it goes last, when the owner agrees.
    const RECT last = b.bar.ButtonRect(0, 2);
    // Queues the move and the release, then presses button 1. With answer 0 the order stays 10,
    // 11, 12; with 1, button 1 (data 11) goes behind the last: 10, 12, 11.
    auto drag = [&](int answer) {
        b.owner.answer = answer;
        PostMessage(h, WM_MOUSEMOVE, MK_LBUTTON, outbarCtrlAt(x, last.bottom + 20));
        PostMessage(h, WM_LBUTTONUP, 0, outbarCtrlAt(x, last.bottom + 20));
        SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, outbarCtrlAt(x, y));
        b.pump();
    };
    drag(0);
    EXPECT_EQ(b.data(0), (std::vector<int>{10, 11, 12}));
    drag(1);
    EXPECT_EQ(b.owner.moved.folder, 0);
    EXPECT_EQ(b.owner.moved.button, 1);
    EXPECT_EQ(b.data(0), (std::vector<int>{10, 12, 11}));
    // Without the drag bit, nothing moves.
    b.bar.SetBarStyle(b.bar.GetBarStyle() & ~COutBarCtrl::kDragButtons);
    drag(1);
    // Button 1 now holds 12, so a move would show: it would go to the end and give 10, 11, 12.
    EXPECT_EQ(b.data(0), (std::vector<int>{10, 12, 11}));
}

TEST(OutBarCtrl, TheDropMarkTakesItsShapeByPlace) {
    Bar b;
    b.folders(1);
    for (int i = 0; i < 3; ++i) b.bar.InsertButton(0, -1, "x", -1, i);
    // A place counts the gaps, not the buttons: three buttons have places 0 to 3. Kind 0 is the
    // gap before the first, 1 a gap between two buttons, 2 the gap after the last.
    b.bar.DrawDropMark(0);
    EXPECT_EQ(b.bar.getDropMarkKind(), 0);
    b.bar.DrawDropMark(1);
    EXPECT_EQ(b.bar.getDropMarkKind(), 1);
    b.bar.DrawDropMark(3);
    EXPECT_EQ(b.bar.getDropMarkKind(), 2);
    EXPECT_EQ(b.bar.getDropMarkRect().top, b.bar.ButtonRect(0, 2).bottom + 6);
    b.bar.DrawDropMark(-1);
    EXPECT_EQ(b.bar.getDropMark(), -1);
}

// The items of the last tracked menu, by command id (submenus flattened).
std::vector<UINT> menuIds() {
    std::vector<UINT> ids;
    const auto* menu = platform::automation::lastTrackedMenu();
    if (!menu) return ids;
    // A std::function, since the lambda has to call itself by name for the submenus; entries with
    // an id of 0 are left out.
    std::function<void(const std::vector<platform::automation::TrackedMenuItem>&)> walk = [&](const auto& items) {
        for (const auto& i : items) {
            if (i.popup)
                walk(i.submenu);
            else if (i.id)
                ids.push_back(i.id);
        }
    };
    walk(menu->items);
    return ids;
}
bool outbarCtrlHas(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST(OutBarCtrl, TheContextMenuOffersWhatFitsThePlace) {
    Bar b;
    HWND h = b.bar.GetSafeHwnd();
    // Empty space of a bar without folders: "Add folder".
    platform::automation::expectPopupMenu(COutBarCtrl::kCmdAdd);
    // The answers to menu and dialog are arranged before the right press, because SendMessage does
    // not return until both have been closed.
    platform::automation::expectDialog("#32451", [](platform::automation::ModalDialog& d) {
        d.setText(1006, "Mine");
        d.click(IDOK);
    });
    SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(50, 50));
    ASSERT_EQ(b.bar.FolderCount(), 1);
    EXPECT_EQ(std::string(b.bar.FolderName(0).GetString()), "Mine");
    EXPECT_TRUE(outbarCtrlHas(menuIds(), COutBarCtrl::kCmdShowToolTips));
    // With folders, empty space offers "Add commands" (notice 5 with 1).
    b.owner.notices.clear();
    platform::automation::expectPopupMenu(COutBarCtrl::kCmdAdd);
    SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(50, 200));
    ASSERT_FALSE(b.owner.notices.empty());
    EXPECT_EQ(b.owner.notices.back().code, kNoticeAdd);
    EXPECT_EQ(b.owner.notices.back().lp, 1);
    // A button of the only folder: no "Copy to folder"; with names shown no
    // "Show tool tips".
    b.bar.SetSmallIcons(1);
    b.bar.SetNamesShown(1);
    b.bar.InsertButton(0, -1, "Open", -1, 104);
    // Taken after the view is changed and the button inserted, as both decide where it lies. It
    // still holds once the second folder is added, whose header goes to the bottom.
    const RECT r = b.bar.ButtonRect(0, 0);
    platform::automation::expectPopupMenu(0);
    SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(r.left + 2, r.top + 2));
    auto ids = menuIds();
    EXPECT_FALSE(outbarCtrlHas(ids, COutBarCtrl::kCmdShowToolTips));
    EXPECT_FALSE(outbarCtrlHas(ids, COutBarCtrl::kCmdCopyFirst));
    EXPECT_TRUE(outbarCtrlHas(ids, COutBarCtrl::kCmdRemove));
    // Two folders: the copy submenu lists the other one only.
    b.bar.AppendFolder("Second", 0);
    platform::automation::expectPopupMenu(COutBarCtrl::kCmdCopyFirst + 1);
    SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(r.left + 2, r.top + 2));
    // A copy entry's id is kCmdCopyFirst plus the folder's index, so the button's own folder 0 is
    // missing and folder 1 is there.
    ids = menuIds();
    EXPECT_FALSE(outbarCtrlHas(ids, COutBarCtrl::kCmdCopyFirst));
    EXPECT_TRUE(outbarCtrlHas(ids, COutBarCtrl::kCmdCopyFirst + 1));
    EXPECT_EQ(b.data(1), (std::vector<int>{104}));
}

TEST(OutBarCtrl, TheContextMenuIsDrawnWithItsCommandsPictures) {
    // The pictures' tool-bar resource: one picture of its own per command,
    // the last one for the copy entries.
    ToolBarData data;
    ASSERT_TRUE(LoadToolBarData(GetModuleHandle(nullptr), 32550, data));
    EXPECT_EQ(data.items, (std::vector<uint16_t>{32751, 32750, 32754, 32755, 32756, 32757, 32758}));
    for (uint16_t id : data.items) EXPECT_TRUE(toolbarpictures::hasPicture(id)) << id;
    HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(32550));
    EXPECT_NE(strip, nullptr);
    DeleteObject(strip);

    // Every command of the menu, the copy submenu's too, is drawn by the
    // menu with pictures.
    Bar b;
    HWND h = b.bar.GetSafeHwnd();
    b.folders(2);
    b.bar.SetSmallIcons(1);
    b.bar.SetNamesShown(1);
    b.bar.InsertButton(0, -1, "Open", -1, 104);
    const RECT r = b.bar.ButtonRect(0, 0);
    platform::automation::expectPopupMenu(0);
    SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(r.left + 2, r.top + 2));
    const auto* menu = platform::automation::lastTrackedMenu();
    ASSERT_NE(menu, nullptr);
    int commands = 0;
    std::function<void(const std::vector<platform::automation::TrackedMenuItem>&)> walk = [&](const auto& items) {
        for (const auto& i : items) {
            if (i.popup) walk(i.submenu);
            // An entry that opens a submenu and a separator are not commands, so neither is
            // counted nor asked for the owner-draw flag.
            if (i.popup || i.separator) continue;
            ++commands;
            EXPECT_TRUE(i.flags & MF_OWNERDRAW) << i.text;
        }
    };
    walk(menu->items);
    // Keeps the test from passing on an empty menu, in which the walk would check nothing.
    EXPECT_GE(commands, 6);
    EXPECT_TRUE(outbarCtrlHas(menuIds(), COutBarCtrl::kCmdCopyFirst + 1));
}

}  // namespace

TEST(OutBarCtrl, ShowToolTipsFromItsMenuTurnsEveryTipOfTheProgramOnAndOff) {
    Bar b;
    HWND h = b.bar.GetSafeHwnd();
    // Both must start on, as each menu choice only flips the setting.
    ASSERT_TRUE(b.bar.areToolTipsShown());
    ASSERT_TRUE(platform::tooltips::shown());
    // Two rounds, off and then on again, so the program-wide setting ends as it began for the
    // tests that follow.
    for (bool after : {false, true}) {
        platform::automation::expectPopupMenu(COutBarCtrl::kCmdShowToolTips);
        SendMessage(h, WM_RBUTTONDOWN, 0, outbarCtrlAt(50, 50));
        EXPECT_EQ(b.bar.areToolTipsShown() != 0, after);
        EXPECT_EQ(platform::tooltips::shown(), after) << "the choice holds beyond the bar";
    }
}
