/*
 * Shows an oscillator pattern as a grid, powers in the first row and left and right heights below,
 * and reads it back. The values live in the cells' text: showPattern writes it, readPattern parses
 * it, and normalised sends one cell through a scratch pattern to get it in standard form. OnSetup
 * must run before setupLayout, which uses the spin cell type's index, and setupLayout before the
 * first click, which needs the measured label height. Edits, spins and cell moves reach the parent
 * through notifyChange.
 */
#include "settingslayouts/COscillatorGrid.h"
#include "fosmere/OscillatorPattern.h"
#include "kestrow/PStringResManager.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kUnitString = 1011;
constexpr int kRowHeadings[] = {4050, 4051, 4052};  // "Power", "Left Height", "Right Height"
constexpr long kRightVCentre = UG_ALIGNRIGHT | UG_ALIGNVCENTER;
}  // namespace

COscillatorGrid::COscillatorGrid() : unit_(getStringResManager()->get(kUnitString).c_str()) {}

COscillatorGrid::~COscillatorGrid() = default;

// Headings have column or row -1 and so fail this test, which keeps them from being used as an
// index into the pattern.
bool COscillatorGrid::isValueCell(int col, long row) { return col >= 0 && col < kColumns && row >= 0 && row < kRows; }

void COscillatorGrid::OnSetup() { spinIndex_ = AddCellType(&spin_); }

void COscillatorGrid::setupLayout() {
    SetVS_Width(0);
    SetHS_Height(0);
    SetNumberCols(kColumns, TRUE);
    SetNumberRows(kRows, TRUE);
    // The row headings measured as the window's context comes, without the
    // grid's font: the editor's height follows from the tallest.
    labelWidth_ = 0;
    labelHeight_ = 0;
    {
        CClientDC dc(this);
        for (int id : kRowHeadings) {
            CSize size = dc.GetTextExtent(CString(getStringResManager()->get(id).c_str()));
            labelWidth_ = std::max(labelWidth_, static_cast<int>(size.cx));
            labelHeight_ = std::max(labelHeight_, static_cast<int>(size.cy));
        }
    }
    labelWidth_ += 4;
    RECT window{};
    GetWindowRect(&window);
    int columnWidth = (window.right - window.left - labelWidth_) / kColumns;
    // The row headings take their text and the cell's margins (2 pixels each
    // side), so that no heading is cut.
    SetSH_Width(labelWidth_);
    for (int col = 0; col < kColumns; ++col) {
        SetColWidth(col, columnWidth);
        QuickSetText(col, -1, ("#" + std::to_string(col + 1)).c_str());
    }
    // The heading and the three rows get a quarter each: a window 102 pixels high gives rows of 25
    // and a heading of 23, 98 in all.
    int rowHeight = (window.bottom - window.top) / 4;
    SetTH_Height(rowHeight - 2);
    for (long row = 0; row < kRows; ++row) {
        SetRowHeight(row, rowHeight);
        QuickSetText(-1, row, getStringResManager()->get(kRowHeadings[row]).c_str());
    }
    for (long row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            QuickSetCellType(col, row, spinIndex_);
            QuickSetCellTypeEx(col, row, UGCT_BUTTONSONCURRENT);
            QuickSetAlignment(col, row, static_cast<short>(kRightVCentre));
        }
    // The editor again, right-aligned and hidden, under the same id.
    CUGEdit* edit = GetEditCtrl();
    // The id has to be read while the old window still exists. The new editor has no size until
    // OnLClicked places it.
    UINT id = static_cast<UINT>(edit->GetDlgCtrlID());
    edit->DestroyWindow();
    edit->Create(WS_CHILD | ES_RIGHT, CRect(0, 0, 0, 0), this, id);
}

// Values are rounded to one decimal: a power of 45.26 becomes "45.3 %", or "45.3" without the
// unit.
std::string COscillatorGrid::formatCell(int col, long row, const OscillatorPattern& pattern, bool withUnit) const {
    if (!isValueCell(col, row)) return "";
    char text[64];
    if (row == 0) {
        std::snprintf(text, sizeof text, "%3.1f", pattern.getPower(col));
        return withUnit ? std::string(text) + " %" : text;
    }
    std::snprintf(text, sizeof text, "%2.1f", row == 1 ? pattern.getLeftHeight(col) : pattern.getRightHeight(col));
    return withUnit ? std::string(text) + " " + unit_ : text;
}

void COscillatorGrid::parseCell(int col, long row, OscillatorPattern& pattern, const char* text, int spin) {
    if (!isValueCell(col, row)) return;
    // strtod stops at the first character that cannot belong to the number, so "45.3 %" gives
    // 45.3; text without a number gives 0.
    double value = text ? std::strtod(text, nullptr) : 0.0;
    switch (row) {
    case 0:
        pattern.setPower(col, value);
        pattern.setPowerSpin(col, spin);
        break;
    case 1:
        pattern.setLeftHeight(col, value);
        pattern.setHeightSpin(col, spin);
        break;
    default:
        pattern.setRightHeight(col, value);
        pattern.setHeightSpin(col, spin);
        break;
    }
}

void COscillatorGrid::showPattern(const OscillatorPattern& pattern) {
    for (long row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) QuickSetText(col, row, formatCell(col, row, pattern, true).c_str());
    RedrawAll();
}

// Values come back with the one decimal the cells show, not with the precision showPattern was
// given.
void COscillatorGrid::readPattern(OscillatorPattern& pattern) {
    for (long row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            CString text;
            QuickGetText(col, row, &text);
            parseCell(col, row, pattern, text, 0);
        }
}

std::string COscillatorGrid::normalised(int col, long row, int spin, bool withUnit) {
    CString text;
    QuickGetText(col, row, &text);
    // Working on a scratch pattern leaves the caller's pattern alone, and the text returned is
    // what the pattern's own setters made of the value.
    OscillatorPattern scratch;
    scratch.init();
    parseCell(col, row, scratch, text, spin);
    return formatCell(col, row, scratch, withUnit);
}

void COscillatorGrid::notifyChange() {
    // SendMessage returns only after the parent has handled the message, so callers put the new
    // text in the cell first.
    if (HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(kControlId, 0), 0);
}

void COscillatorGrid::OnCellChange(int oldcol, int, long oldrow, long) {
    // The kit also reports moves from no cell or a heading; those carry no
    // value and are left as they are.
    if (isValueCell(oldcol, oldrow)) QuickSetText(oldcol, oldrow, normalised(oldcol, oldrow, 0, true).c_str());
    notifyChange();
}

void COscillatorGrid::OnLClicked(int col, long row, int, RECT* rect, POINT* point, BOOL) {
    if (!isValueCell(col, row) || !rect || !point) return;
    int buttons = GetSystemMetrics(SM_CXVSCROLL);
    // A click on the spin buttons of the cell being edited must not start the editor again.
    if (col == GetEditCol() && row == GetEditRow() && point->x >= rect->right - buttons && point->x <= rect->right)
        return;
    if (StartEdit() != 0) return;
    // The editor sits over the cell's text, leaving its spin buttons free.
    int height = rect->bottom - rect->top;
    // In a cell 80 wide and 30 high, with buttons 17 wide and labels 16 high, the editor becomes
    // 61 by 16 and starts 8 below the cell's top.
    GetEditCtrl()->SetWindowPos(nullptr, rect->left, rect->top + (height - labelHeight_) / 2 + 1,
                                rect->right - rect->left - buttons - 2, labelHeight_, 0);
}

int COscillatorGrid::OnCellTypeNotify(long, int col, long row, long msg, LONG_PTR) {
    int spin = msg == UGCT_SPINBUTTONUP ? 1 : msg == UGCT_SPINBUTTONDOWN ? -1 : 0;
    if (spin == 0 || !isValueCell(col, row)) return 1;
    // The unit is left off here; OnCellChange puts it back when the cell is left.
    QuickSetText(col, row, normalised(col, row, spin, false).c_str());
    notifyChange();
    RedrawAll();
    return 1;
}

int COscillatorGrid::OnEditStart(int, long, CWnd** edit) {
    if (!edit || !*edit) return 1;
    CString text;
    (*edit)->GetWindowText(text);
    std::string bare = text.GetString();
    // Cuts at the first blank, "m", "s", slash or percent sign, so "12.5 mm" becomes "12.5". With
    // none of them find_first_of gives npos, and min keeps the full length.
    bare.resize(std::min(bare.size(), bare.find_first_of(" ms/%")));
    (*edit)->SetWindowText(bare.c_str());
    return 1;
}

int COscillatorGrid::OnEditFinish(int col, long row, CWnd*, LPCTSTR string, BOOL cancelFlag) {
    // Escape, or a cell outside the values, keeps what the cell showed.
    if (cancelFlag || !string || !isValueCell(col, row)) return 1;
    // The text goes in as typed; OnCellChange formats it when the cell is left, and parseCell
    // reads either form.
    QuickSetText(col, row, string);
    notifyChange();
    return 1;
}
