// The grid kit through its window: a press makes the cell current and then
// tells the grid, a press on the current cell's spin strip spins, an edit
// opens over the current cell and ends by Enter, Escape or a press
// elsewhere, and the notifications come in the kit's order.
#include "testing/platform/TempDir.h"
#include "ugrid/UGCtrl.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/menu.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A grid that writes down every notification it gets.
class LogGrid : public CUGCtrl {
public:
    // Entries stand in the order the notifications came. Tests compare the whole vector, so they
    // clear it just before the action they check.
    std::vector<std::string> log;
    CUGSpinButtonType spin;
    // Stays -1 until OnSetup has registered the spin type; the fixture needs it to be set before
    // it gives the cells their type.
    int spinIndex = -1;
    void OnSetup() override {
        spinIndex = AddCellType(&spin);
        log.push_back("setup");
    }
    // The arguments come as both columns, then both rows. The entry regroups them into column,row
    // pairs, so a move from (0,0) to (1,1) reads "change 0,0>1,1".
    void OnCellChange(int oc, int nc, long orow, long nrow) override {
        log.push_back("change " + std::to_string(oc) + "," + std::to_string(orow) + ">" + std::to_string(nc) + "," +
                      std::to_string(nrow));
    }
    // A nonzero updn is logged as a press, zero as a release. " used" is added when processed is
    // set, as the expected logs show for a press that a spin strip or drop button took.
    void OnLClicked(int col, long row, int updn, RECT*, POINT*, BOOL processed) override {
        log.push_back(std::string(updn ? "press " : "release ") + std::to_string(col) + "," + std::to_string(row) +
                      (processed ? " used" : ""));
    }
    // param is read as a CString pointer for UGCT_DROPLISTSELECT alone. For another message, such
    // as the spin's 16 or 17, it must not be dereferenced as one, so only the number is logged.
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override {
        log.push_back("type " + std::to_string(id) + " " + std::to_string(col) + "," + std::to_string(row) + " " +
                      std::to_string(msg) +
                      (msg == UGCT_DROPLISTSELECT ? std::string(" ") + reinterpret_cast<CString*>(param)->GetString()
                                                  : std::string()));
        return acceptChoice;
    }
    // The answer to every cell type notification. Set to FALSE, it makes the grid keep the old
    // text when a drop list choice is made.
    int acceptChoice = TRUE;
    // The editor already holds the cell's text when this is called, so the entry shows what the
    // edit starts from, for example "start 0,0 v00".
    int OnEditStart(int col, long row, CWnd** edit) override {
        CString text;
        (*edit)->GetWindowText(text);
        log.push_back("start " + std::to_string(col) + "," + std::to_string(row) + " " + text.GetString());
        return TRUE;
    }
    // On a cancelled edit the text is still what was typed, not what the cell keeps: "finish 0,0
    // 42 cancelled" goes with a cell that still reads "v00".
    int OnEditFinish(int col, long row, CWnd*, LPCTSTR text, BOOL cancel) override {
        log.push_back("finish " + std::to_string(col) + "," + std::to_string(row) + " " + text +
                      (cancel ? " cancelled" : ""));
        return TRUE;
    }
};

// Gives each test a fresh 3 by 2 grid on a visible host window. The side heading is 40 wide and
// the top heading 20 high, cells are 100 by 40, so the left edge of column c is 40 + 100c and the
// top of row r is 20 + 40r while nothing is scrolled. The pixel positions in the tests rest on
// these sizes.
class GridTest : public ::testing::Test {
public:
    GridTest() {
        // The host has to be visible: IsWindowVisible on the editor is true only if all its parent
        // windows are visible too.
        host = CreateWindowEx(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                              nullptr);
        // For a child window the menu argument carries the control id, here the 50 that AttachGrid
        // is given. The size 340 by 100 is exactly 40 + 3 * 100 by 20 + 2 * 40.
        CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 340, 100, host,
                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(50)), nullptr, nullptr);
        // Has to come before the cells are filled, because attaching runs OnSetup, which sets
        // spinIndex.
        EXPECT_TRUE(grid.AttachGrid(CWnd::FromHandle(host), 50));
        // With both scroll bars at zero size the headings and cells have the full 340 by 100
        // pixels to themselves.
        grid.SetVS_Width(0);
        grid.SetHS_Height(0);
        grid.SetNumberCols(3);
        grid.SetNumberRows(2);
        grid.SetSH_Width(40);
        grid.SetTH_Height(20);
        for (int c = 0; c < 3; ++c) grid.SetColWidth(c, 100);
        for (long r = 0; r < 2; ++r) grid.SetRowHeight(r, 40);
        for (int c = 0; c < 3; ++c)
            for (long r = 0; r < 2; ++r) {
                grid.QuickSetCellType(c, r, grid.spinIndex);
                grid.QuickSetCellTypeEx(c, r, UGCT_BUTTONSONCURRENT);
                // The text names the cell's first place, column then row: "v21" is column 2, row
                // 1. After rows move, a test can tell from it which cell it is looking at.
                grid.QuickSetText(c, r, ("v" + std::to_string(c) + std::to_string(r)).c_str());
            }
    }
    // The destructor body runs before the members are destroyed, so the windows go while the grid
    // object still exists.
    ~GridTest() override { DestroyWindow(host); }
    // A press and a release at the point of the grid's client area.
    void click(int x, int y) {
        // SendMessage returns only when the message has been handled, so the log is complete once
        // click returns.
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Sends the characters straight to the editor, whatever window has the focus. The cast keeps a
    // char above 127 from becoming a negative WPARAM. Typing replaces the text the edit began
    // with: "42" over "v00" gives "42".
    void type(const char* text) {
        for (const char* p = text; *p; ++p) grid.GetEditCtrl()->SendMessage(WM_CHAR, static_cast<unsigned char>(*p));
    }
    std::string text(int col, long row) {
        CString t;
        grid.QuickGetText(col, row, &t);
        return t.GetString();
    }
    HWND host = nullptr;
    LogGrid grid;
};

TEST_F(GridTest, AttachingSetsUpAndTheFirstCellBecomesCurrent) {
    // The old position -1,-1 stands for no current cell yet. Sizing and filling the grid in the
    // fixture adds no further entries.
    EXPECT_EQ(grid.log, (std::vector<std::string>{"setup", "change -1,-1>0,0"}));
    EXPECT_EQ(grid.GetCurrentCol(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    // A second grid is used so that its empty log proves that a failed attach does not run
    // OnSetup.
    LogGrid none;
    EXPECT_FALSE(none.AttachGrid(CWnd::FromHandle(host), 51)) << "no such control";
    EXPECT_TRUE(none.log.empty());
}

TEST_F(GridTest, CellsLieRightOfAndBelowTheHeadings) {
    struct Case {
        int col;
        long row;
        RECT rect;
    };
    // Column -1 is the side heading and row -1 the top heading. Cell (2,1) starts at 40 + 2 * 100
    // = 240 and 20 + 40 = 60.
    const Case cases[] = {
        {-1, -1, {0, 0, 40, 20}},  {0, -1, {40, 0, 140, 20}},   {-1, 1, {0, 60, 40, 100}},
        {0, 0, {40, 20, 140, 60}}, {2, 1, {240, 60, 340, 100}},
    };
    for (const Case& c : cases) {
        RECT r{};
        ASSERT_EQ(grid.GetCellRect(c.col, c.row, &r), 0);
        EXPECT_TRUE(r.left == c.rect.left && r.top == c.rect.top && r.right == c.rect.right &&
                    r.bottom == c.rect.bottom)
            << c.col << "," << c.row;
    }
    RECT r{};
    // These calls return 0 on success and 1 for a cell outside the grid. Column 3 and row 2 are
    // each one past the last.
    EXPECT_EQ(grid.GetCellRect(3, 0, &r), 1);
    EXPECT_EQ(grid.QuickSetText(0, 2, "x"), 1) << "outside the grid";
}

TEST_F(GridTest, RowsPutInOrTakenOutCarryTheirCellsAndTheCurrentRowStaysOnItsRow) {
    // The current row must lie at or below the place of the insert, otherwise the test could not
    // see it move.
    grid.GotoCell(1, 1);
    ASSERT_EQ(grid.InsertRow(0), 0);
    EXPECT_EQ(grid.GetNumberRows(), 3);
    EXPECT_EQ(text(0, 0), "");
    EXPECT_EQ(text(0, 1), "v00");
    EXPECT_EQ(text(2, 2), "v21");
    EXPECT_EQ(grid.GetCurrentRow(), 2) << "the current row moved with its cells";
    // The rows are now blank, "v?0", "v?1", blank. Deleting row 1 takes the "v?0" row, so "v01"
    // and the current row both go from 2 to 1. Three rows are left, which puts DeleteRow(3) and
    // InsertRow(4) out of range.
    ASSERT_EQ(grid.AppendRow(), 0);
    EXPECT_EQ(grid.GetNumberRows(), 4);
    ASSERT_EQ(grid.DeleteRow(1), 0);
    EXPECT_EQ(text(0, 1), "v01");
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    EXPECT_EQ(grid.DeleteRow(3), 1) << "no such row";
    EXPECT_EQ(grid.InsertRow(4), 1) << "past the end";
    // A parameter kept with a cell moves with it.
    CUGCell cell;
    // Side heading cells move with their row as well: the parameter set at row 1 is found at row 2
    // after the insert at 0.
    grid.GetCell(-1, 1, &cell);
    cell.SetParam(7);
    grid.SetCell(-1, 1, &cell);
    grid.InsertRow(0);
    grid.GetCell(-1, 2, &cell);
    EXPECT_EQ(cell.GetParam(), 7);
}

TEST_F(GridTest, TheCurrentCellScrollsIntoViewAndReadOnlyCellsOpenNoEditor) {
    // Two rows of 40 fit under the 20-pixel heading of the 100-pixel grid.
    grid.SetNumberRows(6);
    // Rows added by SetNumberRows get the same height, since the scroll positions below count on
    // two rows to a page.
    for (long r = 0; r < 6; ++r) grid.SetRowHeight(r, 40);
    grid.QuickSetText(0, 5, "last");
    grid.GotoCell(0, 5);
    // Row 4 is the first top row that shows row 5 in full: rows 4 and 5 fill the 80 pixels, and
    // row 5 starts at 20 + 40 = 60.
    EXPECT_EQ(grid.GetTopRow(), 4);
    RECT r{};
    grid.GetCellRect(0, 5, &r);
    EXPECT_EQ(r.top, 60);
    // Unscrolled, y 70 would be row 1. With row 4 on top it is 4 + 1 = 5, so the current row must
    // not change.
    click(60, 70);
    EXPECT_EQ(grid.GetCurrentRow(), 5) << "a press hits the row shown there";
    grid.GotoCell(0, 1);
    // Row 1 lay above the view, so the grid scrolls up just far enough to make it the top row.
    EXPECT_EQ(grid.GetTopRow(), 1);
    // The wheel delta is a signed value in the high word; the WORD cast keeps the 16 bits of -120.
    // One notch goes from top row 1 to 4, which is also the limit, 6 rows less 2 in view. The 240
    // below is two notches back, 4 - 6, held at 0.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(grid.GetTopRow(), 4) << "three rows a notch, never past the last full page";
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(grid.GetTopRow(), 0);
    CUGCell cell;
    grid.GetCell(1, 0, &cell);
    cell.SetReadOnly(TRUE);
    grid.SetCell(1, 0, &cell);
    grid.GotoCell(1, 0);
    EXPECT_EQ(grid.StartEdit(), 1);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridTest, KeysMoveTheCurrentCellAndTheViewFollows) {
    // Two rows of 40 fit under the 20-pixel heading of the 100-pixel grid.
    grid.SetNumberRows(7);
    for (long r = 0; r < 7; ++r) grid.SetRowHeight(r, 40);
    click(150, 30);  // cell (1, 0), which takes the keyboard
    EXPECT_EQ(GetFocus(), grid.m_hWnd) << "a press gives the grid the keys";
    EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS), DLGC_WANTARROWS)
        << "the arrows are the grid's; Enter and Escape stay the dialog's";
    // The place expected after the key. Each case starts where the one before it ended, so their
    // order matters.
    struct Case {
        UINT key;
        int col;
        long row, top;
    };
    // A page is two rows, and the page keys move the current row and the top row together:
    // VK_PRIOR takes row 6, top 5 to row 4, top 3. At the ends both are held: the last top row is
    // 7 - 2 = 5. Left and right stop at the edge instead of going on to another row.
    const Case cases[] = {
        {VK_DOWN, 1, 1, 0},  {VK_DOWN, 1, 2, 1},  {VK_RIGHT, 2, 2, 1}, {VK_RIGHT, 2, 2, 1}, {VK_LEFT, 1, 2, 1},
        {VK_LEFT, 0, 2, 1},  {VK_LEFT, 0, 2, 1},  {VK_UP, 0, 1, 1},    {VK_END, 0, 6, 5},   {VK_DOWN, 0, 6, 5},
        {VK_PRIOR, 0, 4, 3}, {VK_PRIOR, 0, 2, 1}, {VK_PRIOR, 0, 0, 0}, {VK_UP, 0, 0, 0},    {VK_NEXT, 0, 2, 2},
        {VK_NEXT, 0, 4, 4},  {VK_NEXT, 0, 6, 5},  {VK_NEXT, 0, 6, 5},  {VK_HOME, 0, 0, 0},
    };
    for (const Case& c : cases) {
        grid.SendMessage(WM_KEYDOWN, c.key);
        EXPECT_EQ(grid.GetCurrentCol(), c.col) << c.key;
        EXPECT_EQ(grid.GetCurrentRow(), c.row) << c.key;
        EXPECT_EQ(grid.GetTopRow(), c.top) << c.key;
    }
    // Enter edits the current cell; a read-only one opens no editor.
    grid.log.clear();
    grid.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.log, (std::vector<std::string>{"start 0,0 v00"}));
    // The edit must be over before the next VK_RETURN, or IsEditing would tell nothing about the
    // read-only cell.
    grid.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    CUGCell cell;
    grid.GetCell(0, 0, &cell);
    cell.SetReadOnly(TRUE);
    grid.SetCell(0, 0, &cell);
    grid.SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(GridTest, PressesMakeTheCellCurrentAndSpinOnlyTheCurrentCell) {
    // Cell (1,1) spans x 140..240 and y 60..100; its spin strip is the
    // right 17 pixels.
    struct Case {
        int x, y;
        std::vector<std::string> heard;
    };
    // The cases build on each other: the first makes (1,1) current, so the next two can spin. They
    // press the last and the first pixel column of the strip, 239 and 223; the upper half logs 16,
    // the lower 17, and the type's entry comes before the press. The fourth lies in the strip of
    // (1,0) while (1,1) is current.
    const Case cases[] = {
        {150, 70, {"change 0,0>1,1", "press 1,1", "release 1,1"}},
        {239, 65, {"type 2 1,1 16", "press 1,1 used", "release 1,1"}},
        {240 - 17, 95, {"type 2 1,1 17", "press 1,1 used", "release 1,1"}},
        {235, 30, {"change 1,1>1,0", "press 1,0", "release 1,0"}},  // not current before: no spin
        {20, 30, {}},                                               // a heading
    };
    for (const Case& c : cases) {
        grid.log.clear();
        click(c.x, c.y);
        EXPECT_EQ(grid.log, c.heard) << c.x << "," << c.y;
    }
}

TEST_F(GridTest, AnEditEndsByEnterEscapeOrAPressElsewhere) {
    // A plain function pointer, so the lambdas can't capture; the fixture is handed to them as an
    // argument.
    struct Case {
        void (*end)(GridTest&);
        const char* finish;
        const char* stored;
    };
    const Case cases[] = {
        {[](GridTest& t) { t.grid.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_RETURN); }, "finish 0,0 42", "42"},
        {[](GridTest& t) { t.grid.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_ESCAPE); }, "finish 0,0 42 cancelled",
         "v00"},
        {[](GridTest& t) { t.click(150, 30); }, "finish 0,0 42", "42"},
    };
    for (const Case& c : cases) {
        // Undoes what the case before left behind, a stored "42" or another current cell. The log
        // is cleared afterwards so that a change made here stays out of it.
        grid.GotoCell(0, 0);
        grid.QuickSetText(0, 0, "v00");
        grid.log.clear();
        ASSERT_EQ(grid.StartEdit(), 0);
        EXPECT_TRUE(grid.IsEditing());
        EXPECT_TRUE(IsWindowVisible(*grid.GetEditCtrl()));
        type("42");
        c.end(*this);
        // The press elsewhere logs more after the finish, so only the first two entries are
        // compared. The assertion also guards the indexing below.
        ASSERT_GE(grid.log.size(), 2u);
        EXPECT_EQ(grid.log[0], "start 0,0 v00");
        EXPECT_EQ(grid.log[1], c.finish);
        EXPECT_EQ(text(0, 0), c.stored);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_FALSE(IsWindowVisible(*grid.GetEditCtrl()));
        EXPECT_EQ(grid.GetEditCol(), 0) << "the editor still belongs to the cell edited last";
    }
}

// A value too wide for its cell shows its start and ends in dots, whatever
// its alignment: "1234.5 mm" in a narrow right-aligned cell begins "12" as
// the same text left-aligned does, never "4.5 mm".
TEST_F(GridTest, WhileEditingTheDialogLeavesEnterEscapeAndTabToTheEditor) {
    grid.GotoCell(0, 0);
    ASSERT_EQ(grid.StartEdit(), 0);
    HWND editor = *grid.GetEditCtrl();
    SetFocus(editor);
    for (WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}, WPARAM{VK_TAB}}) {
        // The message is built by hand and offered to the dialog, as a message loop would do.
        // FALSE means the dialog left it for the editor.
        MSG msg{editor, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_FALSE(IsDialogMessage(host, &msg)) << key << ": the dialog would press a button";
    }
    grid.FinishEdit(TRUE);
    // The editor asks for all keys only during an edit; afterwards they belong to the dialog
    // again.
    EXPECT_EQ(grid.GetEditCtrl()->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0) << "not editing";
}

TEST_F(GridTest, ATextTooWideForItsCellKeepsItsStart) {
    grid.SetColWidth(1, 34);
    grid.SetColWidth(2, 34);
    grid.QuickSetText(1, 1, "1234.5 mm");
    grid.QuickSetAlignment(1, 1, UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    grid.QuickSetText(2, 1, "1234");
    grid.QuickSetAlignment(2, 1, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    TempDir tmp;
    // The render makes the grid paint before its pixels are read. The picture itself is not looked
    // at.
    ASSERT_TRUE(platform::automation::renderWindowToPng(host, tmp.file("grid.png")));
    RECT wide{}, plain{};
    grid.GetCellRect(1, 1, &wide);
    grid.GetCellRect(2, 1, &plain);
    // Two blank cells would match as well, so the drawn pixels are counted to prove there was text
    // to compare.
    int ink = 0;
    for (int y = 1; y < wide.bottom - wide.top - 1; ++y)
        for (int x = 2; x < 12; ++x) {
            const uint32_t a = platform::automation::pixelAt(grid.GetSafeHwnd(), wide.left + x, wide.top + y);
            const uint32_t b = platform::automation::pixelAt(grid.GetSafeHwnd(), plain.left + x, plain.top + y);
            ASSERT_EQ(a, b) << x << "," << y;
            if (a != 0xFFFFFF) ++ink;
        }
    EXPECT_GT(ink, 10) << "the leading digits are drawn";
}

TEST_F(GridTest, AnEditorReplacedWithTheSameIdStillEdits) {
    // Only the window is replaced. The CUGEdit object is the same, so the pointer stays good, but
    // the id has to be read while the old window exists.
    CUGEdit* edit = grid.GetEditCtrl();
    UINT id = static_cast<UINT>(edit->GetDlgCtrlID());
    edit->DestroyWindow();
    ASSERT_TRUE(edit->Create(WS_CHILD | ES_RIGHT, CRect(0, 0, 0, 0), &grid, id));
    grid.log.clear();
    ASSERT_EQ(grid.StartEdit(), 0);
    type("7");
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(text(0, 0), "7");
    // The right-aligned style is still there after an edit, so the grid worked with the window it
    // was given.
    EXPECT_EQ(edit->GetStyle() & ES_RIGHT, ES_RIGHT);
}

}  // namespace

// Each heading row has its band of the top heading, and a joined rectangle
// shows its first cell over all of its cells: no grid line inside it and
// the first cell's back colour throughout.
TEST_F(GridTest, HeadingRowsAndJoinedCellsAreDrawnWhole) {
    const COLORREF kGreen = RGB(0x20, 0x80, 0x20);  // the same read as RGB or BGR
    grid.SetTH_NumberRows(2);
    grid.SetTH_Height(40);
    RECT top{}, lower{};
    // The two heading rows share the 40 pixels, 20 each. Row -1 is the one next to the cells and
    // row -2 lies above it.
    ASSERT_EQ(grid.GetCellRect(0, -2, &top), 0);
    ASSERT_EQ(grid.GetCellRect(0, -1, &lower), 0);
    EXPECT_TRUE(top.left == 40 && top.top == 0 && top.right == 140 && top.bottom == 20);
    EXPECT_TRUE(lower.left == 40 && lower.top == 20 && lower.right == 140 && lower.bottom == 40);
    ASSERT_EQ(grid.JoinCells(0, -2, 1, -2), 0);
    grid.QuickSetText(0, -2, "Lengths");
    grid.QuickSetAlignment(0, -2, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    for (long r = 0; r < 2; ++r) grid.SetRowHeight(r, 20);
    ASSERT_EQ(grid.JoinCells(2, 0, 2, 1), 0);
    // Only the first cell of the join is coloured, so green found in (2,1) must come from (2,0).
    // Cell (0,1) is not joined and serves as the plain case.
    grid.QuickSetBackColor(2, 0, kGreen);
    grid.QuickSetBackColor(0, 1, kGreen);
    TempDir tmp;
    ASSERT_TRUE(platform::automation::renderWindowToPng(host, tmp.file("grid.png")));
    auto at = [&](int x, int y) { return platform::automation::pixelAt(grid.GetSafeHwnd(), x, y); };
    int ink = 0;
    // Scans the joined heading, x 40 to 240 and y 0 to 20, two pixels in from its edges so that
    // border lines don't count as text.
    for (int y = 2; y < 18; ++y)
        for (int x = 42; x < 238; ++x) ink += (at(x, y) & 0xFF) < 0x60 ? 1 : 0;
    EXPECT_GT(ink, 10) << "the upper heading row's text";
    // x 139 is the last pixel column of column 0, where its dividing line would be. y 10 lies in
    // the joined row, y 30 in the row below.
    EXPECT_NE(at(139, 10), at(139, 30)) << "no column line inside the joined heading, one below it";
    // Cell (2,0) lies at x 240..340, y 40..60 and (2,1) below it to 80.
    EXPECT_EQ(at(330, 75), 0x208020u) << "the joined cell's colour reaches its last cell";
    EXPECT_EQ(at(330, 59), 0x208020u) << "no row line inside the join";
    EXPECT_EQ(at(130, 75), 0x208020u) << "a cell's own back colour";
    EXPECT_EQ(at(200, 62), 0xFFFFFFu);
}

// A number padded with blanks to a column width, as a report wants it, reads
// in a narrow cell as the number alone does, not as "...".
TEST_F(GridTest, APaddedNumberTooWideForItsCellDropsItsLeadingBlanks) {
    grid.SetColWidth(1, 60);
    grid.SetColWidth(2, 60);
    grid.QuickSetText(1, 1, "                           0.01 m");
    grid.QuickSetText(2, 1, "0.01 m");
    // With equal widths and the same right alignment, both numbers must fall on the same pixels if
    // the blanks are dropped.
    for (int c : {1, 2}) grid.QuickSetAlignment(c, 1, UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    TempDir tmp;
    ASSERT_TRUE(platform::automation::renderWindowToPng(host, tmp.file("grid.png")));
    RECT padded{}, plain{};
    grid.GetCellRect(1, 1, &padded);
    grid.GetCellRect(2, 1, &plain);
    int ink = 0;
    for (int y = 1; y < plain.bottom - plain.top - 1; ++y)
        for (int x = 1; x < plain.right - plain.left - 1; ++x) {
            const uint32_t a = platform::automation::pixelAt(grid.GetSafeHwnd(), padded.left + x, padded.top + y);
            const uint32_t b = platform::automation::pixelAt(grid.GetSafeHwnd(), plain.left + x, plain.top + y);
            // ASSERT leaves the test at the first difference instead of reporting each pixel.
            ASSERT_EQ(a, b) << x << "," << y;
            if (b != 0xFFFFFF) ++ink;
        }
    EXPECT_GT(ink, 10) << "the number is drawn";
}

TEST_F(GridTest, ADropListOffersItsLabelsChoicesAndTheChosenTextIsToldThenShown) {
    // Cell (1,1) spans x 140..240 and y 60..100; its drop button is the
    // right 17 pixels.
    grid.QuickSetCellType(1, 1, UGCT_DROPLIST);
    CUGCell cell;
    grid.GetCell(1, 1, &cell);
    // Choices are separated by line feeds. The one at the end adds no empty fourth choice, as the
    // menu's three items show; a list without it keeps its last choice too.
    cell.SetLabelText("Red\nGreen\nBlue\n");
    cell.SetText("Green");
    grid.SetCell(1, 1, &cell);
    grid.GotoCell(1, 1);
    EXPECT_EQ(CUGDropListType::choices("a\nb"), (std::vector<std::string>{"a", "b"}));

    // A press on the button drops the list under the cell; the third item
    // is Blue.
    platform::automation::expectPopupMenu(3);
    grid.log.clear();
    click(235, 80);
    const auto* menu = platform::automation::lastTrackedMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[1].text, "Green");
    EXPECT_TRUE(menu->items[1].flags & MF_CHECKED) << "the shown choice is marked";
    EXPECT_EQ(grid.log, (std::vector<std::string>{"type 1 1,1 101 Blue", "press 1,1 used", "release 1,1"}));
    EXPECT_EQ(text(1, 1), "Blue");

    // F4 drops it too; a choice the grid refuses is not shown, and a list
    // dismissed tells nothing.
    grid.acceptChoice = FALSE;
    platform::automation::expectPopupMenu(1);
    grid.log.clear();
    // Function key codes are consecutive, so this is F4. It goes to the grid and acts on the
    // current cell; no press is logged.
    grid.SendMessage(WM_KEYDOWN, VK_F1 + 3);
    EXPECT_EQ(grid.log, (std::vector<std::string>{"type 1 1,1 101 Red"}));
    EXPECT_EQ(text(1, 1), "Blue");
    grid.log.clear();
    click(235, 80);
    EXPECT_EQ(grid.log, (std::vector<std::string>{"press 1,1 used", "release 1,1"}));
    // A press on the text of the cell drops nothing.
    const size_t menus = platform::automation::trackedMenus().size();
    click(150, 80);
    EXPECT_EQ(platform::automation::trackedMenus().size(), menus);
}
