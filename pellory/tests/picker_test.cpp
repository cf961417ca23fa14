// The thumbnail picker in an owner window: its cells' places for the
// owner's area, the pages its items fill, which item a click or a rest of
// the pointer selects, and what a cell draws.
#include "pellory/PickCtrl.h"
#include "win32/cursors.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr UINT kScrollId = 2000, kFirstCell = 3000;

// The owner: a window that keeps what its cells tell it.
struct Owner : CWnd {
    Owner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 360, 330, nullptr, nullptr); }
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override {
        // The picker's bar turns its pages.
        if (msg == WM_VSCROLL && picker && reinterpret_cast<HWND>(lp) == picker->ScrollBar()) {
            picker->OnScroll(LOWORD(wp), static_cast<short>(HIWORD(wp)));
            return TRUE;
        }
        if (msg == BmButton::kPointerMoved || msg == BmButton::kRightButtonUp) {
            told.push_back({msg, static_cast<int>(lp)});
            (void)wp;
            return TRUE;
        }
        return CWnd::OnWndMsg(msg, wp, lp, result);
    }
    std::vector<std::pair<UINT, int>> told;
    CPickCtrl* picker = nullptr;  // not owned
};

// What the callbacks were asked.
struct Calls {
    std::vector<int> pictures, clicked, pointed;
    std::vector<bool> waiting;  // whether the hourglass showed as each picture loaded
    std::vector<std::pair<int, int>> cellSizes;
};

HBITMAP pickerPicture(int, void* user) {
    (void)user;
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, 40, 20);
    ReleaseDC(nullptr, screen);
    return b;
}

struct Picker : ::testing::Test {
    void make(int rows, int columns, int items, int mark = 0, int toggle = 0) {
        PickCtrlSettings s;
        s.rows = rows;
        s.columns = columns;
        s.markSelection = mark;
        s.toggleOnClick = toggle;
        s.userData = &calls;
        RECT area{0, 0, 330, 330};
        picker = std::make_unique<CPickCtrl>(&owner, kScrollId, kFirstCell, &area, &s);
        picker->SetPictureCallback([](int item, void* user) {
            static_cast<Calls*>(user)->pictures.push_back(item);
            static_cast<Calls*>(user)->waiting.push_back(GetCursor() == LoadCursor(nullptr, IDC_WAIT));
            return pickerPicture(item, user);
        });
        picker->SetClickedCallback([](int item, void* user) { static_cast<Calls*>(user)->clicked.push_back(item); });
        picker->SetPointedCallback([](int item, void* user) { static_cast<Calls*>(user)->pointed.push_back(item); });
        picker->SetCellSizeCallback([](int w, int h, void* user) {
            static_cast<Calls*>(user)->cellSizes.push_back({w, h});
        });
        picker->SetFlagCallback([](int item, int flag, void*) -> int32_t { return flag == 0 && item % 2 == 0; });
        picker->SetItemCount(items);
        owner.picker = picker.get();
        ASSERT_EQ(picker->Create(), 1);
    }
    int shownCells() const {
        int n = 0;
        for (int i = 0; i < picker->GetCellsPerPage(); ++i) n += picker->Cell(i)->IsWindowVisible() ? 1 : 0;
        return n;
    }
    static RECT windowRectIn(HWND w, HWND owner) {
        RECT r;
        GetWindowRect(w, &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ScreenToClient(owner, &tl);
        ScreenToClient(owner, &br);
        return RECT{tl.x, tl.y, br.x, br.y};
    }
    Owner owner;
    Calls calls;
    std::unique_ptr<CPickCtrl> picker;
};

bool pickerSame(RECT a, RECT b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(Picker, CellsDivideTheAreaLessTheBarsStripEvenly) {
    make(3, 3, 23);
    // 300 x 330 for the cells: pitches 103 and 113, cells 93 x 103.
    EXPECT_EQ(calls.cellSizes, (std::vector<std::pair<int, int>>{{93, 103}}));
    EXPECT_EQ(picker->Settings().cellWidth, 93);
    EXPECT_EQ(picker->Settings().cellHeight, 103);
    EXPECT_TRUE(pickerSame(windowRectIn(picker->Cell(0)->m_hWnd, owner.m_hWnd), RECT{0, 0, 93, 103}));
    EXPECT_TRUE(pickerSame(windowRectIn(picker->Cell(4)->m_hWnd, owner.m_hWnd), RECT{103, 113, 196, 216}));
    EXPECT_TRUE(pickerSame(windowRectIn(picker->Cell(8)->m_hWnd, owner.m_hWnd), RECT{206, 226, 299, 329}));
    EXPECT_TRUE(pickerSame(windowRectIn(picker->ScrollBar(), owner.m_hWnd), RECT{310, 0, 330, 330}));
    EXPECT_EQ(GetDlgCtrlID(picker->Cell(5)->m_hWnd), static_cast<int>(kFirstCell + 5));

    // A new rectangle lays the cells out again, the bar at its right edge.
    EXPECT_EQ(picker->MoveTo(RECT{10, 20, 250, 200}), 1);
    EXPECT_EQ(calls.cellSizes.back(), (std::pair<int, int>{63, 53}));
    EXPECT_TRUE(pickerSame(windowRectIn(picker->Cell(4)->m_hWnd, owner.m_hWnd), RECT{83, 83, 146, 136}));
    EXPECT_TRUE(pickerSame(windowRectIn(picker->ScrollBar(), owner.m_hWnd), RECT{230, 20, 250, 200}));
}

TEST_F(Picker, ItemsFillPagesAndOnlyTheShownPageAsksForPictures) {
    struct Case {
        int items, pages, shownOnLast;
        bool bar;
    };
    for (const Case& c : {Case{23, 3, 5, true}, Case{0, 0, 0, false}, Case{9, 1, 9, false}, Case{10, 2, 1, true}}) {
        SCOPED_TRACE(c.items);
        calls = {};
        make(3, 3, c.items);
        EXPECT_EQ(picker->GetPageCount(), c.pages);
        EXPECT_EQ(IsWindowVisible(picker->ScrollBar()) != 0, c.bar);
        picker->ShowPage(std::max(0, c.pages - 1));
        EXPECT_EQ(shownCells(), c.shownOnLast);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(picker->ScrollBar(), SB_CTL, &si));
        EXPECT_EQ(si.nMax, std::max(0, c.pages - 1));
    }
    calls = {};
    make(3, 3, 23);
    EXPECT_EQ(calls.pictures, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(calls.waiting, std::vector<bool>(9, true));
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    // The thumb moves the page; pictures load when the scroll ends.
    calls.pictures.clear();
    picker->OnScroll(SB_LINEDOWN, 0);
    picker->OnScroll(SB_THUMBTRACK, 2);
    EXPECT_EQ(picker->GetCurrentPage(), 2);
    EXPECT_TRUE(calls.pictures.empty());
    picker->OnScroll(SB_ENDSCROLL, 0);
    EXPECT_EQ(calls.pictures, (std::vector<int>{18, 19, 20, 21, 22}));
    EXPECT_EQ(shownCells(), 5);
    picker->OnScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(picker->GetCurrentPage(), 2);  // no page after the last

    // The user presses the bar's upper arrow: a page back, its pictures
    // loaded when the press ends.
    calls.pictures.clear();
    SendMessage(picker->ScrollBar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(picker->GetCurrentPage(), 1);
    EXPECT_EQ(calls.pictures, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(GetScrollPos(picker->ScrollBar(), SB_CTL), 1);
}

TEST_F(Picker, AClickOrARestingPointerSelectsTheCellsItem) {
    make(3, 3, 23, /*mark*/ 1, /*toggle*/ 1);
    picker->ShowPage(1);
    picker->OnButtonClicked(kFirstCell + 3);
    EXPECT_EQ(calls.clicked, (std::vector<int>{12}));
    EXPECT_EQ(picker->GetSelectedItem(), 12);
    // Item 12 is even: its flag 0 was set, and the click turned it.
    EXPECT_EQ(picker->Cell(3)->m_flags[0], 0);
    picker->OnButtonPointed(kFirstCell + 5);
    EXPECT_EQ(calls.pointed, (std::vector<int>{14}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(picker->Cell(i)->m_bSelected, i == 5 ? 1 : 0) << i;
    // A new page keeps the selection's frame on the item, not the cell.
    picker->ShowPage(0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(picker->Cell(i)->m_bSelected, 0) << i;
    picker->ShowPage(1);
    EXPECT_EQ(picker->Cell(5)->m_bSelected, 1);

    // The cells tell the owner of the pointer and of the right button.
    picker->Cell(2)->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    picker->Cell(2)->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(owner.told, (std::vector<std::pair<UINT, int>>{{WM_USER + 1, static_cast<int>(kFirstCell + 2)},
                                                             {WM_USER + 2, static_cast<int>(kFirstCell + 2)}}));
}

TEST_F(Picker, FewerItemsAfterAReloadShowTheLastPageThereIs) {
    make(3, 3, 23);
    picker->ShowPage(2);
    picker->SetItemCount(12);
    picker->Reload(0);
    EXPECT_EQ(picker->GetPageCount(), 2);
    EXPECT_EQ(picker->GetCurrentPage(), 1);
    EXPECT_EQ(shownCells(), 3);
}

TEST_F(Picker, ACellDrawsItsPictureFittedAndItsFlagSquares) {
    struct Case {
        int w, h, red, green;
    };
    for (const Case& c : {Case{90, 60, 15, 11}, Case{40, 30, 10, 5}}) {
        EXPECT_EQ(BmButton::FlagSide(c.w, c.h, 1), c.red);
        EXPECT_EQ(BmButton::FlagSide(c.w, c.h, 0), c.green);
    }
    // A white 40 x 20 picture in a 90 x 60 cell: 90 x 45 at y 7; both flags
    // and the selection frame.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 90, 60);
    HDC pictureDc = CreateCompatibleDC(screen);
    HBITMAP white = CreateCompatibleBitmap(screen, 40, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldPicture = SelectObject(pictureDc, white);
    RECT all{0, 0, 40, 20};
    FillRect(pictureDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(pictureDc, oldPicture);
    DeleteDC(pictureDc);
    HGDIOBJ old = SelectObject(dc, target);
    RECT cell{0, 0, 90, 60};
    FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    BmButton button;
    button.SetBitmap(white);
    button.m_flags = {1, 1};
    button.m_bSelected = 1;
    DRAWITEMSTRUCT di{ODT_BUTTON, kFirstCell, 0, ODA_DRAWENTIRE, 0, nullptr, dc, cell, 0};
    button.DrawItem(&di);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 0));        // inside the green square
    EXPECT_EQ(GetPixel(dc, 12, 12), RGB(255, 0, 0));      // red beyond the green one
    EXPECT_EQ(GetPixel(dc, 45, 1), RGB(0, 0, 255));       // the frame
    EXPECT_EQ(GetPixel(dc, 45, 30), RGB(255, 255, 255));  // the picture
    EXPECT_EQ(GetPixel(dc, 45, 5), RGB(0, 0, 0));         // above the fitted picture
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

}  // namespace
