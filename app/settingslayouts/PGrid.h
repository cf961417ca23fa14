// The program's own cell grid: a scrollable child window that shows a
// rectangular table of cells (PCell), each with a real control over its
// rectangle. The grid keeps the cells by row and column, one height per row
// and one width per column, places the controls from them, keeps its scroll
// bars in step with the content, routes the controls' messages to per-cell
// hooks and offers texts by cell, row, column and for the whole table.
//
// A position is a GPoint whose x is the row and y the column. Cell types:
// 1 edit, 2 static text, 3 push button, 4 sorted drop-down list; any other
// code leaves the position empty. Every operation answers 0 and changes
// nothing for an index that is negative or not below its count (an insert
// may be at the count).
#pragma once
#include "besko/P2DArray.h"
#include "besko/PHashTable.h"
#include "besko/PXArray.h"
#include "kestrow/GDevice.h"
#include "kestrow/PSChild.h"
#include "kestrow/PScroller.h"
#include "settingslayouts/PCell.h"
#include "stitchsettings/ICellGrid.h"
#include <memory>
#include <unordered_map>

class PGrid : public PSChild, public ICellGrid {
public:
    using Position = GPoint;  // x: row, y: column

    // rowHeight 0 takes 1.5 character cells of the grid font.
    PGrid(PWindowObject* parent, int columnWidth, int rowHeight, PAppInterface* app = nullptr);
    // Deletes every cell; the controls go with the grid's window object.
    ~PGrid() override;
    PGrid(const PGrid&) = delete;
    PGrid& operator=(const PGrid&) = delete;
    const char* getClassName() const override { return "PGrid"; }
    // Makes the id table and the scroller; answers 1.
    int setupWindow() override;
    // The window is going: the grid hides and every cell forgets its control
    // (keeping the value stored in it before).
    virtual void shutDownWindow();

    // ---- the grid's own operations (hooks answer 0: cells behave as plain
    // controls of their kind) ----
    // Makes a cell of the type at the position, deleting the cell there.
    virtual void createCell(int row, int column, int type);
    virtual void setCurrentCell(const Position& position);
    // Hooks: position null when the id is no cell's.
    virtual int onCellCommand(const Position* position, PEvent& e);
    virtual int onCellNotify(const Position* position, PEvent& e);
    virtual int onCellEvent(const Position* position, PEvent& e);
    // Sets the scroll range and lays the cells out (nothing for an empty
    // grid or one without its window).
    virtual void updateLayout();
    virtual void layoutCells();
    virtual void createScroller();
    virtual int onCellKeyDown(const Position& position, PEvent& e);
    virtual int onCellChar(const Position& position, PEvent& e);
    virtual int onCellKeyUp(const Position& position, PEvent& e);
    virtual int onCellLButtonDown(const Position& position, PEvent& e);
    virtual int onCellMouseMove(const Position& position, PEvent& e);
    virtual int onCellLButtonUp(const Position& position, PEvent& e);
    virtual int onCellLButtonDblClk(const Position& position, PEvent& e);
    virtual int onCellOtherEvent(const Position& position, PEvent& e);
    // Table changes without a layout: 1 done, 0 refused.
    virtual int doDeleteRow(int row);
    virtual int doDeleteColumn(int column);
    virtual int doInsertRow(int row, int type, int height);
    virtual int doInsertColumn(int column, int type, int width);
    virtual int doAppendRowsThrough(int lastRow, int type, int height);
    // Opens or moves the cell's control to (x, y).
    virtual void placeCell(int row, int column, int x, int y);
    // Shows every control from now on / keeps new controls hidden.
    virtual void showCells();
    virtual void keepCellsHidden();
    int setCellText(int row, int column, const PString& text) override;
    virtual int selectCellText(int row, int column, const PString& text);

    // ---- the window's events ----
    int processCommandEvent(PEvent& e) override;
    int processNotificationEvent(PEvent& e) override;
    int processEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;
    int destroyEvent(PEvent& e) override;

    // ---- rows and columns (with a layout on success) ----
    int insertRow(int row, int type, int height);
    int insertRow(int row) { return insertRow(row, defaultType_, defaultSize_.y); }
    int insertRow(int row, int type) { return insertRow(row, type, defaultSize_.y); }
    int insertColumn(int column, int type, int width);
    int insertColumn(int column) { return insertColumn(column, defaultType_, defaultSize_.x); }
    int insertColumn(int column, int type) { return insertColumn(column, type, defaultSize_.x); }
    int deleteRow(int row);
    int deleteColumn(int column);
    int appendRowsThrough(int lastRow, int type, int height);
    int appendRow(int type, int height) { return insertRow(getNumRows(), type, height); }
    int appendRow() { return appendRow(defaultType_, defaultSize_.y); }
    int appendRow(int type) { return appendRow(type, defaultSize_.y); }
    int appendColumn(int type, int width) override { return insertColumn(getNumColumns(), type, width); }
    int appendColumn() { return appendColumn(defaultType_, defaultSize_.x); }
    int appendColumn(int type) { return appendColumn(type, defaultSize_.x); }
    int doEnsureRows(int count);
    int doEnsureColumns(int count);
    int ensureRows(int count) override;
    int ensureColumns(int count);
    void ensureSize(int rows, int columns);

    // ---- sizes ----
    int doSetColumnWidth(int column, int width);
    int doSetRowHeight(int row, int height);
    int setColumnWidth(int column, int width);
    int setRowHeight(int row, int height);
    int getColumnWidth(int column) const;  // 0 outside the columns
    int getRowHeight(int row) const;       // 0 outside the rows
    int getTotalWidth() const { return total_.x; }
    int getTotalHeight() const { return total_.y; }
    int getNumRows() const override { return cells_.getNumRows(); }
    int getNumColumns() const override { return cells_.getNumColumns(); }
    int isEmpty() const { return getNumRows() == 0 || getNumColumns() == 0 ? 1 : 0; }
    int isValidCell(const Position& p) const { return cells_.isValid(p.x, p.y) ? 1 : 0; }

    // ---- defaults (for what is made afterwards) ----
    void setDefaultCellType(int type) override { defaultType_ = type; }
    int getDefaultCellType() const { return defaultType_; }
    void setDefaultColumnWidth(int width) { defaultSize_.x = width; }
    int getDefaultColumnWidth() const { return defaultSize_.x; }
    void setDefaultRowHeight(int height) { defaultSize_.y = height; }
    int getDefaultRowHeight() const { return defaultSize_.y; }
    void setDropDownLines(int lines) { dropDownLines_ = lines; }
    int getDropDownLines() const { return dropDownLines_; }
    void setFont(const GFont& font, int updateRowHeight);
    GFont getFont() const { return font_; }

    // ---- cells ----
    PString getCellText(int row, int column) const override;
    int getCellType(int row, int column) const;  // 1 for an empty position
    PControl* getCellControl(int row, int column) const;
    PCell* getCell(int row, int column) const;
    int changeCellType(int row, int column, int type);
    void closeCellWindow(int row, int column);
    int clearCell(int row, int column) { return setCellText(row, column, PString()); }
    PString getCellText(const Position& p) const { return getCellText(p.x, p.y); }
    int getCellType(const Position& p) const { return getCellType(p.x, p.y); }
    PControl* getCellControl(const Position& p) const { return getCellControl(p.x, p.y); }
    int changeCellType(const Position& p, int type) { return changeCellType(p.x, p.y, type); }
    void closeCellWindow(const Position& p) { closeCellWindow(p.x, p.y); }
    int setCellText(const Position& p, const PString& text) { return setCellText(p.x, p.y, text); }
    int selectCellText(const Position& p, const PString& text) { return selectCellText(p.x, p.y, text); }
    int clearCell(const Position& p) { return clearCell(p.x, p.y); }
    Position getCurrentCell() const { return current_; }

    // ---- whole texts: stop at (and answer 0 for) the first cell that
    // refuses; 1 when every cell took it ----
    int setAllText(const PString& text);
    int setRowText(int row, const PString& text);
    int setColumnText(int column, const PString& text);
    int clearAll() { return setAllText(PString()); }
    int clearRow(int row) { return setRowText(row, PString()); }
    int clearColumn(int column) { return setColumnText(column, PString()); }

    // ---- steps of the layout ----
    int computeRowHeight() const;
    void placeRange(const GPoint& origin, const Position& first, const Position& end);
    void showRange(const Position& first, const Position& end);
    void updateScrollBars();
    // The position of the cell whose control has the id; false for none.
    bool findCell(int controlId, Position& position) const;
    // Every message of a cell control comes here first: nonzero when the
    // grid handled it (the control then does nothing more).
    int dispatchCellEvent(PEvent& e, int controlId);
    int isShowingCells() const { return showing_; }
    int getVerticalBarWidth() const;
    int getHorizontalBarHeight() const;
    PScroller* getGridScroller() const { return scroller_.get(); }

    // ---- ICellGrid ----
    PWindowObject* getGridWindow() override { return this; }
    void setGridFont(const GFont& font, int updateRowHeight) override { setFont(font, updateRowHeight); }
    void fitToParent() override;

private:
    void moveCellWindow(int row, int column, int x, int y);
    void fitCellWindow(int row, int column, int width, int height);
    void deleteCell(int row, int column);
    void record(int id, const Position& p);

    P2DArray<PHashablePointer<PCell>> cells_;  // the grid owns the cells
    // The id table: the position of the cell whose control has the id. Every
    // message of a cell control is traced back through it, so it grows with
    // the cells and a lookup stays as quick however many there are.
    std::unique_ptr<std::unordered_map<int, Position>> ids_;
    PXArray<int> rowHeights_;
    PXArray<int> columnWidths_;
    std::unique_ptr<PScroller> scroller_;
    Position current_{0, 0};
    int defaultType_ = 1;
    GFont font_{5, 0};
    int dropDownLines_ = 5;
    GPoint defaultSize_;
    GPoint total_{0, 0};
    int adjusting_ = 0;
    int showing_ = 1;
};

// Puts the grid's maker in place for the style dialog (the program does it
// at start-up).
void installCellGrid();
