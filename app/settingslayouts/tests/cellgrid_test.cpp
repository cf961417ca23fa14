// The cell grid and its cells: the table grows and shrinks by rows and
// columns with its sizes and id table in step, cells keep their values with
// and without controls, the scroll bars follow the content, and indices
// outside the counts are refused without change.
#include "kestrow/GContext.h"
#include "settingslayouts/PCell.h"
#include "settingslayouts/PGrid.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The test framework builds a new fixture for each test, so every test starts with its own host
// window and no grids.
class CellGridTest : public ::testing::Test {
protected:
    CellGridTest() {
        host.setStyle(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        host.setInitialRect(0, 0, 800, 600);
        host.registerWindow();
        host.create();
    }
    // A grid of the given client size on the host, its window made.
    PGrid* makeGrid(int width = 400, int height = 300, int rowHeight = 20) {
        // The grid is given its style and rectangle before create(), as the host is above. A
        // rowHeight of 0 is passed on unchanged, which the font test uses.
        auto* grid = new PGrid(&host, 100, rowHeight);
        grid->setStyle(grid->getStyle() | WS_VISIBLE);
        grid->setInitialRect(0, 0, width, height);
        grid->registerWindow();
        grid->create();
        return grid;
    }
    // Looks at the control's own style bit, unlike IsWindowVisible(), which would also depend on
    // the parents. A missing control counts as not shown.
    static bool shown(PControl* c) { return c && (GetWindowLong(c->getHWND(), GWL_STYLE) & WS_VISIBLE); }
    PWindow host{nullptr, "Host"};
};

TEST_F(CellGridTest, RowsAndColumnsGrowAndShrinkWithTheirSizes) {
    PGrid* g = makeGrid();
    // The result tells whether rows were added: 1 here, and 0 below when the count already
    // suffices. Three rows of the default 20 give the height of 60.
    EXPECT_EQ(g->ensureRows(3), 1);
    EXPECT_EQ(g->getNumRows(), 3);
    EXPECT_EQ(g->getNumColumns(), 0) << "rows without columns hold no cells";
    EXPECT_EQ(g->getTotalHeight(), 60);
    EXPECT_EQ(g->ensureRows(2), 0) << "already enough rows";
    EXPECT_EQ(g->appendColumn(2, 50), 1);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(g->getCellType(r, 0), 2) << r;
    // Inserting at 0 pushes the first column to index 1, and the widths add up to 70 + 50 = 120.
    EXPECT_EQ(g->insertColumn(0, 3, 70), 1);
    EXPECT_EQ(g->getCellType(1, 0), 3);
    EXPECT_EQ(g->getCellType(1, 1), 2) << "the old column moved right";
    EXPECT_EQ(g->getTotalWidth(), 120);
    EXPECT_EQ(g->appendRow(), 1);
    EXPECT_EQ(g->getRowHeight(3), 20) << "the default height";
    EXPECT_EQ(g->getCellType(3, 1), 1) << "the default type is an edit field";
    // Setting the width a column already has is a success, not a refusal, and leaves the total
    // alone.
    EXPECT_EQ(g->setColumnWidth(1, 50), 1) << "the same width";
    EXPECT_EQ(g->getTotalWidth(), 120);
    // The total follows the difference: 120 - 50 + 80 = 150. Deleting the 70 wide column then
    // leaves 80.
    EXPECT_EQ(g->setColumnWidth(1, 80), 1);
    EXPECT_EQ(g->getTotalWidth(), 150);
    EXPECT_EQ(g->deleteColumn(0), 1);
    EXPECT_EQ(g->getTotalWidth(), 80);
    // Deleting every row keeps the column widths; a new row gets their cells.
    while (g->getNumRows()) g->deleteRow(0);
    // The column count is 0 without rows although the width of 80 is still remembered. That one
    // remembered width is why the row appended below has exactly one column.
    EXPECT_EQ(g->getNumColumns(), 0);
    EXPECT_EQ(g->getTotalWidth(), 80);
    EXPECT_EQ(g->getTotalHeight(), 0);
    EXPECT_EQ(g->insertColumn(0, 2, 10), 0) << "no column goes into a grid without rows";
    EXPECT_EQ(g->appendRow(4, 25), 1);
    EXPECT_EQ(g->getNumColumns(), 1);
    EXPECT_EQ(g->getCellType(0, 0), 4);
}

TEST_F(CellGridTest, AfterDeleteRowEachControlIdMapsToItsNewPosition) {
    PGrid* g = makeGrid();
    g->ensureRows(3);
    g->appendColumn(1, 50);
    g->appendColumn(2, 50);
    PControl* moved = g->getCellControl(2, 1);
    ASSERT_NE(moved, nullptr);
    // Ids are taken before the deletion, since the same controls have to be found by id at their
    // new positions afterwards.
    const int below = g->getCellControl(1, 0)->getId();
    EXPECT_EQ(g->deleteRow(0), 1);
    PGrid::Position p;
    ASSERT_TRUE(g->findCell(moved->getId(), p));
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 1);
    ASSERT_TRUE(g->findCell(below, p));
    EXPECT_EQ(p.x, 0);
    // Row 2 began at 40 pixels; as row 1 it begins at 20.
    EXPECT_EQ(moved->getPosition().y, 20) << "placed one row higher";
    // A focused cell becomes the current cell.
    SetFocus(moved->getHWND());
    EXPECT_EQ(g->getCurrentCell().x, 1);
    EXPECT_EQ(g->getCurrentCell().y, 1);
}

TEST_F(CellGridTest, TheDefaultRowHeightIsOneAndAHalfCharacterCells) {
    // The height of 0 keeps the fixture's usual 20 out of this test, so the expected value can
    // come only from the font.
    PGrid* g = makeGrid(400, 300, 0);
    GFont font(16, 1);
    GContext gc(g);
    gc.setFont(font);
    // The expected height is measured with the same font and truncated to whole pixels: a cell of
    // 17 would give 25, not 25.5.
    const int cell = gc.getCellDimensions().y;
    g->setFont(font, 1);
    EXPECT_EQ(g->getDefaultRowHeight(), static_cast<int>(cell * 1.5));
    // A much larger font with 0 as the second argument must leave the height computed from the
    // first font.
    g->setFont(GFont(30, 1), 0);
    EXPECT_EQ(g->getDefaultRowHeight(), static_cast<int>(cell * 1.5)) << "kept without updateRowHeight";
}

TEST_F(CellGridTest, ScrollBarsShowOnlyForWhatDoesNotFit) {
    struct Case {
        int width, height;  // the content
        bool horizontal, vertical;
    };
    // One bar thickness is used for both directions. With a bar of 17, the third case has a height
    // of 288: it fits in 300, but not in the 283 left once the horizontal bar shows. The fifth
    // case is the same for the width, 388 against 383.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {300, 200, false, false},          // fits
        {500, 200, true, false},           // too wide, the height fits beside the bar
        {500, 300 - bar + 5, true, true},  // the bar takes the room the height needed
        {300, 400, false, true},           // too high
        {400 - bar + 5, 400, true, true},  // the vertical bar takes the width's room
        {500, 500, true, true},
    };
    for (const Case& c : cases) {
        PGrid* g = makeGrid(400, 300);
        // The row has to come first, because a grid without rows refuses columns. One cell then
        // makes up the whole content.
        g->appendRow(2, c.height);
        g->appendColumn(2, c.width);
        g->updateScrollBars();
        EXPECT_EQ(g->getGridScroller()->isHorizontalShown() != 0, c.horizontal) << c.width << "x" << c.height;
        EXPECT_EQ(g->getGridScroller()->isVerticalShown() != 0, c.vertical) << c.width << "x" << c.height;
        // All cases share one host, so each grid's window goes before the next is made.
        g->deleteWindow();
    }
}

TEST_F(CellGridTest, ADropDownCellOfATwentyPixelRowOpensAHundredPixelList) {
    PGrid* g = makeGrid();
    g->appendRow(4, 20);
    g->appendColumn(4, 80);
    auto* list = dynamic_cast<XDDLComboBox*>(g->getCellControl(0, 0));
    ASSERT_NE(list, nullptr);
    // The open height is a number of lines times the row height: 100 is five rows of 20, and three
    // lines below give 60.
    EXPECT_EQ(list->getOpenHeight(), 100);
    g->setDropDownLines(3);
    // Changing to the same type puts a new cell in place, so the list has to be fetched again; the
    // earlier pointer must not be used after this.
    g->changeCellType(0, 0, 4);
    list = dynamic_cast<XDDLComboBox*>(g->getCellControl(0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getOpenHeight(), 60);
}

TEST_F(CellGridTest, CellsKeepTheirValuesWithAndWithoutControls) {
    PGrid* g = makeGrid();
    g->keepCellsHidden();
    g->ensureRows(1);
    g->appendColumn(1, 60);
    // A static cell given a text before its control opens shows it after.
    g->doInsertColumn(1, 2, 60);
    EXPECT_EQ(g->setCellText(0, 1, "before"), 1);
    EXPECT_EQ(g->getCellControl(0, 1), nullptr);
    g->updateLayout();
    ASSERT_NE(g->getCellControl(0, 1), nullptr);
    EXPECT_EQ(g->getCellControl(0, 1)->getText().str(), "before");
    EXPECT_FALSE(shown(g->getCellControl(0, 1))) << "kept hidden";
    g->showCells();
    EXPECT_TRUE(shown(g->getCellControl(0, 1)));
    // An edit cell whose control closes keeps the control's text.
    g->getCellControl(0, 0)->setText("typed");
    // Closing removes the control but not the cell, so the typed text must be taken over before
    // the control goes.
    g->closeCellWindow(0, 0);
    EXPECT_EQ(g->getCellControl(0, 0), nullptr);
    EXPECT_EQ(g->getCellText(0, 0).str(), "typed");
    // Changing a type keeps the place: the new cell opens where the old was.
    EXPECT_EQ(g->changeCellType(0, 1, 3), 1);
    EXPECT_EQ(g->getCellType(0, 1), 3);
    ASSERT_NE(g->getCellControl(0, 1), nullptr);
    // The x of 60 is the width of column 0.
    EXPECT_EQ(g->getCellControl(0, 1)->getPosition().x, 60);
    // Whole texts stop at the first position that refuses.
    g->doInsertColumn(2, 9, 30);  // no cell: an empty position
    // The answer is 0 because the empty position in column 2 refuses, but the write is not undone:
    // the first cell already has the new text.
    EXPECT_EQ(g->setRowText(0, "all"), 0);
    EXPECT_EQ(g->getCellText(0, 0).str(), "all");
    EXPECT_EQ(g->getCellType(0, 2), 1) << "an empty position answers type 1";
    EXPECT_EQ(g->getCellText(0, 2).str(), "");
}

TEST_F(CellGridTest, AReplacedCellGoesWithItsControl) {
    PGrid* g = makeGrid();
    g->appendRow(1, 20);
    g->appendColumn(1, 60);
    PControl* old = g->getCellControl(0, 0);
    ASSERT_NE(old, nullptr);
    // Handle and id are saved first, so the checks after the replacement need not touch the old
    // control.
    const HWND oldWindow = old->getHWND();
    const int oldId = old->getId();
    g->createCell(0, 0, 2);
    EXPECT_FALSE(IsWindow(oldWindow)) << "the replaced cell's control is closed";
    PGrid::Position p;
    EXPECT_FALSE(g->findCell(oldId, p)) << "and no longer routes to the position";
    // createCell() only puts the new cell in place; its control opens with the layout.
    g->updateLayout();
    EXPECT_EQ(g->getCellType(0, 0), 2);
    ASSERT_NE(g->getCellControl(0, 0), nullptr);
    EXPECT_STREQ(g->getCellControl(0, 0)->getClassName(), "XStatic");
}

TEST_F(CellGridTest, IndicesOutsideTheCountsAreRefusedAndChangeNothing) {
    PGrid* g = makeGrid();
    g->ensureRows(2);
    g->appendColumn(1, 50);
    g->setCellText(0, 0, "kept");
    // Each operation must answer 0 on a grid of 2 rows and 1 column. The indices include the
    // nearest ones outside, such as deleteRow(2) and column 1, as well as negative ones. The name
    // identifies the failing entry, since all share one EXPECT line.
    const std::vector<std::pair<const char*, std::function<int()>>> ops = {
        {"insertRow -1", [&] { return g->insertRow(-1, 1, 20); }},
        {"insertRow past", [&] { return g->insertRow(3, 1, 20); }},
        {"insertColumn -1", [&] { return g->insertColumn(-1, 1, 20); }},
        {"deleteRow -1", [&] { return g->deleteRow(-1); }},
        {"deleteRow 2", [&] { return g->deleteRow(2); }},
        {"deleteColumn -1", [&] { return g->deleteColumn(-1); }},
        {"setColumnWidth -1", [&] { return g->setColumnWidth(-1, 5); }},
        {"setRowHeight -1", [&] { return g->setRowHeight(-1, 5); }},
        {"setCellText -1", [&] { return g->setCellText(-1, 0, "x"); }},
        {"setCellText col 1", [&] { return g->setCellText(0, 1, "x"); }},
        {"selectCellText -1", [&] { return g->selectCellText(0, -1, "x"); }},
        {"setRowText -1", [&] { return g->setRowText(-1, "x"); }},
        {"setColumnText 5", [&] { return g->setColumnText(5, "x"); }},
        {"changeCellType -1", [&] { return g->changeCellType(-1, 0, 2); }},
        {"appendRowsThrough -3", [&] { return g->appendRowsThrough(-3, 1, 20); }},
        {"getColumnWidth -1", [&] { return g->getColumnWidth(-1); }},
        {"getRowHeight 9", [&] { return g->getRowHeight(9); }},
    };
    for (const auto& [name, op] : ops) EXPECT_EQ(op(), 0) << name;
    // No result is checked for these two; the counts, totals and text below show that they changed
    // nothing. The totals are still 2 * 20 = 40 and 50.
    g->createCell(-1, 0, 2);
    g->closeCellWindow(-4, -4);
    EXPECT_EQ(g->getCellControl(-1, 0), nullptr);
    EXPECT_EQ(g->getCellText(0, -1).str(), "");
    EXPECT_EQ(g->getNumRows(), 2);
    EXPECT_EQ(g->getNumColumns(), 1);
    EXPECT_EQ(g->getTotalHeight(), 40);
    EXPECT_EQ(g->getTotalWidth(), 50);
    EXPECT_EQ(g->getCellText(0, 0).str(), "kept");
}

TEST(GridCells, ListAndTextCellsWithoutControls) {
    PXCombo list;
    EXPECT_EQ(list.getText().str(), "") << "no choice yet";
    // An empty text is accepted but adds no choice, so there is still nothing for selectText() to
    // find.
    EXPECT_EQ(list.setText(""), 1);
    EXPECT_EQ(list.getChoiceCount(), 0);
    EXPECT_EQ(list.selectText(""), 0);
    // Choices stay in the order they were added: Bravo is 0 and Alpha 1, which is why choosing
    // Bravo again answers 0 below. A sorted list would answer 1.
    EXPECT_EQ(list.setText("Bravo"), 1);
    EXPECT_EQ(list.setText("Alpha"), 1);
    EXPECT_EQ(list.getChoiceCount(), 2);
    EXPECT_EQ(list.getText().str(), "Alpha");
    EXPECT_EQ(list.setText("Bravo"), 1);
    EXPECT_EQ(list.getChoiceCount(), 2) << "a known text is chosen, not added";
    EXPECT_EQ(list.getCurrentChoice(), 0);
    // selectText() only picks an existing choice, whereas setText() adds an unknown one.
    EXPECT_EQ(list.selectText("Charlie"), 0);
    EXPECT_EQ(list.getText().str(), "Bravo") << "the current choice stays";
    PXStatic text;
    text.setText("Bravo");
    list.copyFrom(text);
    EXPECT_EQ(list.getChoiceCount(), 2) << "a list cell copies nothing";
    PXEdit edit;
    edit.copyFrom(text);
    EXPECT_EQ(edit.getText().str(), "Bravo");
    // Cells compare by text and not by type: a static, an edit and a list cell all holding "Bravo"
    // count as equal.
    EXPECT_EQ(text.isEqual(edit), 1);
    EXPECT_EQ(list.isNotEqual(edit), 0);
    PXButton button;
    button.setText("OK");
    std::ostringstream out;
    out << button;
    EXPECT_EQ(out.str(), "TYPE = pBUTTON, text = OK\n");
}

TEST(GridCells, TheCellTextsAreKeptOnceEach) {
    PXEdit a, b;
    // The string table outlives single cells and may already hold texts from other tests, so only
    // the growth is compared. Two cells with the same text add one entry.
    const int before = cellStrings().count();
    a.setText("a text of its own");
    b.setText("a text of its own");
    EXPECT_EQ(cellStrings().count(), before + 1);
}

}  // namespace

namespace {

TEST_F(CellGridTest, ADisplayModeShowsGreysOrHidesTheCellsControlAndClosesItsList) {
    PGrid* g = makeGrid();
    g->appendRow(4, 20);
    g->appendColumn(4, 80);
    PCell* cell = g->getCell(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getControl(), nullptr);
    // The handle is kept for sending messages directly to the control, which stays the same one
    // through all modes.
    const HWND h = cell->getControl()->getHWND();
    struct Case {
        int mode, answer;
        bool shown, usable;
    };
    // The order matters, since each case starts from the state the last one left. Modes 3 and -1
    // are refused with 0, and the control stays shown and enabled only because mode 0 came just
    // before them.
    const Case cases[] = {
        {1, 1, true, false}, {2, 1, false, false}, {0, 1, true, true}, {3, 0, true, true}, {-1, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The list is opened anew for every case, so even a refused mode is seen to close it.
        SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
        EXPECT_EQ(cell->setDisplayMode(c.mode), c.answer);
        EXPECT_EQ(shown(cell->getControl()), c.shown);
        EXPECT_EQ(IsWindowEnabled(h) != 0, c.usable);
        EXPECT_EQ(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0), FALSE) << "the list closes first";
    }
    // The cell itself survives the closing, so the call is valid, but with no control to act on
    // even mode 0 answers 0.
    g->closeCellWindow(0, 0);
    EXPECT_EQ(g->getCell(0, 0)->setDisplayMode(0), 0) << "no control";
}

}  // namespace
