// A property sheet with more pages than its row of titles can show: the row
// scrolls by its arrows and follows the page shown, and the keyboard turns
// the pages from any control of the sheet.
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include "win32/scrollbar.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

const DialogItem kWin32PropsheetItems[] = {{WC_EDIT, 301, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12},
                                           {WC_EDIT, 302, "", WS_TABSTOP | WS_VISIBLE, 10, 30, 60, 12}};
// 200 dialog units wide: four titles of 40 units fit beside the arrows.
const DialogTemplate kPage{WS_CHILD, "Page", "MS Sans Serif", 8, 0, 0, 200, 120, kWin32PropsheetItems, 2};
constexpr int kPages = 39;

INT_PTR pageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int win32PropsheetShown(HWND sheet) {
    auto page = static_cast<WPARAM>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(SendMessage(sheet, PSM_HWNDTOINDEX, page, 0));
}

// A click at a point given in the sheet's dialog units.
void clickAt(HWND sheet, LONG x, LONG y) {
    RECT r{x, y, x, y};
    MapDialogRect(sheet, &r);
    SendMessage(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left, r.top));
    SendMessage(sheet, WM_LBUTTONUP, 0, MAKELPARAM(r.left, r.top));
}
// The title in the row's first place, the back and the forward arrow.
void clickFirstTitle(HWND sheet) { clickAt(sheet, 20, 12); }
void clickBack(HWND sheet) { clickAt(sheet, 190, 12); }
void clickForward(HWND sheet) { clickAt(sheet, 200, 12); }

// A key as the dialog's loop hands it over, with Ctrl (and Shift) held.
bool win32PropsheetKey(HWND sheet, int vk, bool shift = false) {
    automation::setKeyDown(VK_CONTROL, true);
    automation::setKeyDown(VK_SHIFT, shift);
    MSG m{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {}};
    const bool taken = IsDialogMessage(sheet, &m) != FALSE;
    automation::setKeyDown(VK_SHIFT, false);
    automation::setKeyDown(VK_CONTROL, false);
    return taken;
}

class ManyPagesTest : public ::testing::Test {
protected:
    ManyPagesTest() {
        platform::resources::addTestDialogTemplate("MANYPAGE", kPage);
        for (int i = 0; i < kPages; ++i) {
            titles.push_back("P" + std::to_string(i));
            PROPSHEETPAGE psp{};
            psp.dwSize = sizeof psp;
            psp.dwFlags = PSP_USETITLE;
            psp.pszTemplate = "MANYPAGE";
            psp.pfnDlgProc = pageProc;
            psp.pszTitle = titles.back().c_str();
            pages.push_back(CreatePropertySheetPage(&psp));
        }
        header.dwSize = sizeof header;
        header.dwFlags = PSH_NOAPPLYNOW;
        header.pszCaption = "Many";
        header.nPages = kPages;
        header.phpage = pages.data();
    }
    ~ManyPagesTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    std::vector<std::string> titles;
    std::vector<HPROPSHEETPAGE> pages;
    PROPSHEETHEADER header{};
};

TEST_F(ManyPagesTest, TheArrowsScrollTheTitlesWithoutTurningThePage) {
    automation::expectDialog("Many", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        ASSERT_EQ(win32PropsheetShown(sheet), 0);
        clickBack(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), 0) << "nothing before the first title";
        for (int i = 0; i < 3; ++i) clickForward(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), 0) << "the arrows only scroll the row";
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), 3);
        // The row stops where its last title shows: four places, 39 titles.
        for (int i = 0; i < 100; ++i) clickForward(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 4);
        clickBack(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 5);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

TEST_F(ManyPagesTest, CtrlTabAndCtrlPageKeysTurnThePagesAndTheRowFollows) {
    automation::expectDialog("Many", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        ASSERT_EQ(win32PropsheetShown(sheet), 0);
        d.focus(302);
        for (int i = 1; i < kPages; ++i) ASSERT_TRUE(win32PropsheetKey(sheet, VK_TAB));
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 1) << "Ctrl+Tab reaches the last page";
        // The row scrolled with it: its first place holds the fourth title
        // from the end.
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 4);
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_NEXT));
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_NEXT));
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_NEXT));
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_NEXT));
        EXPECT_EQ(win32PropsheetShown(sheet), 0) << "Ctrl+Page Down wraps to the first page";
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_PRIOR));
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 1) << "Ctrl+Page Up wraps to the last";
        ASSERT_TRUE(win32PropsheetKey(sheet, VK_TAB, true));
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 2) << "Ctrl+Shift+Tab goes back";
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 4);
        // Tab alone still moves between the page's fields.
        d.focus(301);
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessage(sheet, &tab));
        EXPECT_EQ(win32PropsheetShown(sheet), kPages - 4);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

// A page of 700 x 560 dialog units (1400 x 1120 pixels) does not fit the
// 1280 x 1024 screen: its field far down at the right is reached by the
// bars the sheet shows beside the page.
const DialogItem kFarItems[] = {{WC_EDIT, 401, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12},
                                {WC_EDIT, 402, "", WS_TABSTOP | WS_VISIBLE, 630, 540, 60, 12}};
const DialogTemplate kHugePage{WS_CHILD, "Huge", "MS Sans Serif", 8, 0, 0, 700, 560, kFarItems, 2};

RECT screenRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}
bool within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
HWND barOf(HWND sheet, bool vertical) {
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32]{};
        GetClassName(c, cls, sizeof cls);
        if (std::string(cls) == "SCROLLBAR" && ((GetWindowLong(c, GWL_STYLE) & SBS_VERT) != 0) == vertical) return c;
    }
    return nullptr;
}

TEST(LargeSheet, ASheetLargerThanTheScreenKeepsItsButtonsInViewAndScrollsItsPage) {
    platform::resources::addTestDialogTemplate("HUGEPAGE", kHugePage);
    PROPSHEETPAGE psp{};
    psp.dwSize = sizeof psp;
    psp.pszTemplate = "HUGEPAGE";
    psp.pfnDlgProc = pageProc;
    HPROPSHEETPAGE page = CreatePropertySheetPage(&psp);
    PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    header.pszCaption = "Huge sheet";
    header.nPages = 1;
    header.phpage = &page;
    automation::expectDialog("Huge sheet", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        RECT work{}, client{};
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_TRUE(within(screenRect(sheet), work));
        GetClientRect(sheet, &client);
        POINT origin{0, 0};
        ClientToScreen(sheet, &origin);
        client = RECT{client.left + origin.x, client.top + origin.y, client.right + origin.x, client.bottom + origin.y};
        const HWND win32PropsheetShown = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_TRUE(win32PropsheetShown);
        const RECT pageAt = screenRect(win32PropsheetShown);
        EXPECT_TRUE(within(pageAt, client));
        for (int id : {int{IDOK}, int{IDCANCEL}, int{ID_APPLY_NOW}}) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(d.item(id));
            EXPECT_TRUE(within(screenRect(d.item(id)), client)) << "the button is wholly in view";
            EXPECT_FALSE(overlap(screenRect(d.item(id)), pageAt)) << "the page leaves the buttons free";
        }
        const HWND across = barOf(sheet, false), down = barOf(sheet, true);
        ASSERT_TRUE(across && down);
        EXPECT_TRUE(IsWindowVisible(across) && IsWindowVisible(down));
        EXPECT_TRUE(within(screenRect(across), client));
        EXPECT_TRUE(within(screenRect(down), client));
        const HWND far = GetDlgItem(win32PropsheetShown, 402), near = GetDlgItem(win32PropsheetShown, 401);
        EXPECT_FALSE(within(screenRect(far), pageAt));
        // The bars' presses bring the far field wholly into view.
        for (int i = 0; i < 20; ++i) {
            SendMessage(sheet, WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(across));
            SendMessage(sheet, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(down));
        }
        EXPECT_TRUE(within(screenRect(far), pageAt));
        EXPECT_EQ(GetScrollPos(across, SB_CTL) + static_cast<int>(pageAt.right - pageAt.left), static_cast<int>(1400));
        SendMessage(sheet, WM_HSCROLL, SB_TOP, reinterpret_cast<LPARAM>(across));
        SendMessage(sheet, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(down));
        const RECT back = screenRect(near);
        EXPECT_EQ(back.left - pageAt.left, 20);
        EXPECT_EQ(back.top - pageAt.top, 20);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

// Tab onto the field out of view scrolls the page until it is wholly in
// view, and the bars follow; Shift+Tab back brings the first field back
// by the least scroll that shows it.
TEST(LargeSheet, TabOntoAFieldOutOfViewScrollsItIntoView) {
    platform::resources::addTestDialogTemplate("HUGEPAGE", kHugePage);
    PROPSHEETPAGE psp{};
    psp.dwSize = sizeof psp;
    psp.pszTemplate = "HUGEPAGE";
    psp.pfnDlgProc = pageProc;
    HPROPSHEETPAGE page = CreatePropertySheetPage(&psp);
    PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    header.pszCaption = "Huge sheet by Tab";
    header.nPages = 1;
    header.phpage = &page;
    automation::expectDialog("Huge sheet by Tab", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        const HWND win32PropsheetShown = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_TRUE(win32PropsheetShown);
        const RECT pageAt = screenRect(win32PropsheetShown);
        const HWND far = GetDlgItem(win32PropsheetShown, 402), near = GetDlgItem(win32PropsheetShown, 401);
        const HWND across = barOf(sheet, false), down = barOf(sheet, true);
        ASSERT_TRUE(far && near && across && down);
        SetFocus(near);
        const auto tab = [&](bool back) {
            if (back) platform::automation::setKeyDown(VK_SHIFT, true);
            MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
            EXPECT_TRUE(IsDialogMessage(sheet, &m));
            if (back) platform::automation::setKeyDown(VK_SHIFT, false);
        };
        tab(false);
        ASSERT_EQ(GetFocus(), far);
        EXPECT_TRUE(within(screenRect(far), pageAt)) << "the far field is scrolled into view";
        EXPECT_GT(GetScrollPos(across, SB_CTL), 0);
        EXPECT_GT(GetScrollPos(down, SB_CTL), 0);
        tab(true);
        ASSERT_EQ(GetFocus(), near);
        EXPECT_TRUE(within(screenRect(near), pageAt));
        // The bars stand where the page was scrolled to: the near field
        // at the view's top-left corner.
        EXPECT_EQ(screenRect(near).left - pageAt.left, 0);
        EXPECT_EQ(GetScrollPos(across, SB_CTL), 20);
        EXPECT_EQ(GetScrollPos(down, SB_CTL), 20);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

}  // namespace

// Seventeen titles of 40 dialog units fill the row of a page 700 units
// wide, but not the row of the sheet fitted to the 1280 x 1024 screen: the
// fitted row has its arrows at its own right end, inside the sheet, and
// the forward arrow scrolls it there without turning the page.
TEST(LargeSheet, ASheetFittedToTheScreenShowsItsRowsArrowsWithinIt) {
    platform::resources::addTestDialogTemplate("HUGEPAGE", kHugePage);
    constexpr int kNarrowPages = 17;
    std::vector<std::string> names;
    std::vector<HPROPSHEETPAGE> made;
    for (int i = 0; i < kNarrowPages; ++i) names.push_back("P" + std::to_string(i));
    for (int i = 0; i < kNarrowPages; ++i) {
        PROPSHEETPAGE psp{};
        psp.dwSize = sizeof psp;
        psp.dwFlags = PSP_USETITLE;
        psp.pszTemplate = "HUGEPAGE";
        psp.pfnDlgProc = pageProc;
        psp.pszTitle = names[static_cast<size_t>(i)].c_str();
        made.push_back(CreatePropertySheetPage(&psp));
    }
    PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_NOAPPLYNOW;
    header.pszCaption = "Fitted row";
    header.nPages = kNarrowPages;
    header.phpage = made.data();
    automation::expectDialog("Fitted row", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        RECT client{};
        GetClientRect(sheet, &client);
        // The forward arrow: the last 10 units of the row, which ends the
        // sheet's margin (7 units) before its right edge.
        RECT margin{0, 0, 7 + 5, 14};
        MapDialogRect(sheet, &margin);
        const LONG x = client.right - margin.right, y = margin.bottom;
        SendMessage(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessage(sheet, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        EXPECT_EQ(win32PropsheetShown(sheet), 0) << "the arrow turns no page";
        clickFirstTitle(sheet);
        EXPECT_EQ(win32PropsheetShown(sheet), 1) << "the row scrolled by one title";
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

namespace {

// Pages listed as a tree: "Env::Display" stands under "Env" as "Display".
const DialogItem kRadioItems[] = {
    {WC_BUTTON, 501, "Sizes", WS_VISIBLE | BS_GROUPBOX, 5, 5, 100, 60},
    {WC_BUTTON, 502, "Large", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 15, 60, 10},
    {WC_BUTTON, 503, "Medium", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 27, 60, 10},
    {WC_BUTTON, 504, "Frame", WS_VISIBLE | BS_GROUPBOX, 5, 70, 100, 20},
    {WC_BUTTON, 505, "Small", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 39, 60, 10},
    {WC_EDIT, 506, "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 10, 100, 60, 12},
};
const DialogTemplate kRadioPage{WS_CHILD, "Env", "MS Sans Serif", 8, 0, 0, 150, 120, kRadioItems, 6};

class TreeSheetTest : public ::testing::Test {
protected:
    TreeSheetTest() {
        platform::resources::addTestDialogTemplate("TREEPAGE", kRadioPage);
        for (const char* title : {"Env", "Env::Display", "Other::Display"}) {
            PROPSHEETPAGE psp{};
            psp.dwFlags = PSP_USETITLE;
            psp.pszTemplate = "TREEPAGE";
            psp.pfnDlgProc = pageProc;
            psp.pszTitle = title;
            pages.push_back(CreatePropertySheetPage(&psp));
        }
        header.dwFlags = PSH_NOAPPLYNOW;
        header.pszCaption = "Tree";
        header.nPages = static_cast<UINT>(pages.size());
        header.phpage = pages.data();
        header.treeWidth = 120;
    }
    ~TreeSheetTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    std::vector<HPROPSHEETPAGE> pages;
    PROPSHEETHEADER header{};
};

TEST_F(TreeSheetTest, ALineOfTheTreeShowsItsPageAndThePagesStandRightOfTheTree) {
    automation::expectDialog("Tree", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        ASSERT_EQ(win32PropsheetShown(sheet), 0);
        // The lines are 11 units apart from 7 units down; a click right of
        // the column does nothing.
        clickAt(sheet, 20, 7 + 2 * 11 + 5);
        EXPECT_EQ(win32PropsheetShown(sheet), 2);
        clickAt(sheet, 20, 7 + 11 + 5);
        EXPECT_EQ(win32PropsheetShown(sheet), 1);
        clickAt(sheet, 20, 7 + 5 * 11 + 5);
        EXPECT_EQ(win32PropsheetShown(sheet), 1);
        RECT page{}, frame{};
        GetWindowRect(reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), &page);
        GetWindowRect(sheet, &frame);
        EXPECT_GE(page.left - frame.left, 120);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

TEST_F(TreeSheetTest, ArrowsMoveThroughARadioGroupChoosingTheButtonPastItsFrames) {
    automation::expectDialog("Tree", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        d.click(502);
        d.focus(502);
        auto arrow = [&](int vk) {
            MSG m{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {}};
            return IsDialogMessage(sheet, &m) != FALSE;
        };
        EXPECT_TRUE(arrow(VK_DOWN));
        EXPECT_EQ(d.check(503), BST_CHECKED);
        EXPECT_EQ(d.check(502), BST_UNCHECKED);
        EXPECT_TRUE(arrow(VK_DOWN));
        EXPECT_EQ(d.check(505), BST_CHECKED) << "the frame between is passed over";
        EXPECT_TRUE(arrow(VK_DOWN));
        EXPECT_EQ(d.check(502), BST_CHECKED) << "the group wraps";
        EXPECT_TRUE(arrow(VK_UP));
        EXPECT_EQ(d.check(505), BST_CHECKED);
        // An edit keeps its arrows.
        d.focus(506);
        EXPECT_FALSE(arrow(VK_DOWN));
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

}  // namespace
