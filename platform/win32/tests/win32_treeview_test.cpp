// The tree view: items under the root and under each other in the order
// inserted, walked by the next-item codes; a selection by click, key or
// message tells the parent once, with the old and new items' data; a
// collapse hides the rows below an item and takes a hidden selection up to
// it; deleting an item takes its descendants (and a selection among them).
#include "win32/treeview.h"
#include "win32_test_util.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace w32test;

namespace {

// Drives a tree view through window messages and checks what it answers. Each test gets a new tree
// with id 7 under a top-level window, whose WM_NOTIFY handler copies selection changes into a
// static list that selections() hands over and empties. The helpers wrap one message each: add
// inserts, next walks, text and rowOf read an item back, while children combines next and text.
// The two scroll bar tests make a second tree with WS_VSCROLL, because the control manages a bar
// only when it was created with that style.
struct TreeView : ::testing::Test {
    void SetUp() override {
        registerLogClass();
        top = makeTop("tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300);
        tree =
            CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                           0, 0, 200, 200, top, reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
        ASSERT_NE(tree, nullptr);
        received().clear();
        // The list is static and outlives a test, so anything an earlier test heard is dropped
        // here.
        heard.clear();
        // The notification lives only while it is sent: kept as it arrives.
        handlers()[WM_NOTIFY] = [](HWND, WPARAM, LPARAM lp) -> LRESULT {
            const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
            // The tree was created with control id 7, which comes back as idFrom. Trees with id 8
            // made by the scroll bar tests are left out.
            if (static_cast<int>(nm->hdr.code) == TVN_SELCHANGED && nm->hdr.idFrom == 7)
                heard.push_back({static_cast<long>(nm->action), static_cast<long>(nm->itemOld.lParam),
                                 static_cast<long>(nm->itemNew.lParam)});
            return 0;
        };
    }
    // The handler table is shared with other tests, so the entry must not stay behind to answer
    // their WM_NOTIFY.
    void TearDown() override { handlers().erase(WM_NOTIFY); }
    // Returns the new item's handle, or null when the tree refuses the parent. Only the fields
    // named in the mask are read from the item, so the rest of the struct may stay unset. The data
    // value is what a selection notification later carries, which is how the tests tell items
    // apart.
    HTREEITEM add(const char* text, HTREEITEM parent, LPARAM data, HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCT in;
        in.hParent = parent;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        in.item.pszText = const_cast<char*>(text);
        in.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
    }
    HTREEITEM next(HTREEITEM item, WPARAM code) {
        return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Gives "(none)" when the tree refuses the handle, so a failed read cannot be taken for an
    // empty text. The buffer holds 63 characters and the terminator.
    std::string text(HTREEITEM item) {
        char buffer[64] = "";
        TVITEM it;
        it.mask = TVIF_TEXT;
        it.hItem = item;
        it.pszText = buffer;
        it.cchTextMax = sizeof buffer;
        return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)) ? buffer : "(none)";
    }
    // A null parent stands for the top level: the walk then starts from TVGN_ROOT, which needs no
    // item, and goes on through TVGN_NEXT until it answers null.
    std::vector<std::string> children(HTREEITEM parent) {
        std::vector<std::string> out;
        for (HTREEITEM c = parent ? next(parent, TVGN_CHILD) : next(nullptr, TVGN_ROOT); c; c = next(c, TVGN_NEXT))
            out.push_back(text(c));
        return out;
    }
    // The selection changes the parent heard of: (action, old data, new data).
    std::vector<std::vector<long>> selections() {
        // Swapping with an empty list means each call reports only what was heard since the
        // previous call.
        std::vector<std::vector<long>> out;
        out.swap(heard);
        return out;
    }
    // Static because the notification handler is a lambda without captures and so cannot reach the
    // fixture object.
    static std::vector<std::vector<long>> heard;
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the very RECT it fills, hence
    // the memcpy. The TRUE asks for the part that starts at the text, so left is where the label
    // begins. An item hidden by a collapse has no row and fails the expectation.
    RECT rowOf(HTREEITEM item) {
        RECT r;
        std::memcpy(&r, &item, sizeof item);
        EXPECT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    HWND top = nullptr, tree = nullptr;
};

std::vector<std::vector<long>> TreeView::heard;

TEST_F(TreeView, ItemsStandInTheOrderInsertedAndAreWalkedByTheirCodes) {
    // B is appended, A goes in front of it and C goes after B, giving A, B, C. Below A, a2 is
    // placed after a1 although a3 is already there, giving a1, a2, a3.
    HTREEITEM b = add("B", TVI_ROOT, 2);
    HTREEITEM a = add("A", TVI_ROOT, 1, TVI_FIRST);
    HTREEITEM c = add("C", TVI_ROOT, 3, b);
    HTREEITEM a1 = add("a1", a, 11);
    add("a3", a, 13);
    add("a2", a, 12, a1);
    EXPECT_EQ(children(nullptr), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(children(a), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(next(a1, TVGN_PARENT), a);
    EXPECT_EQ(next(c, TVGN_PREVIOUS), b);
    EXPECT_EQ(next(c, TVGN_NEXT), nullptr);
    // The count covers items under a collapsed parent too: three at the top and three below A,
    // which was never expanded.
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 6);
    // A handle not of this tree is refused.
    EXPECT_EQ(add("x", reinterpret_cast<HTREEITEM>(&b), 0), nullptr);
    EXPECT_EQ(text(reinterpret_cast<HTREEITEM>(&b)), "(none)");
}

TEST_F(TreeView, ASelectionByClickKeyOrMessageTellsTheParentOnce) {
    HTREEITEM a = add("A", TVI_ROOT, 1);
    HTREEITEM a1 = add("a1", a, 11);
    HTREEITEM b = add("B", TVI_ROOT, 2);
    // Nothing was selected before, so the old item's data is reported as 0.
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
    EXPECT_EQ(selections(), (std::vector<std::vector<long>>{{TVC_UNKNOWN, 0, 11}}));
    // Selecting a child shows it: its parent opened.
    TVITEM state;
    state.mask = TVIF_STATE;
    state.hItem = a;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&state));
    EXPECT_TRUE(state.state & TVIS_EXPANDED);
    // Selecting the item that is already selected sends no second notification.
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
    EXPECT_TRUE(selections().empty());

    RECT r = rowOf(b);
    // The rows are now A, a1, B. The point lies two pixels into B's text, on its label, since a
    // press on the button column would toggle the item instead of selecting it.
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(selections(), (std::vector<std::vector<long>>{{TVC_BYMOUSE, 11, 2}}));
    // One row up from B is a1, because the keys move over shown rows and not over siblings.
    SendMessage(tree, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(selections(), (std::vector<std::vector<long>>{{TVC_BYKEYBOARD, 2, 11}}));
    EXPECT_EQ(next(nullptr, TVGN_CARET), a1);
}

TEST_F(TreeView, ACollapseHidesTheRowsBelowAndTakesAHiddenSelectionUp) {
    HTREEITEM a = add("A", TVI_ROOT, 1);
    HTREEITEM a1 = add("a1", a, 11);
    HTREEITEM b = add("B", TVI_ROOT, 2);
    // With A closed, B is the second row; once A is open, a1 comes between them and B moves down
    // by one row.
    RECT closed = rowOf(b);
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
    RECT open = rowOf(b);
    EXPECT_GT(open.top, closed.top);
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
    // Discards the notification of the selection just made, so the check below sees only the one
    // caused by the collapse.
    selections();
    // A click on A's button closes it.
    RECT row = rowOf(a);
    // Without pictures the text starts right after the 19 pixel button column. For a top-level
    // item here left is 21, the column covers 2 to 20, and 21 - 9 - 4 = 8 falls inside it.
    TVHITTESTINFO hit{{row.left - 19 / 2 - 4, (row.top + row.bottom) / 2}, 0, nullptr};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), a);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
    EXPECT_EQ(rowOf(b).top, closed.top);
    EXPECT_EQ(next(nullptr, TVGN_CARET), a);
    EXPECT_EQ(selections(), (std::vector<std::vector<long>>{{TVC_UNKNOWN, 11, 1}}));
    RECT hidden;
    std::memcpy(&hidden, &a1, sizeof a1);
    // An item without a shown row has no rectangle, so the message answers FALSE.
    EXPECT_FALSE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&hidden)));
}

TEST_F(TreeView, DeletingAnItemTakesItsDescendantsAndASelectionAmongThem) {
    HTREEITEM a = add("A", TVI_ROOT, 1);
    HTREEITEM a1 = add("a1", a, 11);
    add("a11", a1, 111);
    add("B", TVI_ROOT, 2);
    // The selection sits on a child of the item about to be deleted, so it has to be cleared
    // although its own handle is not named in the message.
    SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
    EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    EXPECT_EQ(children(nullptr), (std::vector<std::string>{"B"}));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(next(nullptr, TVGN_CARET), nullptr);
    // The old handle is only compared with the addresses of living items, so passing it again is
    // refused without being followed.
    EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    // TVI_ROOT is not an item but stands for the whole tree, and deleting it empties the control.
    EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(TreeView, ItsScrollBarShowsOnlyWhileSomeRowsDoNot) {
    HWND scrolled = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 150, 120, top,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(8)), nullptr, nullptr);
    TVINSERTSTRUCT in;
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<char*>("row");
    SendMessage(scrolled, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in));
    // The window was created with the style bit set. The first insertion works out that one row
    // fits and takes the bit away.
    EXPECT_FALSE(GetWindowLong(scrolled, GWL_STYLE) & WS_VSCROLL);
    // The same struct serves for all insertions, as the tree copies the text. These make 31 rows,
    // more than a window 120 pixels high can show.
    for (int i = 0; i < 30; ++i) SendMessage(scrolled, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in));
    EXPECT_TRUE(GetWindowLong(scrolled, GWL_STYLE) & WS_VSCROLL);
    SendMessage(scrolled, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_FALSE(GetWindowLong(scrolled, GWL_STYLE) & WS_VSCROLL);
}

// Its scroll bar moves its top row by a line, a page, the thumb and to
// either end, never past the last page; a request it does not know leaves it.
TEST_F(TreeView, ItsScrollBarMovesTheTopRowByLinesPagesTheThumbAndToTheEnds) {
    HWND scrolled = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 150, 120, top,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(8)), nullptr, nullptr);
    TVINSERTSTRUCT in;
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<char*>("row");
    // Holds the handles in row order, so rows[k] is the item expected at the top when the bar
    // stands at k.
    std::vector<LRESULT> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(SendMessage(scrolled, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(scrolled, SB_VERT, &si));
    // The page size is the number of whole rows that fit. It is read from the bar because it
    // depends on the font's height.
    const int shown = static_cast<int>(si.nPage);
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown + 2, 30);
    // The steps run in order, each starting from where the one before left the tree. With six rows
    // to a page, the expected tops are 1, 7, 4, 4, 24, 24, 18, 17, 0 and 0.
    const struct {
        const char* what;
        WPARAM wp;
        int top;
    } steps[] = {
        {"a line down", SB_LINEDOWN, 1},
        {"a page down", SB_PAGEDOWN, 1 + shown},
        {"the thumb to row 4", MAKEWPARAM(SB_THUMBPOSITION, 4), 4},
        {"the end of the drag leaves it", SB_ENDSCROLL, 4},
        {"the bottom: the last row shows last", SB_BOTTOM, 30 - shown},
        {"a line down at the bottom stays", SB_LINEDOWN, 30 - shown},
        {"a page up", SB_PAGEUP, 30 - 2 * shown},
        {"a line up", SB_LINEUP, 29 - 2 * shown},
        {"the top", SB_TOP, 0},
        {"a line up at the top stays", SB_LINEUP, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SendMessage(scrolled, WM_VSCROLL, step.wp, 0);
        ASSERT_TRUE(GetScrollInfo(scrolled, SB_VERT, &si));
        EXPECT_EQ(si.nPos, step.top);
        // The bar's position and the tree's own first visible item are checked separately, as both
        // have to follow each scroll.
        EXPECT_EQ(SendMessage(scrolled, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0), rows[static_cast<size_t>(step.top)]);
    }
}

}  // namespace
