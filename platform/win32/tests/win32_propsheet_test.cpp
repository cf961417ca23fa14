// A property sheet with more pages than its row of titles can show: the row
// scrolls by its arrows and follows the page shown, and the keyboard turns
// the pages from any control of the sheet.
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

const DialogItem kItems[] = {{WC_EDIT, 301, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12},
                             {WC_EDIT, 302, "", WS_TABSTOP | WS_VISIBLE, 10, 30, 60, 12}};
// 200 dialog units wide: four titles of 40 units fit beside the arrows.
const DialogTemplate kPage{WS_CHILD, "Page", "MS Sans Serif", 8, 0, 0, 200, 120, kItems, 2};
constexpr int kPages = 39;

INT_PTR pageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int shown(HWND sheet) {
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
bool key(HWND sheet, int vk, bool shift = false) {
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
        ASSERT_EQ(shown(sheet), 0);
        clickBack(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), 0) << "nothing before the first title";
        for (int i = 0; i < 3; ++i) clickForward(sheet);
        EXPECT_EQ(shown(sheet), 0) << "the arrows only scroll the row";
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), 3);
        // The row stops where its last title shows: four places, 39 titles.
        for (int i = 0; i < 100; ++i) clickForward(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), kPages - 4);
        clickBack(sheet);
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), kPages - 5);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

TEST_F(ManyPagesTest, CtrlTabAndCtrlPageKeysTurnThePagesAndTheRowFollows) {
    automation::expectDialog("Many", [&](ModalDialog& d) {
        const HWND sheet = d.hwnd();
        ASSERT_EQ(shown(sheet), 0);
        d.focus(302);
        for (int i = 1; i < kPages; ++i) ASSERT_TRUE(key(sheet, VK_TAB));
        EXPECT_EQ(shown(sheet), kPages - 1) << "Ctrl+Tab reaches the last page";
        // The row scrolled with it: its first place holds the fourth title
        // from the end.
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), kPages - 4);
        ASSERT_TRUE(key(sheet, VK_NEXT));
        ASSERT_TRUE(key(sheet, VK_NEXT));
        ASSERT_TRUE(key(sheet, VK_NEXT));
        ASSERT_TRUE(key(sheet, VK_NEXT));
        EXPECT_EQ(shown(sheet), 0) << "Ctrl+Page Down wraps to the first page";
        ASSERT_TRUE(key(sheet, VK_PRIOR));
        EXPECT_EQ(shown(sheet), kPages - 1) << "Ctrl+Page Up wraps to the last";
        ASSERT_TRUE(key(sheet, VK_TAB, true));
        EXPECT_EQ(shown(sheet), kPages - 2) << "Ctrl+Shift+Tab goes back";
        clickFirstTitle(sheet);
        EXPECT_EQ(shown(sheet), kPages - 4);
        // Tab alone still moves between the page's fields.
        d.focus(301);
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessage(sheet, &tab));
        EXPECT_EQ(shown(sheet), kPages - 4);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(PropertySheet(&header), 0);
}

}  // namespace
