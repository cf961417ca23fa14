// The two lists of the palette editor: the needles of the palette being
// edited (four columns, its row headings numbering the needles) and the
// threads of a chart (three columns, no row headings). Every cell is
// read-only; the current row is highlighted, and rows marked used (their
// heading's parameter 1) keep grey text.
#pragma once
#include "althrom/ThreadPalette.h"
#include "ugrid/UGCtrl.h"

class CEditPaletteDlg;

class EditPaletteGrid : public CUGCtrl {
public:
    // needlesLayout: 1 for the needles grid, 0 for the threads grid; owner
    // hears when the needles grid's current row moves (may be null).
    EditPaletteGrid(int needlesLayout, CEditPaletteDlg* owner);

    // Takes over the dialog's placeholder with the given number of columns
    // and runs the setup.
    BOOL attach(CWnd* dialog, UINT placeholder, int columns);
    int isAttached() const { return attached_; }

    // Empties the grid; then rows filled from a thread: column 0 in its
    // colour, then its name, (needles only) its maker, and its code.
    void clearRows();
    void appendThread(const ThreadProperty& thread);
    void insertThread(long row, const ThreadProperty& thread);
    void setThread(long row, const ThreadProperty& thread);
    // Swaps two rows' cells, the used marks with them.
    void swapRows(long a, long b);
    // The used mark of a row (its heading's parameter).
    void setUsed(long row, int used);
    int isUsed(long row) const;
    // Grey text in columns 1 and up of every used row.
    void greyUsedRows();
    // Shows the rows' numbers from 1 in their headings.
    void renumber();

    int getCurrentColumn() const { return currentCol_; }
    long getCurrentRowKept() const { return currentRow_; }

    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    // A release asks for an edit, which read-only cells refuse.
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

private:
    void makeRow(long row);
    void paintRow(long row, COLORREF back, COLORREF text);

    CEditPaletteDlg* owner_;
    int attached_ = 0;
    int needlesLayout_;
    int currentCol_ = 0;
    long currentRow_ = 0;
    RECT placeRect_{};
};
