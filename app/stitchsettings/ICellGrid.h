// The cell grid as the style dialog uses it: a table of text cells in a
// child window. The grid itself lives with the settings layouts, above this
// folder; the program (and tests) put its maker in place.
#pragma once
#include "besko/PString.h"

class GFont;
class PAppInterface;
class PWindowObject;

class ICellGrid {
public:
    virtual ~ICellGrid() = default;
    // The grid's window object (a child of the parent it was made on).
    virtual PWindowObject* getGridWindow() = 0;
    // The font of cells made afterwards; a non-zero updateRowHeight also
    // derives the default row height from it.
    virtual void setGridFont(const GFont& font, int updateRowHeight) = 0;
    // Gives the grid at least count rows: 1 when rows were added.
    virtual int ensureRows(int count) = 0;
    // The type of cells made afterwards (2: static text).
    virtual void setDefaultCellType(int type) = 0;
    // A column of cells of the type after the last: 1, or 0 when refused.
    virtual int appendColumn(int type, int width) = 0;
    // The cell's text: 1, or 0 for an empty or missing position.
    virtual int setCellText(int row, int column, const PString& text) = 0;
    // The cell's text; "" for an empty or missing position.
    virtual PString getCellText(int row, int column) const = 0;
    virtual int getNumRows() const = 0;
    virtual int getNumColumns() const = 0;
    // Fits the grid to its parent's client area.
    virtual void fitToParent() = 0;
};

// Makes a grid on the parent (its window not yet created): default column
// width and row height (0: from the font). Null when no maker is set.
using CellGridMaker = ICellGrid* (*)(PWindowObject* parent, int columnWidth, int rowHeight, PAppInterface* app);
CellGridMaker& cellGridMaker();
