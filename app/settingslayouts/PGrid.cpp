/*
 * Manages a table of cells, the sizes of its rows and columns, and the child controls that edit
 * the cells. The functions beginning with "do" change the table, the size lists and the total
 * together, and their public counterparts then call updateLayout once the change is done. Layout
 * sets the scroll range, opens a control for each cell that has none, moves the others and records
 * which position each control id stands for. Messages from the controls are led back to a cell
 * through that id map, then offered to the onCell functions. The map exists from setupWindow on,
 * and controls are opened only once the window is valid.
 */
#include "settingslayouts/PGrid.h"
#include "kestrow/GContext.h"
#include <cmath>

namespace {
// A cell of the type code; null for a code that makes none.
PCell* makeCellOfType(int type) {
    // The caller owns the new cell. Any other code gives null, which leaves the place in the table
    // empty; code that uses getCell must expect that.
    switch (type) {
    case 1: return new PXEdit;
    case 2: return new PXStatic;
    case 3: return new PXButton;
    case 4: return new PXCombo;
    default: return nullptr;
    }
}

ICellGrid* makeGridForDialog(PWindowObject* parent, int columnWidth, int rowHeight, PAppInterface* app) {
    return new PGrid(parent, columnWidth, rowHeight, app);
}
}  // namespace

// Has to run before anything asks cellGridMaker() for a grid, since this is what puts the PGrid
// maker there.
void installCellGrid() { cellGridMaker() = &makeGridForDialog; }

PGrid::PGrid(PWindowObject* parent, int columnWidth, int rowHeight, PAppInterface* app)
    : PSChild(parent, PString(), app) {
    // A child pane of this program draws no frame of its own and clips its
    // cells' controls.
    setStyle(WS_CHILD | WS_CLIPCHILDREN);
    // A row height of 0 means one computed from the font; the column width is taken as given.
    defaultSize_ = GPoint(columnWidth, rowHeight ? rowHeight : computeRowHeight());
}

PGrid::~PGrid() {
    // The window goes while the grid is whole: its controls' last messages
    // find it, and the cells forget them.
    destroy();
    for (int r = 0; r < cells_.getNumRows(); ++r)
        for (int c = 0; c < cells_.getNumColumns(); ++c) delete cells_.at(r, c).get();
    cells_.clear();
    // The scroller is a member and outlives this body, so it is made to forget the window first.
    if (scroller_) scroller_->setWindow(nullptr);
}

int PGrid::setupWindow() {
    // A fresh map for each window: ids from an earlier window mean nothing in a new one. Until
    // this line has run, record does nothing and findCell finds nothing.
    ids_ = std::make_unique<std::unordered_map<int, Position>>();
    createScroller();
    // One scroll unit is one pixel, the same measure as total_, which updateLayout passes on as
    // the range. A line step is one default column or row.
    scroller_->setUnits(1, 1);
    scroller_->setLines(defaultSize_.x, defaultSize_.y);
    scroller_->setAutoMode(1);
    setScroller(scroller_.get());
    return PSChild::setupWindow();
}

void PGrid::createScroller() { scroller_ = std::make_unique<PScroller>(this, 1, 1, 0, 0); }

void PGrid::shutDownWindow() {
    hide();
    for (int r = 0; r < cells_.getNumRows(); ++r)
        for (int c = 0; c < cells_.getNumColumns(); ++c)
            if (PCell* cell = cells_.at(r, c)) cell->setControl(nullptr);
    if (ids_) ids_->clear();
}

int PGrid::destroyEvent(PEvent& e) {
    // The links between cells and controls are cut before the base class deals with the
    // destruction.
    shutDownWindow();
    return PSChild::destroyEvent(e);
}

// ---- cells ----
void PGrid::deleteCell(int row, int column) {
    // The position is not checked here, so callers must pass a valid one.
    PHashablePointer<PCell>& at = cells_.at(row, column);
    if (!at) return;
    // The control is closed before the delete because the cell's destructor does not close it.
    closeCellWindow(row, column);
    delete at.get();
    at = nullptr;
}

void PGrid::createCell(int row, int column, int type) {
    if (!cells_.isValid(row, column)) return;
    // A cell already there is closed and deleted, never left behind.
    deleteCell(row, column);
    // A type code that makes no cell leaves the place empty after the old cell has gone.
    cells_.at(row, column) = makeCellOfType(type);
}

PCell* PGrid::getCell(int row, int column) const {
    // Null stands both for a position outside the table and for an empty place, so the functions
    // built on this treat the two alike.
    return cells_.isValid(row, column) ? cells_.at(row, column).get() : nullptr;
}

void PGrid::setCurrentCell(const Position& position) { current_ = position; }

// The answer 0 from these functions means not handled, and normal processing goes on. A derived
// grid answers nonzero to stop a message. The pointer is null when the message belongs to no known
// cell.
int PGrid::onCellCommand(const Position*, PEvent&) { return 0; }
int PGrid::onCellNotify(const Position*, PEvent&) { return 0; }
int PGrid::onCellEvent(const Position*, PEvent&) { return 0; }
int PGrid::onCellKeyDown(const Position&, PEvent&) { return 0; }
int PGrid::onCellChar(const Position&, PEvent&) { return 0; }
int PGrid::onCellKeyUp(const Position&, PEvent&) { return 0; }
int PGrid::onCellLButtonDown(const Position&, PEvent&) { return 0; }
int PGrid::onCellMouseMove(const Position&, PEvent&) { return 0; }
int PGrid::onCellLButtonUp(const Position&, PEvent&) { return 0; }
int PGrid::onCellLButtonDblClk(const Position&, PEvent&) { return 0; }
int PGrid::onCellOtherEvent(const Position&, PEvent&) { return 0; }

int PGrid::setCellText(int row, int column, const PString& text) {
    PCell* cell = getCell(row, column);
    return cell ? cell->setText(text) : 0;
}

int PGrid::selectCellText(int row, int column, const PString& text) {
    PCell* cell = getCell(row, column);
    return cell ? cell->selectText(text) : 0;
}

PString PGrid::getCellText(int row, int column) const {
    PCell* cell = getCell(row, column);
    return cell ? cell->getText() : PString();
}

int PGrid::getCellType(int row, int column) const {
    PCell* cell = getCell(row, column);
    // A missing cell reports 1, the same code as an edit cell, so this answer does not prove that
    // a cell exists.
    return cell ? cell->getType() : 1;
}

PControl* PGrid::getCellControl(int row, int column) const {
    PCell* cell = getCell(row, column);
    return cell ? cell->getControl() : nullptr;
}

void PGrid::closeCellWindow(int row, int column) {
    PCell* cell = getCell(row, column);
    if (!cell || !cell->getControl()) return;
    // The id is erased first because close makes the cell forget the control it is read from.
    if (ids_) ids_->erase(cell->getControl()->getId());
    cell->close();
}

int PGrid::changeCellType(int row, int column, int type) {
    if (!cells_.isValid(row, column)) return 0;
    PControl* control = getCellControl(row, column);
    if (!control) {
        createCell(row, column, type);
        return 1;
    }
    RECT r{};
    // The place is read before createCell, which closes the old control. The rectangle is in
    // screen coordinates and has to be turned into client coordinates for placeCell.
    GetWindowRect(control->getHWND(), &r);
    GPoint corner(r.left, r.top);
    screenToClient(corner);
    createCell(row, column, type);
    // Opens the new control where the old one stood. The new cell starts without the old cell's
    // text, and placeCell does not show the control.
    placeCell(row, column, corner.x, corner.y);
    return 1;
}

// ---- whole texts ----
int PGrid::setAllText(const PString& text) {
    for (int r = 0; r < getNumRows(); ++r)
        if (!setRowText(r, text)) return 0;
    return 1;
}

int PGrid::setRowText(int row, const PString& text) {
    if (row < 0 || row >= getNumRows()) return 0;
    for (int c = 0; c < getNumColumns(); ++c)
        if (!setCellText(row, c, text)) return 0;
    return 1;
}

int PGrid::setColumnText(int column, const PString& text) {
    if (column < 0 || column >= getNumColumns()) return 0;
    for (int r = 0; r < getNumRows(); ++r)
        if (!setCellText(r, column, text)) return 0;
    return 1;
}

// ---- rows and columns ----
int PGrid::doInsertRow(int row, int type, int height) {
    // A row equal to the number of rows is allowed and appends.
    if (row < 0 || row > getNumRows()) return 0;
    // Columns whose rows were all deleted keep their widths: a new row has
    // one place per kept column.
    const int columns = getNumRows() ? getNumColumns() : columnWidths_.length();
    cells_.insertRow(row, columns);
    rowHeights_.insert(height, row);
    // total_.y is kept as the sum of the row heights: two rows of 20 make 40, and inserting one of
    // 30 makes 70. Cells created here have no control yet. Controls in rows below keep their old
    // position in the id map until the next layout.
    total_.y += height;
    for (int c = 0; c < columns; ++c) createCell(row, c, type);
    return 1;
}

int PGrid::doInsertColumn(int column, int type, int width) {
    // A column needs at least one row to hold its cells, so a grid without rows refuses it.
    if (column < 0 || column > getNumColumns() || getNumRows() == 0) return 0;
    cells_.insertColumn(column);
    columnWidths_.insert(width, std::min(column, columnWidths_.length()));
    total_.x += width;
    for (int r = 0; r < getNumRows(); ++r) createCell(r, column, type);
    return 1;
}

int PGrid::doAppendRowsThrough(int lastRow, int type, int height) {
    if (lastRow < getNumRows()) return 0;
    // lastRow is an index, not a count: with 2 rows and lastRow 4, rows 2, 3 and 4 are added and
    // the grid has 5.
    for (int r = getNumRows(); r <= lastRow; ++r) doInsertRow(r, type, height);
    return 1;
}

int PGrid::doDeleteRow(int row) {
    if (row < 0 || row >= getNumRows()) return 0;
    // The cells are closed and deleted while the row is still in the table; removing the row first
    // would lose the only pointers to them.
    for (int c = 0; c < getNumColumns(); ++c) deleteCell(row, c);
    cells_.removeRow(row);
    // The height is subtracted before it leaves the list. Column widths are untouched even when
    // the last row goes, and doInsertRow uses them again.
    total_.y -= rowHeights_[row];
    rowHeights_.remove(row);
    return 1;
}

int PGrid::doDeleteColumn(int column) {
    if (column < 0 || column >= getNumColumns()) return 0;
    for (int r = 0; r < getNumRows(); ++r) deleteCell(r, column);
    cells_.removeColumn(column);
    total_.x -= columnWidths_[column];
    columnWidths_.remove(column);
    return 1;
}

int PGrid::insertRow(int row, int type, int height) {
    int done = doInsertRow(row, type, height);
    if (done) updateLayout();
    return done;
}

int PGrid::insertColumn(int column, int type, int width) {
    int done = doInsertColumn(column, type, width);
    if (done) updateLayout();
    return done;
}

int PGrid::deleteRow(int row) {
    int done = doDeleteRow(row);
    if (done) updateLayout();
    return done;
}

int PGrid::deleteColumn(int column) {
    int done = doDeleteColumn(column);
    if (done) updateLayout();
    return done;
}

int PGrid::appendRowsThrough(int lastRow, int type, int height) {
    int done = doAppendRowsThrough(lastRow, type, height);
    if (done) updateLayout();
    return done;
}

int PGrid::doEnsureRows(int count) {
    if (getNumRows() >= count) return 0;
    // The count is turned into the index of the last row: 5 rows means through row 4.
    appendRowsThrough(count - 1, defaultType_, defaultSize_.y);
    return 1;
}

int PGrid::doEnsureColumns(int count) {
    if (getNumColumns() >= count) return 0;
    for (int c = getNumColumns(); c < count; ++c) doInsertColumn(c, defaultType_, defaultSize_.x);
    return 1;
}

int PGrid::ensureRows(int count) {
    int done = doEnsureRows(count);
    if (done) updateLayout();
    return done;
}

int PGrid::ensureColumns(int count) {
    int done = doEnsureColumns(count);
    if (done) updateLayout();
    return done;
}

void PGrid::ensureSize(int rows, int columns) {
    // Rows come first because a column cannot be inserted into a grid without rows. Both results
    // are stored, since joining the two calls with || would skip the columns whenever rows had
    // been added.
    const int a = doEnsureRows(rows);
    const int b = doEnsureColumns(columns);
    if (a || b) updateLayout();
}

// ---- sizes ----
void PGrid::fitCellWindow(int row, int column, int width, int height) {
    // A cell without a control needs nothing now; placeCell opens it later with the size stored by
    // then.
    if (PControl* control = getCellControl(row, column)) control->size(width, height);
}

int PGrid::doSetColumnWidth(int column, int width) {
    if (column < 0 || column >= getNumColumns()) return 0;
    // An unchanged width still counts as done, so the answer is 1 and 0 is kept for a bad index.
    if (columnWidths_[column] == width) return 1;
    // The total moves by the difference: from 80 to 100 adds 20. Controls in this column are
    // resized below, while the columns to its right move at the next layout.
    total_.x += width - columnWidths_[column];
    columnWidths_[column] = width;
    for (int r = 0; r < getNumRows(); ++r) fitCellWindow(r, column, width, rowHeights_[r]);
    return 1;
}

int PGrid::doSetRowHeight(int row, int height) {
    if (row < 0 || row >= getNumRows()) return 0;
    if (rowHeights_[row] == height) return 1;
    total_.y += height - rowHeights_[row];
    rowHeights_[row] = height;
    for (int c = 0; c < getNumColumns(); ++c) fitCellWindow(row, c, columnWidths_[c], height);
    return 1;
}

int PGrid::setColumnWidth(int column, int width) {
    int done = doSetColumnWidth(column, width);
    if (done) updateLayout();
    return done;
}

int PGrid::setRowHeight(int row, int height) {
    int done = doSetRowHeight(row, height);
    if (done) updateLayout();
    return done;
}

int PGrid::getColumnWidth(int column) const {
    return column >= 0 && column < columnWidths_.length() ? columnWidths_[column] : 0;
}

int PGrid::getRowHeight(int row) const { return row >= 0 && row < rowHeights_.length() ? rowHeights_[row] : 0; }

void PGrid::setFont(const GFont& font, int updateRowHeight) {
    font_ = font;
    // Rows that already exist keep their height; the new default applies to rows added later.
    // Controls already open are not given the new font here.
    if (updateRowHeight) defaultSize_.y = computeRowHeight();
}

int PGrid::computeRowHeight() const {
    GContext gc(const_cast<PGrid*>(this));
    gc.setFont(font_);
    // One and a half times the character cell height, cut to a whole number: 13 gives 19.5 and so
    // 19.
    const int height = static_cast<int>(gc.getCellDimensions().y * 1.5);
    return height;
}

// ---- layout ----
void PGrid::updateLayout() {
    // Without a window nothing is opened, so a grid can be filled first and laid out later. An
    // empty grid keeps its last scroll range.
    if (isEmpty() || !isValidWindow()) return;
    if (scroller_) scroller_->setRange(total_.x, total_.y);
    layoutCells();
}

void PGrid::layoutCells() {
    // In a Position x is the row and y the column. The end is exclusive in both directions.
    const Position end(getNumRows(), getNumColumns());
    placeRange(GPoint(0, 0), Position(0, 0), end);
    if (showing_) showRange(Position(0, 0), end);
}

// The origin is the corner of the first cell, and each cell starts where the widths and heights
// before it end: with widths 50 and 80 the third column starts 130 to the right of the origin.
void PGrid::placeRange(const GPoint& origin, const Position& first, const Position& end) {
    int y = origin.y;
    for (int r = first.x; r < end.x; ++r) {
        int x = origin.x;
        for (int c = first.y; c < end.y; ++c) {
            placeCell(r, c, x, y);
            x += columnWidths_[c];
        }
        y += rowHeights_[r];
    }
}

void PGrid::showRange(const Position& first, const Position& end) {
    for (int r = first.x; r < end.x; ++r)
        for (int c = first.y; c < end.y; ++c)
            if (PControl* control = getCellControl(r, c))
                if (!control->isVisible()) control->show();
}

void PGrid::showCells() {
    showing_ = 1;
    showRange(Position(0, 0), Position(getNumRows(), getNumColumns()));
}

// Affects later layouts only; controls already visible are not hidden.
void PGrid::keepCellsHidden() { showing_ = 0; }

void PGrid::record(int id, const Position& p) {
    if (!ids_) return;
    (*ids_)[id] = p;
}

void PGrid::moveCellWindow(int row, int column, int x, int y) {
    // The control must exist, which placeCell has checked.
    PControl* control = getCellControl(row, column);
    control->move(x, y);
    Position known;
    // Inserting or deleting rows and columns shifts cells under their open controls. A control
    // recorded for row 1 stands in row 2 once a row has been inserted at 0, and its entry is
    // corrected here.
    if (!findCell(control->getId(), known) || known.x != row || known.y != column)
        record(control->getId(), Position(row, column));
}

void PGrid::placeCell(int row, int column, int x, int y) {
    PCell* cell = getCell(row, column);
    if (!cell) return;
    if (cell->getControl()) {
        moveCellWindow(row, column, x, y);
        return;
    }
    const int id = PControl::getUniqueControlId();
    cell->open(this, id, x, y, columnWidths_[column], rowHeights_[row]);
    // Recorded only after the control has been opened, so messages sent while its window is being
    // made find no cell and are left to the control itself.
    if (cell->getControl()) record(id, Position(row, column));
}

int PGrid::getVerticalBarWidth() const { return scroller_ ? scroller_->getVerticalWidth() : 0; }
int PGrid::getHorizontalBarHeight() const { return scroller_ ? scroller_->getHorizontalHeight() : 0; }

void PGrid::updateScrollBars() {
    if (!scroller_) return;
    const GPoint potential = scroller_->getClientPotential();
    const int pw = potential.x, ph = potential.y;
    if (!pw || !ph || !total_.x || !total_.y) return;
    // Showing or hiding a bar changes the client area and can bring a resize event while this
    // function is still running. The flag makes that event skip the scroll bars and the layout,
    // which would otherwise call back into here.
    adjusting_ = 1;
    if (pw < total_.x) {
        // A bar in one direction takes room from the other. With a width of 300 for 320, a height
        // of 200 for 190 and a bar 17 high, 183 is left for 190, so both bars are needed. A total
        // that fits exactly needs none.
        if (ph - getHorizontalBarHeight() < total_.y)
            scroller_->showBoth();
        else {
            scroller_->showHorizontal();
            scroller_->hideVertical();
        }
    } else if (ph < total_.y) {
        if (pw - getVerticalBarWidth() < total_.x)
            scroller_->showBoth();
        else {
            scroller_->showVertical();
            scroller_->hideHorizontal();
        }
    } else {
        scroller_->hideBoth();
    }
    adjusting_ = 0;
}

int PGrid::resizeEvent(PEvent& e) {
    if (scroller_) {
        const GPoint client = getClientSize();
        // Set on every resize, also on one caused by the scroll bars, so the page size follows the
        // client area.
        scroller_->setPageSize(client.x, client.y);
        if (!adjusting_) {
            updateScrollBars();
            updateLayout();
        }
    }
    return PSChild::resizeEvent(e);
}

void PGrid::fitToParent() {
    PWindowObject* parent = getParent();
    if (!parent || !isValidWindow()) return;
    const RECT area = parent->getClientArea();
    move(area.left, area.top);
    size(area.right - area.left, area.bottom - area.top);
}

// ---- messages ----
bool PGrid::findCell(int controlId, Position& position) const {
    if (!ids_) return false;
    const auto found = ids_->find(controlId);
    // On a miss the caller's position is left as it was, and only the answer tells.
    if (found == ids_->end()) return false;
    position = found->second;
    return true;
}

int PGrid::dispatchCellEvent(PEvent& e, int controlId) {
    Position p;
    if (!findCell(controlId, p)) return 0;
    switch (e.getMessage()) {
    case WM_KEYDOWN: return onCellKeyDown(p, e);
    case WM_CHAR: return onCellChar(p, e);
    case WM_KEYUP: return onCellKeyUp(p, e);
    case WM_LBUTTONDOWN: return onCellLButtonDown(p, e);
    case WM_MOUSEMOVE: return onCellMouseMove(p, e);
    case WM_LBUTTONUP: return onCellLButtonUp(p, e);
    case WM_LBUTTONDBLCLK: return onCellLButtonDblClk(p, e);
    // The grid notes which cell has the focus, and the 0 lets the editor carry on with the
    // message.
    case WM_SETFOCUS: setCurrentCell(p); return 0;
    // For a button cell (type 3) the message counts as handled and the button's own processing is
    // skipped; the other kinds answer for themselves.
    case WM_GETDLGCODE: return getCellType(p) == 3 ? 1 : 0;
    default: return onCellOtherEvent(p, e);
    }
}

int PGrid::processCommandEvent(PEvent& e) {
    Position p;
    const bool found = findCell(e.getCommandId(), p);
    // A command from a control that is no cell is offered too, with a null position. Only an
    // answer of 0 lets the base class see it.
    if (onCellCommand(found ? &p : nullptr, e)) return 1;
    return PSChild::processCommandEvent(e);
}

int PGrid::processNotificationEvent(PEvent& e) {
    Position p;
    const bool found = findCell(e.getCommandId(), p);
    if (onCellNotify(found ? &p : nullptr, e)) return 1;
    return PSChild::processNotificationEvent(e);
}

int PGrid::processEvent(PEvent& e) {
    // Sees the grid's own messages before any other handling, always with a null position; a
    // nonzero answer keeps the message from the base class.
    if (onCellEvent(nullptr, e)) return 1;
    return PSChild::processEvent(e);
}
