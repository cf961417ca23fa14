/*
 * Fills and paints a read-only grid of threads in one of two column layouts, fixed at
 * construction. Attaching saves the placeholder's size, which the setup then divides among the
 * columns, so it comes before any work on rows. A new row is formatted, filled and then numbered
 * along with the others. The used mark is kept in the row's heading cell, so it moves with the
 * row, and its grey text is put back each time the highlight moves from one row to another.
 */
#include "threads/EditPaletteGrid.h"
#include "althrom/ThreadDB.h"
#include "kestrow/PStringResManager.h"
#include "threads/CEditPaletteDlg.h"
#include "win32/controlstyles.h"
#include <string>

namespace {
constexpr int kColourHeading = 3492, kMakerHeading = 3493, kCodeHeading = 3494;
// Column 0 shows the thread's colour and nothing else.
constexpr int kSwatchColumnWidth = 40;
// The maximise-box style bit, which the grid's placeholder takes with the grid.
constexpr DWORD kMaximizeBoxStyle = 0x00010000;
constexpr COLORREF kPlainBack = 0xFFFFFF, kPlainText = 0;

PString paletteGridText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}
}  // namespace

EditPaletteGrid::EditPaletteGrid(int needlesLayout, CEditPaletteDlg* owner)
    : owner_(owner), needlesLayout_(needlesLayout) {}

BOOL EditPaletteGrid::attach(CWnd* dialog, UINT placeholder, int columns) {
    CWnd* place = dialog ? dialog->GetDlgItem(placeholder) : nullptr;
    if (!place) return FALSE;
    ::GetClientRect(place->m_hWnd, &placeRect_);
    ::SetWindowLong(
        place->m_hWnd, GWL_STYLE,
        static_cast<LONG>(place->GetStyle() | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kMaximizeBoxStyle));
    // The columns must exist before the grid is attached, because the setup writes headings and
    // widths into them.
    SetNumberCols(columns, FALSE);
    SetNumberRows(0, FALSE);
    // Raised before the attach so that it already holds while the setup runs, and taken back if
    // the attach fails.
    attached_ = 1;
    if (!AttachGrid(dialog, placeholder)) {
        attached_ = 0;
        return FALSE;
    }
    return TRUE;
}

void EditPaletteGrid::OnSetup() {
    SetHS_Height(0);
    // The headings name the text columns: the thread's colour name, (needles
    // only) its maker and its code; the swatch column needs none.
    QuickSetText(-1, -1, "#");
    QuickSetText(1, -1, paletteGridText(kColourHeading).c_str());
    if (needlesLayout_) {
        QuickSetText(2, -1, paletteGridText(kMakerHeading).c_str());
        QuickSetText(3, -1, paletteGridText(kCodeHeading).c_str());
    } else {
        QuickSetText(2, -1, paletteGridText(kCodeHeading).c_str());
    }
    // The row headings are as wide as "#123" in the dialog's font.
    int headingWidth = 30;
    if (CWnd* dialog = GetParent()) {
        HDC dc = ::GetDC(dialog->m_hWnd);
        SIZE size{};
        if (::GetTextExtentPoint32(dc, "#123", 4, &size)) headingWidth = size.cx;
        ::ReleaseDC(dialog->m_hWnd, dc);
    }
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    SetColWidth(0, kSwatchColumnWidth);
    // Fractions of the remaining width leave a little slack, and the last column also gives up the
    // scroll bar. For a needles placeholder 300 wide, with a heading of 30 and a scroll bar of 17,
    // room is 230 and the text columns get 80, 80 and 64 - 17 = 47.
    int room = placeRect_.right - placeRect_.left - kSwatchColumnWidth;
    if (needlesLayout_) {
        room -= headingWidth;
        SetSH_Width(headingWidth);
        SetColWidth(1, static_cast<int>(0.35 * room));
        SetColWidth(2, static_cast<int>(0.35 * room));
        SetColWidth(3, static_cast<int>(0.28 * room) - scrollBar);
    } else {
        SetSH_Width(0);
        SetColWidth(1, static_cast<int>(0.6 * room));
        SetColWidth(2, static_cast<int>(0.38 * room) - scrollBar);
    }
    for (long r = 0; r < GetNumberRows(); ++r) makeRow(r);
}

void EditPaletteGrid::makeRow(long row) {
    // Column -1 is the row heading: it is centred and made read-only like the rest, but its text
    // is left alone.
    for (int c = -1; c < GetNumberCols(); ++c) {
        CUGCell cell;
        GetCell(c, row, &cell);
        if (c >= 0) cell.SetText("");
        cell.SetAlignment(UG_ALIGNCENTER);
        cell.SetReadOnly(TRUE);
        SetCell(c, row, &cell);
    }
}

void EditPaletteGrid::renumber() {
    for (long r = 0; r < GetNumberRows(); ++r) QuickSetText(-1, r, std::to_string(r + 1).c_str());
}

void EditPaletteGrid::clearRows() {
    SetNumberRows(0, FALSE);
    currentRow_ = 0;
    currentCol_ = 0;
    SetTopRow(0);
    RedrawAll();
}

void EditPaletteGrid::setThread(long row, const ThreadProperty& thread) {
    QuickSetBackColor(0, row, thread.colour);
    QuickSetText(1, row, thread.name.c_str());
    if (needlesLayout_) {
        QuickSetText(2, row, ThreadDB::brandToString(thread.brand).c_str());
        QuickSetText(3, row, thread.code.c_str());
    } else {
        QuickSetText(2, row, thread.code.c_str());
    }
}

void EditPaletteGrid::appendThread(const ThreadProperty& thread) { insertThread(GetNumberRows(), thread); }

void EditPaletteGrid::insertThread(long row, const ThreadProperty& thread) {
    // If the grid refuses the row, nothing is written, since the index could then belong to
    // another thread's row.
    if (InsertRow(row) != 0) return;
    makeRow(row);
    setThread(row, thread);
    // An insertion in the middle shifts the rows below it, so all the numbers are written again.
    renumber();
    RedrawAll();
}

void EditPaletteGrid::swapRows(long a, long b) {
    if (a < 0 || b < 0 || a >= GetNumberRows() || b >= GetNumberRows()) return;
    // Starting at the heading takes the used mark along, but also the number: swapping rows 0 and
    // 2 carries "1" and "3" with them until renumber puts them back in order.
    for (int c = -1; c < GetNumberCols(); ++c) {
        CUGCell first, second;
        GetCell(c, a, &first);
        GetCell(c, b, &second);
        SetCell(c, a, &second);
        SetCell(c, b, &first);
    }
    renumber();
    RedrawAll();
}

void EditPaletteGrid::setUsed(long row, int used) {
    CUGCell cell;
    if (GetCell(-1, row, &cell) != 0) return;
    cell.SetParam(used ? 1 : 0);
    SetCell(-1, row, &cell);
}

int EditPaletteGrid::isUsed(long row) const {
    CUGCell cell;
    // A heading that cannot be read counts as unused.
    return GetCell(-1, row, &cell) == 0 && cell.GetParam() == 1 ? 1 : 0;
}

void EditPaletteGrid::greyUsedRows() {
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    // This only adds grey; a row whose mark has been cleared gets its plain text colour back from
    // paintRow.
    for (long r = 0; r < GetNumberRows(); ++r)
        if (isUsed(r))
            for (int c = 1; c < GetNumberCols(); ++c) QuickSetTextColor(c, r, grey);
    RedrawAll();
}

void EditPaletteGrid::paintRow(long row, COLORREF back, COLORREF text) {
    for (int c = 1; c < GetNumberCols(); ++c) {
        QuickSetBackColor(c, row, back);
        QuickSetTextColor(c, row, text);
    }
}

void EditPaletteGrid::OnCellChange(int, int newcol, long oldrow, long newrow) {
    currentCol_ = newcol;
    currentRow_ = newrow;
    // The position is kept even when a row is negative, but there is then no pair of rows to
    // repaint.
    if (oldrow < 0 || newrow < 0) return;
    // The old row may lie past the end if rows have been removed since. It is painted before the
    // new one, so that a move within a single row still ends highlighted.
    if (oldrow < GetNumberRows()) paintRow(oldrow, kPlainBack, kPlainText);
    paintRow(newrow, GetSysColor(COLOR_HIGHLIGHT), RGB(255, 255, 255));
    // Must follow both paintRow calls, which overwrite the text colour; a used row therefore stays
    // grey even while highlighted.
    greyUsedRows();
    if (needlesLayout_ && owner_) owner_->needleRowChanged(newrow);
}

void EditPaletteGrid::OnLClicked(int, long, int updn, RECT*, POINT*, BOOL) {
    if (updn) return;
    StartEdit();
    RedrawAll();
}
