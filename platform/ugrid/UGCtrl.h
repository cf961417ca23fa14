// The grid kit: a grid control that takes over a dialog's control, with
// heading rows and columns, cells that keep their text, cell type and
// alignment, cell types that draw and handle presses of their own (the spin
// buttons), one editor the kit moves over the cell being edited, and the
// notifications a derived grid overrides. The cells are a model that tests
// read; presses, typing and keys reach the grid as window messages.
#pragma once
#include "mfc/CControls.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

// Alignment words of a cell (combinable: horizontal | vertical).
enum : short {
    UG_ALIGNLEFT = 1,
    UG_ALIGNRIGHT = 2,
    UG_ALIGNCENTER = 4,
    UG_ALIGNTOP = 8,
    UG_ALIGNBOTTOM = 16,
    UG_ALIGNVCENTER = 32
};
// Extended cell type word: a cell type's buttons show only in the current
// cell (the other cells draw as plain text and ignore presses there).
enum : long { UGCT_BUTTONSONCURRENT = 512 };
// Messages a spin-button cell sends through OnCellTypeNotify.
enum : long { UGCT_SPINBUTTONUP = 16, UGCT_SPINBUTTONDOWN = 17 };
// The kit's own drop-list cell type (registered by every grid under this
// index), and the message it sends when a choice is taken: the notification's
// param is the CString* of the chosen text.
enum : int { UGCT_DROPLIST = 1 };
enum : long { UGCT_DROPLISTSELECT = 101 };

class CUGCtrl;

// One cell's attributes. Type 0 is the kit's plain text type.
class CUGCell {
public:
    void SetText(LPCTSTR text) { text_ = text ? text : ""; }
    LPCTSTR GetText() const { return text_.c_str(); }
    // A second text a cell type may read: a drop list's choices, each
    // followed by "\n".
    void SetLabelText(LPCTSTR text) { label_ = text ? text : ""; }
    LPCTSTR GetLabelText() const { return label_.c_str(); }
    void SetCellType(int index) { type_ = index; }
    int GetCellType() const { return type_; }
    void SetCellTypeEx(long typeEx) { typeEx_ = typeEx; }
    long GetCellTypeEx() const { return typeEx_; }
    void SetAlignment(short alignment) { alignment_ = alignment; }
    short GetAlignment() const { return alignment_; }
    // The cell's background, and the background it takes while highlighted
    // (a pie chart colours each slice with its source cell's highlight).
    void SetBackColor(COLORREF c) {
        back_ = c;
        ownBack_ = true;
    }
    COLORREF GetBackColor() const { return back_; }
    // A heading keeps the system's face colour unless given one of its own.
    bool HasOwnBackColor() const { return ownBack_; }
    // The colour the text is drawn in (black unless set).
    void SetTextColor(COLORREF c) { textColour_ = c; }
    COLORREF GetTextColor() const { return textColour_; }
    void SetHBackColor(COLORREF c) { hback_ = c; }
    COLORREF GetHBackColor() const { return hback_; }
    // A number the grid's owner keeps with the cell; the kit never reads it.
    void SetParam(long param) { param_ = param; }
    long GetParam() const { return param_; }
    // A read-only cell opens no editor.
    void SetReadOnly(BOOL readOnly) { readOnly_ = readOnly ? true : false; }
    BOOL GetReadOnly() const { return readOnly_ ? TRUE : FALSE; }

private:
    std::string text_;
    std::string label_;
    int type_ = 0;
    long typeEx_ = 0;
    short alignment_ = 0;
    COLORREF back_ = 0xFFFFFF;
    COLORREF hback_ = 0xC0C0C0;
    COLORREF textColour_ = 0;
    long param_ = 0;
    bool ownBack_ = false;
    bool readOnly_ = false;
};

// A kind of cell: how a cell of it draws and what a press in it does.
class CUGCellType {
public:
    virtual ~CUGCellType() = default;
    // The index the grid registered the type under (-1 before).
    int GetID() const { return id_; }
    // A press (updn 1) or release (0) at the point (grid client
    // coordinates) in the cell's rectangle; TRUE when the type used it.
    virtual BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point);
    // Draws the cell's text in its rectangle; current is whether the cell
    // is the grid's current cell.
    virtual void OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current);

protected:
    friend class CUGCtrl;
    CUGCtrl* m_ctrl = nullptr;
    int id_ = -1;
};

// Up and down buttons at a cell's right edge, as wide as the system's
// vertical scroll bar: a press on the upper half sends UGCT_SPINBUTTONUP,
// on the lower half UGCT_SPINBUTTONDOWN, to the grid's OnCellTypeNotify.
class CUGSpinButtonType : public CUGCellType {
public:
    // The buttons' strip of the cell's rectangle.
    static RECT buttonStrip(const RECT& cell);
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) override;
};

// A drop list: the cell's text with a drop button at its right edge (as
// wide as the system's vertical scroll bar). A press on the button, or F4 on the
// current cell, drops the cell's label choices as a pop-up
// list; a choice taken is sent as UGCT_DROPLISTSELECT with the chosen text,
// and the cell shows it when the grid's OnCellTypeNotify answers non-zero.
class CUGDropListType : public CUGCellType {
public:
    // The choices of a label ("a\nb\n" gives a, b; a last one without its
    // "\n" counts too).
    static std::vector<std::string> choices(const char* label);
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) override;
    // Drops the cell's list under its rectangle; TRUE when a choice was taken.
    BOOL dropList(int col, long row);
};

// The kit's editor: Enter or the focus moving away ends an edit and keeps
// the text, Escape ends it cancelled.
// The pie-chart cell type. A chart cell's text names its source cells as
// "column\nfirst row\ncolumn\nlast row\n"; each slice is a source cell's
// number in that cell's highlight colour. With the extended style 64 a
// cell is a legend: its text with a swatch of its highlight colour.
class CUGPieChartType : public CUGCellType {
public:
    static constexpr long UGCT_PIECHARTLEGEND = 64;
    // The source cells a chart cell's text names: false for a text that is
    // not four numbers.
    static bool parseSources(const char* text, int& col1, long& row1, int& col2, long& row2);
    void OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) override;
};

class CUGEdit : public CEdit {
public:
    CUGCtrl* m_grid = nullptr;

protected:
    LRESULT OnKeyDown(WPARAM key, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    // The editor keeps Enter, Escape and Tab from its dialog: they end the
    // edit, never press the dialog's buttons.
    LRESULT OnGetDlgCode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

class CUGCtrl : public CWnd {
public:
    CUGCtrl();
    ~CUGCtrl() override;

    // Takes over the parent's control with the id as the grid's window,
    // creates the editor and sends OnSetup; FALSE when there is no such
    // control.
    BOOL AttachGrid(CWnd* parent, UINT id);

    // Layout. Scroll bars take the given width and height at the right and
    // bottom edges (0: none). Setting the number of columns or rows keeps
    // the current cell within the grid; the first time the grid has a cell,
    // the first cell becomes current (OnCellChange from -1, -1).
    int SetVS_Width(int width);
    int GetVS_Width() const { return vsWidth_; }
    int SetHS_Height(int height);
    int GetHS_Height() const { return hsHeight_; }
    int SetNumberCols(int count, BOOL redraw = TRUE);
    int GetNumberCols() const { return static_cast<int>(colWidths_.size()); }
    int SetNumberRows(long count, BOOL redraw = TRUE);
    long GetNumberRows() const { return static_cast<long>(rowHeights_.size()); }
    // Rows put in before row (the row count appends) or taken out; the
    // cells below move with their rows, and the current cell stays on its
    // row. 0, or 1 for a row outside the grid.
    int InsertRow(long row);
    int AppendRow();
    int DeleteRow(long row);
    // The first row shown below the top heading: the grid scrolls so that
    // the current cell is always in view, and by the mouse wheel.
    long GetTopRow() const { return topRow_; }
    int SetTopRow(long row);
    // With updates off the grid does not repaint until they are on again.
    int EnableUpdate(BOOL state);
    // The side heading column's width and the top heading row's height.
    int SetSH_Width(int width);
    int GetSH_Width() const { return shWidth_; }
    // How many heading rows the top heading has (rows -1, -2 ...): 1 unless set.
    int SetTH_NumberRows(int rows) {
        thRows_ = rows < 1 ? 1 : rows;
        return 0;
    }
    int GetTH_NumberRows() const { return thRows_; }
    int SetTH_Height(int height);
    int GetTH_Height() const { return thHeight_; }
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    int SetRowHeight(long row, int height);
    int GetRowHeight(long row) const;
    // The font the cells and the editor use (not owned).
    int SetDefFont(CFont* font);

    // Cells: column -1 is the side heading, row -1 the top heading. Each
    // answers 0 (UG_SUCCESS), or 1 for a cell outside the grid.
    int QuickSetText(int col, long row, LPCTSTR text);
    int QuickGetText(int col, long row, CString* text) const;
    int QuickSetCellType(int col, long row, long type);
    int QuickSetCellTypeEx(int col, long row, long typeEx);
    int QuickSetAlignment(int col, long row, short alignment);
    int GetCell(int col, long row, CUGCell* cell) const;
    int SetCell(int col, long row, const CUGCell* cell);
    // Registers a cell type (not owned) and answers its index.
    int AddCellType(CUGCellType* type);
    // The cell's rectangle in the grid's client area; 1 outside the grid.
    int GetCellRect(int col, long row, RECT* rect) const;

    // The current cell; moving it sends OnCellChange (OnCanMove first: a
    // move it refuses does not happen) and scrolls it into view.
    int GotoCell(int col, long row);
    int GetCurrentCol() const { return curCol_; }
    long GetCurrentRow() const { return curRow_; }
    // Opens the editor over the current cell with its text, after
    // OnEditStart allowed it (an edit of another cell ends first; one of
    // this cell goes on); 1 when there is no current cell or it refused.
    int StartEdit();
    BOOL IsEditing() const { return editing_ ? TRUE : FALSE; }
    // The cell the editor belongs to: the cell edited last (-1, -1 before).
    int GetEditCol() const { return editCol_; }
    long GetEditRow() const { return editRow_; }
    // Ends the edit in progress (the editor's keys and focus do this).
    void FinishEdit(BOOL cancel);
    CUGEdit* GetEditCtrl() { return &edit_; }
    void RedrawAll();
    // Joins the rectangle of cells into one that shows the first cell
    // (headings included, negative rows and column -1); 0, or -1 for a
    // rectangle that overlaps a join.
    int JoinCells(int col1, long row1, int col2, long row2);
    // The joined rectangle that holds the cell: 0 and its corners, or -1
    // when the cell is joined to none.
    int GetJoinRange(int col, long row, int* col1, long* row1, int* col2, long* row2) const;
    int QuickSetBackColor(int col, long row, COLORREF c);
    int QuickSetHBackColor(int col, long row, COLORREF c);
    int QuickSetTextColor(int col, long row, COLORREF c);

    // Notifications a grid overrides.
    // The grid has its window (sent by AttachGrid).
    virtual void OnSetup() {}
    // The current cell may move from the old to the new cell: FALSE keeps
    // it where it is.
    virtual int OnCanMove(int oldcol, long oldrow, int newcol, long newrow);
    // The current cell moved.
    virtual void OnCellChange(int oldcol, int newcol, long oldrow, long newrow);
    // A press (updn 1) or release (0) in a value cell, after the press has
    // made it current; processed when its cell type used the press.
    virtual void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed);
    // A cell type's message (the spin buttons' UGCT_SPINBUTTONUP/DOWN).
    virtual int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param);
    // An edit starts; the editor holds the cell's text. 0 refuses the edit.
    virtual int OnEditStart(int col, long row, CWnd** edit);
    // An edit ended with the editor's text; the kit stores the text when
    // this answers non-zero and the edit was not cancelled.
    virtual int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag);

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnMouseWheel(WPARAM wp, LPARAM lp);
    // The keys move the current cell: the arrows a cell, Home and End to
    // the first and last row, Page Up and Page Down a page of rows (the
    // view follows); Enter begins an edit of the current cell (none for a
    // read-only one). The grid asks its dialog for the arrows only, so Enter,
    // Escape and Tab still work the dialog.
    LRESULT OnKeyDown(WPARAM key, LPARAM lp);
    LRESULT OnGetDlgCode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

private:
    CUGCell* cellAt(int col, long row);
    const CUGCell* cellAt(int col, long row) const;
    bool valueCellAt(POINT p, int& col, long& row) const;
    CUGCellType* typeOf(const CUGCell& cell) const;
    void keepCurrentInside();
    // The rows that fit below the top heading from the top row on.
    long visibleRows() const;
    void scrollIntoView(long row);

    struct Join {
        int col1;
        long row1;
        int col2;
        long row2;
    };
    std::vector<Join> joins_;
    std::map<std::pair<int, long>, CUGCell> cells_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<CUGCellType*> types_;
    CUGCellType textType_;
    CUGDropListType dropListType_;
    CUGEdit edit_;
    CFont* font_ = nullptr;
    int vsWidth_ = 0, hsHeight_ = 0;
    int shWidth_ = 40, thHeight_ = 20;
    int thRows_ = 1;
    long topRow_ = 0;
    bool updates_ = true;
    int curCol_ = -1;
    long curRow_ = -1;
    int editCol_ = -1;
    long editRow_ = -1;
    bool editing_ = false;
    int pressCol_ = -1;
    long pressRow_ = -1;
};
