// The list view in report view as an owner-data list: it holds a row count
// and the rows' states, asks its parent for the cells it shows, tells its
// parent of clicks and state changes, and finds the row under a point.
#include "win32/automation.h"
#include "win32/gdi.h"
#include "win32/listview.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace w32test;

namespace listviewtest {

// One request for a cell, taken from iItem and iSubItem of the notification, both counted from 0.
struct Asked {
    int row, column;
};

// Each test starts with a visible list of no rows and three columns, and sets its own row count.
// Tests that put their own handler on WM_NOTIFY replace the one that makes the cell texts, unless
// they call it on.
class OwnerDataList : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        asked.clear();
        // The parent makes every cell "r<row>c<column>", and row 3's picture 1.
        handlers()[WM_NOTIFY] = [this](HWND, WPARAM, LPARAM lp) -> LRESULT {
            // NMHDR is the first member of each notification structure, so the code can be read
            // before the pointer is cast to the larger type that the code implies.
            auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (static_cast<int>(hdr->code) == LVN_GETDISPINFOA) {
                auto* info = reinterpret_cast<NMLVDISPINFO*>(lp);
                // Noted before the mask is looked at, so a request for both text and picture
                // counts once.
                asked.push_back({info->item.iItem, info->item.iSubItem});
                const std::string t =
                    "r" + std::to_string(info->item.iItem) + "c" + std::to_string(info->item.iSubItem);
                // The text goes into the buffer the request brings. snprintf cuts it to
                // cchTextMax, terminator included; a size of zero or less is passed over, as a
                // negative one would turn huge in the cast to size_t.
                if ((info->item.mask & LVIF_TEXT) && info->item.cchTextMax > 0)
                    snprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), "%s", t.c_str());
                if (info->item.mask & LVIF_IMAGE) info->item.iImage = info->item.iItem == 3 ? 1 : 0;
            }
            return 0;
        };
        top = makeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
        // For a child window the menu argument carries the control's id, here 77. The list is 200
        // high, so the tests' points at y 190 are still inside it.
        list =
            CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL, 10,
                           10, 300, 200, top, reinterpret_cast<HMENU>(static_cast<uintptr_t>(77)), nullptr, nullptr);
        // Three columns of 80 take 240 of the list's 300, so no column is out of sight to the
        // right. A failed insertion ends SetUp, and the test body is then not run.
        for (int c = 0; c < 3; ++c) {
            LVCOLUMN col;
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            std::string heading = "H" + std::to_string(c);
            col.pszText = heading.data();
            col.cx = 80;
            ASSERT_EQ(SendMessage(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col)), c);
        }
    }
    // The row travels in wParam and the column in the item. The list has no text of its own, so
    // the answer is what the WM_NOTIFY handler writes; the zeroed buffer makes an unanswered
    // request an empty string.
    std::string cell(int row, int column) {
        char buffer[64] = {};
        LVITEM item;
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessage(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    // Takes a point in the list's own coordinates, header included, and gives -1 where no row
    // lies.
    int rowAt(int x, int y) {
        LVHITTESTINFO hit;
        hit.pt = POINT{x, y};
        return static_cast<int>(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    }
    RECT rowRect(int row) {
        // LVM_GETITEMRECT reads from left which part of the row is meant, then overwrites the
        // whole rectangle with the answer.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    std::vector<Asked> asked;
    HWND top = nullptr, list = nullptr;
};

TEST_F(OwnerDataList, HoldsACountAndAsksItsParentForEachCell) {
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LVM_SETITEMCOUNT, 100000, LVSICF_NOINVALIDATEALL), TRUE);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    // The last valid row is the count less one. Its text shows that row and column both reach the
    // parent unchanged.
    EXPECT_EQ(cell(99999, 2), "r99999c2");
    EXPECT_EQ(cell(0, 0), "r0c0");
    // Items cannot be inserted into a list that holds none.
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("x");
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
    SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(120, 0));
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 120);
}

// Its scroll bar moves its top row by a line, a page, the thumb and to
// either end, never past the last page; a request it does not know leaves it.
TEST_F(OwnerDataList, ItsScrollBarMovesTheTopRowByLinesPagesTheThumbAndToTheEnds) {
    SendMessage(list, LVM_SETITEMCOUNT, 50, 0);
    const int shown = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown + 2, 50);
    // Each step starts from where the one before left the list, so their order matters. With 10
    // rows shown the top row goes 1, 11, 4, 4, 40, 40, 30, 29, 0, 0.
    const struct {
        const char* what;
        WPARAM wp;
        int top;
    } steps[] = {
        {"a line down", SB_LINEDOWN, 1},
        {"a page down", SB_PAGEDOWN, 1 + shown},
        {"the thumb to row 4", MAKEWPARAM(SB_THUMBTRACK, 4), 4},
        {"the end of the drag leaves it", SB_ENDSCROLL, 4},
        {"the bottom: the last row shows last", SB_BOTTOM, 50 - shown},
        {"a line down at the bottom stays", SB_LINEDOWN, 50 - shown},
        {"a page up", SB_PAGEUP, 50 - 2 * shown},
        {"a line up", SB_LINEUP, 49 - 2 * shown},
        {"the top", SB_TOP, 0},
        {"a line up at the top stays", SB_LINEUP, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The low word of wParam is the request and the high word the thumb's position, which only
        // the SB_THUMBTRACK step fills in.
        SendMessage(list, WM_VSCROLL, step.wp, 0);
        EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), step.top);
    }
}

// Painting asks only for the rows in sight, each cell once, at any depth.
TEST_F(OwnerDataList, PaintingAsksOnlyForTheRowsInSight) {
    SendMessage(list, LVM_SETITEMCOUNT, 100000, 0);
    const int perPage = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(perPage, 3);
    // The top, the middle and the end; 100000 is one past the last row and is brought back to
    // 99999.
    for (int wanted : {0, 50000, 100000}) {
        SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(std::min(wanted, 99999)), FALSE);
        // Cleared after the scrolling, so that requests it may have caused are not counted with
        // the painting's.
        asked.clear();
        InvalidateRect(list, nullptr, TRUE);
        // InvalidateRect only marks the list for painting; UpdateWindow paints it before
        // returning, so the requests are complete here.
        UpdateWindow(list);
        const int first = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
        // Without this the loop over the requests would pass with nothing to check.
        ASSERT_FALSE(asked.empty());
        // One row more than a full page may show in part at the bottom: with 10 rows a page, at
        // most 11 rows of 3 cells, 33 requests.
        EXPECT_LE(asked.size(), static_cast<size_t>((perPage + 1) * 3));
        for (const Asked& a : asked) {
            EXPECT_GE(a.row, first);
            EXPECT_LE(a.row, first + perPage);
        }
        EXPECT_LE(std::min(wanted, 99999), first + perPage);
    }
}

TEST_F(OwnerDataList, AClickSelectsTheRowUnderThePointerAndTellsTheParent) {
    SendMessage(list, LVM_SETITEMCOUNT, 20, 0);
    const RECT r2 = rowRect(2);
    // The middle of the row, inside the first column, so the test does not hang on exact row
    // edges.
    const int x = 30, y = (r2.top + r2.bottom) / 2;
    EXPECT_EQ(rowAt(x, y), 2);
    EXPECT_EQ(rowAt(x, 1), -1) << "the header row holds no row";
    std::vector<int> codes;
    // A copy of the fixture's handler, taken before it is replaced, so that cells are still
    // answered while the other codes are collected. Cell requests are left out because their
    // number depends on painting.
    auto cells = handlers()[WM_NOTIFY];
    handlers()[WM_NOTIFY] = [&](HWND w, WPARAM wp, LPARAM lp) -> LRESULT {
        const int code = static_cast<int>(reinterpret_cast<NMHDR*>(lp)->code);
        if (code != LVN_GETDISPINFOA) codes.push_back(code);
        return cells(w, wp, lp);
    };
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // A search from -1 begins before row 0, so it finds the first selected row.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // The change is told before the click.
    const std::vector<int> changedThenClick{LVN_ITEMCHANGED, NM_CLICK};
    EXPECT_EQ(codes, changedThenClick);
    // Another row takes the single selection over.
    const RECT r5 = rowRect(5);
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (r5.top + r5.bottom) / 2));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 5);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // A smaller count drops the states of the rows it loses.
    SendMessage(list, LVM_SETITEMCOUNT, 4, 0);
    // Row 5 was selected, and a count of 4 leaves only rows 0 to 3.
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
}

TEST_F(OwnerDataList, TrackingSelectionFollowsThePointerOnlyWhenAskedFor) {
    SendMessage(list, LVM_SETITEMCOUNT, 20, 0);
    const RECT r4 = rowRect(4);
    SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(30, (r4.top + r4.bottom) / 2));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    // A mask of 0 in wParam lets lParam set the whole extended style. The same move as before now
    // selects, so the style alone makes the difference.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_TRACKSELECT);
    EXPECT_EQ(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), static_cast<LRESULT>(LVS_EX_TRACKSELECT));
    SendMessage(list, WM_MOUSEMOVE, 0, MAKELPARAM(30, (r4.top + r4.bottom) / 2));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 4);
}

TEST_F(OwnerDataList, ARightClickIsToldWithTheRowItLandedOn) {
    SendMessage(list, LVM_SETITEMCOUNT, 3, 0);
    // Neither a row nor the -1 for no row, so a notification that never came cannot pass for
    // either.
    int rightRow = -2;
    handlers()[WM_NOTIFY] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        auto* note = reinterpret_cast<NMITEMACTIVATE*>(lp);
        // Members past hdr are read only once the code says the structure is an NMITEMACTIVATE.
        if (static_cast<int>(note->hdr.code) == NM_RCLICK) rightRow = note->iItem;
        return 0;
    };
    const RECT r1 = rowRect(1);
    SendMessage(list, WM_RBUTTONUP, 0, MAKELPARAM(30, (r1.top + r1.bottom) / 2));
    EXPECT_EQ(rightRow, 1);
    SendMessage(list, WM_RBUTTONUP, 0, MAKELPARAM(30, 190));
    EXPECT_EQ(rightRow, -1) << "below the last row";
}

// A double click is told with the row it landed on and the point.
TEST_F(OwnerDataList, ADoubleClickIsToldWithTheRowAndThePointItLandedOn) {
    SendMessage(list, LVM_SETITEMCOUNT, 3, 0);
    int row = -2;
    POINT at{-1, -1};
    handlers()[WM_NOTIFY] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        auto* note = reinterpret_cast<NMITEMACTIVATE*>(lp);
        // The comma keeps both assignments under the if, so other notifications leave row and
        // point alone.
        if (static_cast<int>(note->hdr.code) == NM_DBLCLK) row = note->iItem, at = note->ptAction;
        return 0;
    };
    const RECT r2 = rowRect(2);
    const int y = (r2.top + r2.bottom) / 2;
    SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, y));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(at.x, 30);
    EXPECT_EQ(at.y, y);
    SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, 190));
    EXPECT_EQ(row, -1) << "below the last row";
}

// Changing every row of an owner-data list is one notification for row -1.
TEST_F(OwnerDataList, ChangingEveryRowIsToldOnceForAll) {
    SendMessage(list, LVM_SETITEMCOUNT, 50000, 0);
    std::vector<int> rows;
    handlers()[WM_NOTIFY] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        auto* note = reinterpret_cast<NMLISTVIEW*>(lp);
        if (static_cast<int>(note->hdr.code) == LVN_ITEMCHANGED) rows.push_back(note->iItem);
        return 0;
    };
    LVITEM item;
    item.state = LVIS_SELECTED;
    // stateMask names the bits to change and state gives their new values, so the later state of 0
    // with the same mask clears the selection.
    item.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 50000);
    item.state = 0;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    // One entry for selecting and one for clearing, where telling each row would have given
    // 100000.
    EXPECT_EQ(rows, (std::vector<int>{-1, -1}));
}

}  // namespace listviewtest
