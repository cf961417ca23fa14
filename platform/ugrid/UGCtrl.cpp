/*
 * Runs a grid control in which each cell picks a cell type by index, and that type draws the cell
 * and answers presses in it. Mouse and key messages become calls to GotoCell, StartEdit or a cell
 * type's OnLClicked, and results go to the owner through virtual notifications. Cells sit in a map
 * keyed by column and row, and GetCellRect turns that position into client coordinates for
 * painting, hit tests and the editor alike. One editor window serves the whole grid: StartEdit
 * puts it over the current cell, and FinishEdit stores its text. AttachGrid must come before
 * anything that needs a window.
 */
#include "ugrid/UGCtrl.h"
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The id the kit gives its editor window.
constexpr UINT kEditorId = 0x7A00;

// A cell's text is drawn as it stands: an "&" in it marks nothing.
UINT drawTextFormat(short alignment) {
    // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE. An alignment of
    // 0 adds no flag, which leaves the text at the top left.
    UINT f = DT_SINGLELINE | DT_NOPREFIX;
    if (alignment & UG_ALIGNRIGHT) f |= DT_RIGHT;
    if (alignment & UG_ALIGNCENTER) f |= DT_CENTER;
    if (alignment & UG_ALIGNVCENTER) f |= DT_VCENTER;
    if (alignment & UG_ALIGNBOTTOM) f |= DT_BOTTOM;
    return f;
}
}  // namespace

// ---- cell types ----

BOOL CUGCellType::OnLClicked(int, long, int, RECT*, POINT*) { return FALSE; }

void CUGCellType::OnDraw(CDC* dc, RECT* rect, int, long, const CUGCell& cell, BOOL) {
    RECT inner{rect->left + 2, rect->top, rect->right - 2, rect->bottom};
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(cell.GetTextColor());
    CString text(cell.GetText());
    UINT format = drawTextFormat(cell.GetAlignment());
    const int room = inner.right - inner.left;
    // Leading blanks that pad a number to a column width show nothing: a
    // text too wide with them is drawn without them before it is cut.
    if (dc->GetTextExtent(text).cx > room) {
        const char* start = text.GetString();
        while (*start == ' ') ++start;
        // start points into text's own buffer, so a new CString is built from it before text is
        // replaced.
        text = CString(start);
    }
    // A text wider than its cell keeps its start and ends in "...": a number
    // cut at its left would read as another number.
    if (dc->GetTextExtent(text).cx > room) format = (format & ~UINT(DT_RIGHT | DT_CENTER)) | DT_END_ELLIPSIS;
    dc->DrawText(text, &inner, format);
}

// Reads four numbers, each closed by a newline, the last one too: "0\n2\n0\n5\n" gives column 0,
// row 2, column 0, row 5, while the same text without its final newline is refused. The outputs
// are written only once all four have been read, so a refusal leaves them untouched.
bool CUGPieChartType::parseSources(const char* text, int& col1, long& row1, int& col2, long& row2) {
    if (!text) return false;
    long v[4];
    const char* p = text;
    for (long& x : v) {
        char* end = nullptr;
        x = std::strtol(p, &end, 10);
        if (end == p || *end != '\n') return false;
        p = end + 1;
    }
    col1 = static_cast<int>(v[0]), row1 = v[1], col2 = static_cast<int>(v[2]), row2 = v[3];
    return true;
}

void CUGPieChartType::OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) {
    if (cell.GetCellTypeEx() & UGCT_PIECHARTLEGEND) {
        // The legend: the text, then a swatch of the slice's colour at the right.
        const int side = std::max(0, std::min<int>(rect->bottom - rect->top - 4, 12));
        RECT swatch{rect->right - side - 2, rect->top + (rect->bottom - rect->top - side) / 2, rect->right - 2, 0};
        swatch.bottom = swatch.top + side;
        dc->FillSolidRect(&swatch, cell.GetHBackColor());
        RECT text{rect->left, rect->top, swatch.left - 2, rect->bottom};
        CUGCellType::OnDraw(dc, &text, col, row, cell, current);
        return;
    }
    int c1, c2;
    long r1, r2;
    // A text that names no sources draws nothing, as does a type not yet registered with a grid.
    if (!parseSources(cell.GetText(), c1, r1, c2, r2) || !m_ctrl) return;
    // Slices drawn as bands of the cell's height, in proportion to the
    // source cells' numbers.
    double total = 0;
    std::vector<std::pair<double, COLORREF>> parts;
    // The sources are read down the first column alone. A row outside the grid is skipped, so a
    // range longer than the grid still draws.
    for (long r = r1; r <= r2; ++r) {
        CUGCell source;
        if (m_ctrl->GetCell(c1, r, &source) != 0) continue;
        double v = std::strtod(source.GetText(), nullptr);
        // Written as a negation so that NaN is left out as well. Text that is not a number reads
        // as 0 and gives no slice. Each part kept is above zero, so total is too whenever the loop
        // below divides by it.
        if (!(v > 0)) continue;
        parts.push_back({v, source.GetHBackColor()});
        total += v;
    }
    (void)c2;
    // The edge is carried as a double and cut to a pixel only for drawing, so rounding does not
    // add up and each band starts where the last one ended. With a height of 10 and values 1 and
    // 3, the bands run from 0 to 2 and from 2 to 10.
    double y = rect->top;
    const double h = rect->bottom - rect->top;
    for (auto& [v, colour] : parts) {
        RECT band{rect->left + 2, static_cast<LONG>(y), rect->right - 2, static_cast<LONG>(y + h * v / total)};
        dc->FillSolidRect(&band, colour);
        y += h * v / total;
    }
}

RECT CUGSpinButtonType::buttonStrip(const RECT& cell) {
    return RECT{cell.right - GetSystemMetrics(SM_CXVSCROLL), cell.top, cell.right, cell.bottom};
}

BOOL CUGSpinButtonType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) {
    RECT strip = buttonStrip(*rect);
    // The strip's right edge belongs to it: a press there is on the buttons.
    if (!updn || point->x < strip.left || point->x > strip.right || !m_ctrl) return FALSE;
    // In a cell from 20 to 40 the middle is 30: a press at 29 is up, one at 30 is down. OnDraw
    // splits the strip at the same height, and the two must stay alike.
    long msg = point->y < (rect->top + rect->bottom) / 2 ? UGCT_SPINBUTTONUP : UGCT_SPINBUTTONDOWN;
    m_ctrl->OnCellTypeNotify(GetID(), col, row, msg, 0);
    return TRUE;
}

void CUGSpinButtonType::OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) {
    // The same condition under which OnLButtonDown passes a press to the type, so buttons that are
    // not drawn cannot be pressed.
    bool buttons = current || !(cell.GetCellTypeEx() & UGCT_BUTTONSONCURRENT);
    RECT text = *rect;
    RECT strip = buttonStrip(*rect);
    // The text gives up the strip's width, so a long one is cut before the buttons instead of
    // running under them.
    if (buttons) text.right = strip.left;
    CUGCellType::OnDraw(dc, &text, col, row, cell, current);
    if (!buttons) return;
    int middle = (strip.top + strip.bottom) / 2;
    RECT up{strip.left, strip.top, strip.right, middle};
    RECT down{strip.left, middle, strip.right, strip.bottom};
    ::DrawFrameControl(*dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
    ::DrawFrameControl(*dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
}

std::vector<std::string> CUGDropListType::choices(const char* label) {
    std::vector<std::string> out;
    if (!label) return out;
    std::string item;
    for (const char* p = label; *p; ++p) {
        // An empty line between two newlines counts as a choice: "a\n\nb" gives "a", "" and "b".
        // Only an empty remainder after the last newline is dropped.
        if (*p == '\n') {
            out.push_back(item);
            item.clear();
        } else {
            item += *p;
        }
    }
    if (!item.empty()) out.push_back(item);
    return out;
}

BOOL CUGDropListType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) {
    const RECT strip = CUGSpinButtonType::buttonStrip(*rect);
    if (!updn || point->x < strip.left || point->x > strip.right || !m_ctrl) return FALSE;
    dropList(col, row);
    return TRUE;
}

void CUGDropListType::OnDraw(CDC* dc, RECT* rect, int col, long row, const CUGCell& cell, BOOL current) {
    const bool button = current || !(cell.GetCellTypeEx() & UGCT_BUTTONSONCURRENT);
    RECT text = *rect;
    RECT strip = CUGSpinButtonType::buttonStrip(*rect);
    if (button) text.right = strip.left;
    CUGCellType::OnDraw(dc, &text, col, row, cell, current);
    if (button) ::DrawFrameControl(*dc, &strip, DFC_SCROLL, DFCS_SCROLLDOWN);
}

BOOL CUGDropListType::dropList(int col, long row) {
    // A copy of the cell, so the list stays as it was read even if messages handled while the menu
    // is open change the grid.
    CUGCell cell;
    if (!m_ctrl || m_ctrl->GetCell(col, row, &cell) != 0) return FALSE;
    const std::vector<std::string> items = choices(cell.GetLabelText());
    if (items.empty()) return FALSE;
    HMENU list = CreatePopupMenu();
    // Command ids start at 1, because TrackPopupMenu answers 0 when the menu is closed without a
    // choice. The item equal to the cell's present text is ticked.
    for (size_t i = 0; i < items.size(); ++i)
        AppendMenu(list, MF_STRING | (items[i] == cell.GetText() ? UINT{MF_CHECKED} : 0u), static_cast<UINT_PTR>(i + 1),
                   items[i].c_str());
    RECT r{};
    m_ctrl->GetCellRect(col, row, &r);
    // GetCellRect answers in client coordinates, but the menu is placed in screen coordinates.
    POINT below{r.left, r.bottom};
    if (m_ctrl->m_hWnd) ClientToScreen(m_ctrl->m_hWnd, &below);
    // TPM_RETURNCMD hands the choice back as the result and TPM_NONOTIFY keeps menu messages from
    // the grid's window, so the code below is the one place that acts on it.
    const int chosen =
        static_cast<int>(TrackPopupMenu(list, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, below.x,
                                        below.y, 0, m_ctrl->m_hWnd, nullptr));
    DestroyMenu(list);
    if (chosen < 1 || chosen > static_cast<int>(items.size())) return FALSE;
    CString text(items[static_cast<size_t>(chosen - 1)].c_str());
    // The handler gets a pointer to this local text, which it must not keep after the call. It may
    // change the text through it: what the string holds afterwards is what the cell stores. A
    // refusal leaves the cell alone, yet the function still answers TRUE, since a choice was made.
    if (m_ctrl->OnCellTypeNotify(GetID(), col, row, UGCT_DROPLISTSELECT, reinterpret_cast<LONG_PTR>(&text))) {
        m_ctrl->QuickSetText(col, row, text);
        m_ctrl->RedrawAll();
    }
    return TRUE;
}

// ---- the editor ----

BEGIN_MESSAGE_MAP(CUGEdit, CEdit)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(WM_KILLFOCUS, OnKillFocus)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

LRESULT CUGEdit::OnKeyDown(WPARAM key, LPARAM lp) {
    // These keys stop here and do not reach the edit control. Tab ends the edit like Enter and
    // does not move to another cell.
    if (m_grid && (key == VK_ESCAPE || key == VK_RETURN || key == VK_TAB)) {
        m_grid->FinishEdit(key == VK_ESCAPE ? TRUE : FALSE);
        return 0;
    }
    return DefWindowProc(WM_KEYDOWN, key, lp);
}

LRESULT CUGEdit::OnGetDlgCode(WPARAM wp, LPARAM lp) {
    // The dialog asks this before it handles a key itself. Without the extra flag, Enter, Escape
    // and Tab would go to the dialog and never arrive in OnKeyDown.
    return DefWindowProc(WM_GETDLGCODE, wp, lp) | (m_grid && m_grid->IsEditing() ? DLGC_WANTALLKEYS : 0);
}

LRESULT CUGEdit::OnKillFocus(WPARAM wp, LPARAM lp) {
    // Also runs when FinishEdit itself hides the editor; that second call returns at once because
    // editing_ is already false.
    if (m_grid) m_grid->FinishEdit(FALSE);
    return DefWindowProc(WM_KILLFOCUS, wp, lp);
}

// ---- the grid ----

BEGIN_MESSAGE_MAP(CUGCtrl, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CUGCtrl::CUGCtrl() : vsWidth_(GetSystemMetrics(SM_CXVSCROLL)), hsHeight_(GetSystemMetrics(SM_CYHSCROLL)) {
    edit_.m_grid = this;
    // The order fixes the indices: the plain text type must be 0, the fallback in typeOf, and the
    // drop list must be 1, the value of UGCT_DROPLIST. Types a derived grid adds are numbered from
    // 2.
    AddCellType(&textType_);
    AddCellType(&dropListType_);
}

CUGCtrl::~CUGCtrl() {
    // Cut first, since destroying an editor that has the focus can send it WM_KILLFOCUS, which
    // would call FinishEdit on a grid whose derived part is already gone.
    edit_.m_grid = nullptr;
    edit_.DestroyWindow();
}

BOOL CUGCtrl::AttachGrid(CWnd* parent, UINT id) {
    if (!SubclassDlgItem(id, parent)) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | WS_CLIPCHILDREN | WS_TABSTOP));
    // Created without WS_VISIBLE and with no size; StartEdit places and shows it. WS_CLIPCHILDREN
    // on the grid keeps OnPaint from filling over it. OnSetup comes last so that an override can
    // already use both windows.
    edit_.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditorId);
    OnSetup();
    return TRUE;
}

int CUGCtrl::SetVS_Width(int width) {
    // The layout setters raise a negative size to 0 and only store it; it shows at the next
    // repaint.
    vsWidth_ = std::max(0, width);
    return 0;
}

int CUGCtrl::SetHS_Height(int height) {
    hsHeight_ = std::max(0, height);
    return 0;
}

int CUGCtrl::SetNumberCols(int count, BOOL redraw) {
    if (count < 0) return 1;
    // New columns are 60 wide and those that remain keep their width. The counts are the sizes of
    // these vectors, so the resize must come before keepCurrentInside.
    colWidths_.resize(static_cast<size_t>(count), 60);
    keepCurrentInside();
    if (redraw) RedrawAll();
    return 0;
}

int CUGCtrl::SetNumberRows(long count, BOOL redraw) {
    if (count < 0) return 1;
    rowHeights_.resize(static_cast<size_t>(count), 20);
    keepCurrentInside();
    if (redraw) RedrawAll();
    return 0;
}

void CUGCtrl::keepCurrentInside() {
    int cols = GetNumberCols();
    long rows = GetNumberRows();
    // With no cell left there is nowhere to move, so OnCanMove is not asked; the owner hears of
    // the change to -1, -1 once, and not again while the grid stays empty.
    if (cols == 0 || rows == 0) {
        if (curCol_ != -1 || curRow_ != -1) {
            int oldCol = curCol_;
            long oldRow = curRow_;
            curCol_ = -1;
            curRow_ = -1;
            OnCellChange(oldCol, -1, oldRow, -1);
        }
        return;
    }
    // With no current cell the first one is chosen, otherwise the nearest that still exists:
    // current row 9 in a grid cut to 5 rows becomes row 4. If nothing changes, GotoCell sends no
    // notification.
    int col = curCol_ < 0 ? 0 : std::min(curCol_, cols - 1);
    long row = curRow_ < 0 ? 0 : std::min(curRow_, rows - 1);
    GotoCell(col, row);
}

int CUGCtrl::SetSH_Width(int width) {
    shWidth_ = std::max(0, width);
    return 0;
}

int CUGCtrl::SetTH_Height(int height) {
    thHeight_ = std::max(0, height);
    return 0;
}

int CUGCtrl::SetColWidth(int col, int width) {
    if (col == -1) return SetSH_Width(width);
    if (col < 0 || col >= GetNumberCols()) return 1;
    colWidths_[static_cast<size_t>(col)] = std::max(0, width);
    return 0;
}

int CUGCtrl::GetColWidth(int col) const {
    if (col == -1) return shWidth_;
    return col >= 0 && col < GetNumberCols() ? colWidths_[static_cast<size_t>(col)] : 0;
}

int CUGCtrl::SetRowHeight(long row, int height) {
    if (row == -1) return SetTH_Height(height);
    if (row < 0 || row >= GetNumberRows()) return 1;
    rowHeights_[static_cast<size_t>(row)] = std::max(0, height);
    return 0;
}

int CUGCtrl::GetRowHeight(long row) const {
    if (row == -1) return thHeight_;
    return row >= 0 && row < GetNumberRows() ? rowHeights_[static_cast<size_t>(row)] : 0;
}

int CUGCtrl::SetDefFont(CFont* font) {
    // The pointer is kept and used again by OnPaint and StartEdit, so the font must live as long
    // as the grid uses it.
    font_ = font;
    if (edit_.m_hWnd && font) edit_.SetFont(font, FALSE);
    return 0;
}

CUGCell* CUGCtrl::cellAt(int col, long row) {
    if (col < -1 || col >= GetNumberCols() || row < -thRows_ || row >= GetNumberRows()) return nullptr;
    // Adds a default cell when none is stored, and non-const methods such as OnPaint get this
    // overload even to read. The pointer stays good while other cells are added, but not past
    // InsertRow or DeleteRow, which rebuild the map.
    return &cells_[{col, row}];
}

const CUGCell* CUGCtrl::cellAt(int col, long row) const {
    if (col < -1 || col >= GetNumberCols() || row < -thRows_ || row >= GetNumberRows()) return nullptr;
    // One shared default cell stands for each position never written, so reading adds nothing to
    // the map and nullptr is left to mean outside the grid.
    static const CUGCell empty;
    auto it = cells_.find({col, row});
    return it == cells_.end() ? &empty : &it->second;
}

namespace {
// Applies the change to the cell: 0, or 1 for a cell outside the grid.
template <class Change>
int changeCell(CUGCell* cell, Change change) {
    if (!cell) return 1;
    change(*cell);
    return 0;
}
}  // namespace

int CUGCtrl::QuickSetText(int col, long row, LPCTSTR text) {
    // Changes the stored cell only and does not repaint; a caller that wants it seen calls
    // RedrawAll, as dropList does.
    return changeCell(cellAt(col, row), [&](CUGCell& c) { c.SetText(text); });
}

int CUGCtrl::QuickGetText(int col, long row, CString* text) const {
    const CUGCell* c = cellAt(col, row);
    if (!c || !text) return 1;
    *text = c->GetText();
    return 0;
}

int CUGCtrl::QuickSetCellType(int col, long row, long type) {
    return changeCell(cellAt(col, row), [&](CUGCell& c) { c.SetCellType(static_cast<int>(type)); });
}

int CUGCtrl::QuickSetCellTypeEx(int col, long row, long typeEx) {
    return changeCell(cellAt(col, row), [&](CUGCell& c) { c.SetCellTypeEx(typeEx); });
}

int CUGCtrl::QuickSetAlignment(int col, long row, short alignment) {
    return changeCell(cellAt(col, row), [&](CUGCell& c) { c.SetAlignment(alignment); });
}

int CUGCtrl::GetCell(int col, long row, CUGCell* cell) const {
    const CUGCell* c = cellAt(col, row);
    if (!c || !cell) return 1;
    *cell = *c;
    return 0;
}

int CUGCtrl::SetCell(int col, long row, const CUGCell* cell) {
    if (!cell) return 1;
    return changeCell(cellAt(col, row), [&](CUGCell& c) { c = *cell; });
}

int CUGCtrl::AddCellType(CUGCellType* type) {
    if (!type) return -1;
    // A type holds one grid pointer and one index, so the same object cannot serve two grids. The
    // grid keeps only the pointer, so the type must outlive its use.
    type->m_ctrl = this;
    type->id_ = static_cast<int>(types_.size());
    types_.push_back(type);
    return type->id_;
}

CUGCellType* CUGCtrl::typeOf(const CUGCell& cell) const {
    int t = cell.GetCellType();
    // An index nobody registered draws as plain text. The constructor has filled entry 0, so it
    // exists.
    return t >= 0 && t < static_cast<int>(types_.size()) ? types_[static_cast<size_t>(t)] : types_[0];
}

int CUGCtrl::GetCellRect(int col, long row, RECT* rect) const {
    if (!rect || col < -1 || col >= GetNumberCols() || row < -thRows_ || row >= GetNumberRows()) return 1;
    int x = col == -1 ? 0 : shWidth_;
    // With a side heading of 40 and columns of 60, column 2 starts at 160. For column -1 the loop
    // does not run and x stays 0.
    for (int c = 0; c < col; ++c) x += colWidths_[static_cast<size_t>(c)];
    // With 2 heading rows in a height of 20, row -2 takes 0 to 10 and row -1 takes 10 to 20.
    // Multiplying before dividing makes the lowest row end exactly at thHeight_ even when the
    // height does not divide evenly.
    if (row < 0) {
        // The heading rows share the top heading's height, -1 the lowest.
        const int index = thRows_ + static_cast<int>(row);
        *rect = RECT{x, index * thHeight_ / thRows_, x + GetColWidth(col), (index + 1) * thHeight_ / thRows_};
        return 0;
    }
    // Rows above the top row lie above the heading, out of view.
    int y = thHeight_;
    // At most one of the two loops runs. With a heading of 20, rows of 20 and top row 3, row 5
    // starts at 60 and row 2 at 0, behind the heading.
    for (long r = topRow_; r < row; ++r) y += rowHeights_[static_cast<size_t>(r)];
    for (long r = row; r < topRow_; ++r) y -= rowHeights_[static_cast<size_t>(r)];
    *rect = RECT{x, y, x + GetColWidth(col), y + GetRowHeight(row)};
    return 0;
}

bool CUGCtrl::valueCellAt(POINT p, int& col, long& row) const {
    RECT client{};
    GetClientRect(&client);
    if (p.x >= client.right - vsWidth_ || p.y >= client.bottom - hsHeight_) return false;
    if (p.y < thHeight_) return false;
    // Rows start at topRow_, so those scrolled out are not hit. The right and bottom edges are
    // excluded, which gives a point on a border to one cell only. col and row mean something only
    // when the answer is true.
    for (col = 0; col < GetNumberCols(); ++col)
        for (row = topRow_; row < GetNumberRows(); ++row) {
            RECT r{};
            GetCellRect(col, row, &r);
            if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return true;
        }
    return false;
}

int CUGCtrl::GotoCell(int col, long row) {
    if (col < 0 || col >= GetNumberCols() || row < 0 || row >= GetNumberRows()) return 1;
    // Going to the cell that is already current asks and tells the owner nothing, but brings it
    // back into view if the wheel had scrolled it out.
    if (col == curCol_ && row == curRow_) {
        scrollIntoView(row);
        return 0;
    }
    // Asked before anything changes, so a refusal leaves both the current cell and the view alone.
    // The old position is -1, -1 when there was no current cell.
    if (!OnCanMove(curCol_, curRow_, col, row)) return 1;
    int oldCol = curCol_;
    long oldRow = curRow_;
    // Stored before OnCellChange, so an override that asks for the current cell gets the new one.
    curCol_ = col;
    curRow_ = row;
    scrollIntoView(row);
    OnCellChange(oldCol, col, oldRow, row);
    if (m_hWnd && updates_) Invalidate(FALSE);
    return 0;
}

long CUGCtrl::visibleRows() const {
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    // A row counts as shown while its bottom is within the client area.
    int room = client.bottom - client.top - thHeight_;
    long n = 0;
    for (long r = topRow_; r < GetNumberRows(); ++r) {
        // With a client height of 95, a heading of 20 and rows of 20, the room is 75: three rows
        // fit, and the fourth, only partly visible, is not counted.
        room -= rowHeights_[static_cast<size_t>(r)];
        if (room < 0) break;
        ++n;
    }
    // At least 1, also without a window or in a very low one, so that Page Up and Page Down still
    // move.
    return std::max(n, 1L);
}

void CUGCtrl::scrollIntoView(long row) {
    if (row < 0 || row >= GetNumberRows()) return;
    if (row < topRow_)
        SetTopRow(row);
    else if (m_hWnd && row >= topRow_ + visibleRows()) {
        // The row becomes the last one in view.
        long top = row;
        RECT client{};
        GetClientRect(&client);
        // Starts from the room left once the wanted row is placed and adds rows above it while
        // they fit whole. With a client height of 95, a heading of 20 and rows of 20, going to row
        // 10 leaves 55, which takes rows 9 and 8, so the top row becomes 8. A row taller than the
        // view becomes the top row itself.
        int room = client.bottom - client.top - thHeight_ - rowHeights_[static_cast<size_t>(row)];
        while (top > 0 && room - rowHeights_[static_cast<size_t>(top - 1)] >= 0)
            room -= rowHeights_[static_cast<size_t>(--top)];
        SetTopRow(top);
    }
}

int CUGCtrl::SetTopRow(long row) {
    // Row 0 is accepted even in a grid with no rows, where it is the resting value.
    if (row < 0 || (row >= GetNumberRows() && row != 0)) return 1;
    if (row == topRow_) return 0;
    topRow_ = row;
    if (m_hWnd && updates_) Invalidate(FALSE);
    return 0;
}

int CUGCtrl::EnableUpdate(BOOL state) {
    updates_ = state ? true : false;
    if (updates_ && m_hWnd) Invalidate(FALSE);
    return 0;
}

int CUGCtrl::InsertRow(long row) {
    if (row < 0 || row > GetNumberRows()) return 1;
    // Must come before the rows move: the edit knows its cell by position, and its text would
    // otherwise be stored in the wrong row.
    FinishEdit(FALSE);
    // The new row takes the height of the last row, or 20 when it is the first.
    rowHeights_.insert(rowHeights_.begin() + row, rowHeights_.empty() ? 20 : rowHeights_.back());
    // The cells from the row down move one row down, the last one first.
    std::map<std::pair<int, long>, CUGCell> moved;
    // Inserting at row 2 sends row 2 to 3 and leaves row 1 alone. Heading rows are negative and so
    // never move.
    for (auto& [key, cell] : cells_) moved[{key.first, key.second >= row ? key.second + 1 : key.second}] = cell;
    cells_.swap(moved);
    // The current cell keeps its contents under a new number, so this is not a move and
    // OnCellChange is not sent.
    if (curRow_ >= row) ++curRow_;
    if (curCol_ < 0) keepCurrentInside();
    if (updates_) RedrawAll();
    return 0;
}

int CUGCtrl::AppendRow() { return InsertRow(GetNumberRows()); }

int CUGCtrl::DeleteRow(long row) {
    if (row < 0 || row >= GetNumberRows()) return 1;
    FinishEdit(FALSE);
    rowHeights_.erase(rowHeights_.begin() + row);
    std::map<std::pair<int, long>, CUGCell> moved;
    for (auto& [key, cell] : cells_) {
        if (key.second == row) continue;
        moved[{key.first, key.second > row ? key.second - 1 : key.second}] = cell;
    }
    cells_.swap(moved);
    // A current row below the deleted one follows its contents up. If the current row itself goes,
    // its number now names the row that moved up; when it was the last, keepCurrentInside moves it
    // to the new last row.
    if (curRow_ > row) --curRow_;
    if (topRow_ > 0 && topRow_ >= GetNumberRows()) topRow_ = std::max(0L, GetNumberRows() - 1);
    keepCurrentInside();
    if (updates_) RedrawAll();
    return 0;
}

LRESULT CUGCtrl::OnMouseWheel(WPARAM wp, LPARAM) {
    // Three rows a notch.
    const int delta = static_cast<short>(HIWORD(wp));
    const long rows = GetNumberRows();
    // A notch is 120, so a delta of 120 goes three rows up and -240 six rows down; less than a
    // whole notch moves nothing. The current cell stays where it is, even if it leaves the view.
    long top = topRow_ - delta / 120 * 3;
    top = std::max(0L, std::min(top, std::max(0L, rows - visibleRows())));
    SetTopRow(top);
    return 0;
}

LRESULT CUGCtrl::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS; }

LRESULT CUGCtrl::OnKeyDown(WPARAM key, LPARAM lp) {
    const long rows = GetNumberRows();
    const int cols = GetNumberCols();
    if (rows <= 0 || cols <= 0) return 0;
    const int col = std::max(curCol_, 0);
    const long row = std::max(curRow_, 0L);
    const long page = visibleRows();
    switch (key) {
    // Targets are held inside the grid, so a key at the edge names the current cell again and
    // GotoCell merely scrolls it into view.
    case VK_UP: GotoCell(col, std::max(row - 1, 0L)); break;
    case VK_DOWN: GotoCell(col, std::min(row + 1, rows - 1)); break;
    case VK_LEFT: GotoCell(std::max(col - 1, 0), row); break;
    case VK_RIGHT: GotoCell(std::min(col + 1, cols - 1), row); break;
    case VK_HOME: GotoCell(col, 0); break;
    case VK_END: GotoCell(col, rows - 1); break;
    case VK_PRIOR:
    case VK_NEXT: {
        // The view turns a page and the current row with it, so the row
        // stays where it was on the screen while it can.
        const long step = key == VK_NEXT ? page : -page;
        const long target = std::clamp(row + step, 0L, rows - 1);
        // The view turns first; otherwise GotoCell would scroll just far enough to show the target
        // at an edge. With 100 rows, a page of 10, top row 0 and current row 3, Page Down gives
        // top row 10 and current row 13, still three below the top.
        SetTopRow(std::clamp(topRow_ + step, 0L, std::max(0L, rows - page)));
        GotoCell(col, target);
        break;
    }
    case VK_RETURN: StartEdit(); break;
    case VK_F1 + 3:  // F4
        if (curCol_ >= 0 && curRow_ >= 0 && typeOf(*cellAt(curCol_, curRow_)) == &dropListType_)
            dropListType_.dropList(curCol_, curRow_);
        break;
    default: return DefWindowProc(WM_KEYDOWN, key, lp);
    }
    return 0;
}

int CUGCtrl::StartEdit() {
    if (curCol_ < 0 || curRow_ < 0 || !edit_.m_hWnd) return 1;
    if (cellAt(curCol_, curRow_)->GetReadOnly()) return 1;
    // Asking again for the cell being edited keeps what has been typed so far.
    if (editing_ && editCol_ == curCol_ && editRow_ == curRow_) return 0;
    FinishEdit(FALSE);
    // The editor may have been made again since: it takes the grid's font.
    if (font_) edit_.SetFont(font_, FALSE);
    // Filled before OnEditStart, so an override finds the text in the editor and can change it
    // there.
    edit_.SetWindowText(cellAt(curCol_, curRow_)->GetText());
    CWnd* editor = &edit_;
    if (!OnEditStart(curCol_, curRow_, &editor)) return 1;
    // Set only once the edit is accepted; a refused one leaves the last edited cell on record.
    editCol_ = curCol_;
    editRow_ = curRow_;
    RECT r{};
    GetCellRect(curCol_, curRow_, &r);
    edit_.MoveWindow(&r, FALSE);
    edit_.ShowWindow(SW_SHOW);
    // The whole text is selected, so typing replaces it.
    edit_.SetSel(0, -1);
    // Set before SetFocus, so that messages sent by the focus change already find an edit in
    // progress.
    editing_ = true;
    edit_.SetFocus();
    return 0;
}

void CUGCtrl::FinishEdit(BOOL cancel) {
    if (!editing_) return;
    // Ended before anything else runs: hiding the editor moves the focus,
    // which must not end the edit again.
    editing_ = false;
    CString text;
    edit_.GetWindowText(text);
    edit_.ShowWindow(SW_HIDE);
    // The owner is told of a cancelled edit too, but its answer then counts for nothing. The text
    // goes to the cell the edit was opened on, which need not be the current one any more.
    if (OnEditFinish(editCol_, editRow_, &edit_, text, cancel) && !cancel) QuickSetText(editCol_, editRow_, text);
    if (m_hWnd) {
        // The grid takes the focus only if the editor still has it; when the user has gone to
        // another control, it stays there.
        if (CWnd::GetFocus() == &edit_ || ::GetFocus() == edit_.m_hWnd) SetFocus();
        Invalidate(FALSE);
    }
}

void CUGCtrl::RedrawAll() {
    if (m_hWnd && updates_) RedrawWindow();
}

// Unless overridden, moves, edits and drop-list choices are all accepted, and moves and presses
// are reported to nobody.
void CUGCtrl::OnCellChange(int, int, long, long) {}
int CUGCtrl::OnCanMove(int, long, int, long) { return TRUE; }
void CUGCtrl::OnLClicked(int, long, int, RECT*, POINT*, BOOL) {}
int CUGCtrl::OnCellTypeNotify(long, int, long, long, LONG_PTR) { return TRUE; }
int CUGCtrl::OnEditStart(int, long, CWnd**) { return TRUE; }
int CUGCtrl::OnEditFinish(int, long, CWnd*, LPCTSTR, BOOL) { return TRUE; }

void CUGCtrl::OnLButtonDown(UINT, CPoint point) {
    // A press anywhere in the grid takes the focus from the editor, which
    // ends an edit in progress and keeps its text; the keys then work the
    // grid.
    FinishEdit(FALSE);
    if (m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
    int col;
    long row;
    pressCol_ = -1;
    pressRow_ = -1;
    if (!valueCellAt(point, col, row)) return;
    // Noted before GotoCell makes it true. With UGCT_BUTTONSONCURRENT, the first press on a cell
    // only makes it current and the next one works its buttons.
    bool wasCurrent = col == curCol_ && row == curRow_;
    GotoCell(col, row);
    pressCol_ = col;
    pressRow_ = row;
    const CUGCell& cell = *cellAt(col, row);
    RECT r{};
    // Taken after GotoCell, which may have scrolled the rows.
    GetCellRect(col, row, &r);
    BOOL processed = FALSE;
    if (wasCurrent || !(cell.GetCellTypeEx() & UGCT_BUTTONSONCURRENT))
        processed = typeOf(cell)->OnLClicked(col, row, 1, &r, &point);
    POINT p = point;
    OnLClicked(col, row, 1, &r, &p, processed);
}

void CUGCtrl::OnLButtonUp(UINT, CPoint point) {
    int col;
    long row;
    if (!valueCellAt(point, col, row)) return;
    // A release goes to the cell pressed, as the press captured the mouse.
    if (pressCol_ >= 0) {
        col = pressCol_;
        row = pressRow_;
    }
    pressCol_ = -1;
    pressRow_ = -1;
    RECT r{};
    // The rectangle is that of the cell pressed, so the point of release can lie outside it.
    GetCellRect(col, row, &r);
    BOOL processed = typeOf(*cellAt(col, row))->OnLClicked(col, row, 0, &r, &point);
    POINT p = point;
    OnLClicked(col, row, 0, &r, &p, processed);
}

void CUGCtrl::OnPaint() {
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    if (font_) dc.SelectObject(font_);
    CPen line(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    dc.SelectObject(&line);
    for (long row = -thRows_; row < GetNumberRows(); ++row)
        for (int col = -1; col < GetNumberCols(); ++col) {
            if (row >= 0 && row < topRow_) continue;
            RECT r{};
            GetCellRect(col, row, &r);
            if (r.top >= client.bottom) continue;
            // A joined rectangle is drawn once, as its first cell, over all
            // of its cells.
            int col1 = col, col2 = col;
            long row1 = row, row2 = row;
            if (GetJoinRange(col, row, &col1, &row1, &col2, &row2) == 0) {
                // JoinCells sorts the corners, so the first cell is the top left one; the others
                // are skipped, as they would paint over it.
                if (col != col1 || row != row1) continue;
                RECT last{};
                GetCellRect(col2, row2, &last);
                r.right = last.right;
                r.bottom = last.bottom;
            }
            bool heading = col == -1 || row < 0;
            const CUGCell& filled = *cellAt(col, row);
            dc.FillSolidRect(&r,
                             heading && !filled.HasOwnBackColor() ? GetSysColor(COLOR_BTNFACE) : filled.GetBackColor());
            // LineTo leaves out its end point, so the right line runs to one pixel above the cell
            // in order to cover the cell's top pixel.
            dc.MoveTo(r.left, r.bottom - 1);
            dc.LineTo(r.right - 1, r.bottom - 1);
            dc.LineTo(r.right - 1, r.top - 1);
            const CUGCell& cell = *cellAt(col, row);
            // A copy, so that centring a heading for drawing does not change the alignment stored
            // in the cell.
            CUGCell shown = cell;
            if (heading && !(cell.GetAlignment() & (UG_ALIGNLEFT | UG_ALIGNRIGHT)))
                shown.SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
            typeOf(cell)->OnDraw(&dc, &r, col, row, shown, col == curCol_ && row == curRow_);
        }
    // Painted after the cells, to cover those that run under the right and bottom edges.
    if (vsWidth_ > 0) {
        RECT bar{client.right - vsWidth_, 0, client.right, client.bottom};
        dc.FillSolidRect(&bar, GetSysColor(COLOR_SCROLLBAR));
    }
    if (hsHeight_ > 0) {
        RECT bar{0, client.bottom - hsHeight_, client.right, client.bottom};
        dc.FillSolidRect(&bar, GetSysColor(COLOR_SCROLLBAR));
    }
}

int CUGCtrl::QuickSetBackColor(int col, long row, COLORREF c) {
    return changeCell(cellAt(col, row), [&](CUGCell& cell) { cell.SetBackColor(c); });
}

int CUGCtrl::QuickSetHBackColor(int col, long row, COLORREF c) {
    return changeCell(cellAt(col, row), [&](CUGCell& cell) { cell.SetHBackColor(c); });
}

int CUGCtrl::QuickSetTextColor(int col, long row, COLORREF c) {
    return changeCell(cellAt(col, row), [&](CUGCell& cell) { cell.SetTextColor(c); });
}

int CUGCtrl::JoinCells(int col1, long row1, int col2, long row2) {
    if (col2 < col1) std::swap(col1, col2);
    if (row2 < row1) std::swap(row1, row2);
    // Two ranges overlap when each starts no later than the other ends, and rectangles overlap
    // when both columns and rows do: columns 0 to 1 and 1 to 2 share column 1. Refusing overlaps
    // means a cell is in at most one join, so GetJoinRange can stop at the first match.
    for (const Join& j : joins_)
        if (col1 <= j.col2 && j.col1 <= col2 && row1 <= j.row2 && j.row1 <= row2) return -1;
    joins_.push_back(Join{col1, row1, col2, row2});
    return 0;
}

int CUGCtrl::GetJoinRange(int col, long row, int* col1, long* row1, int* col2, long* row2) const {
    for (const Join& j : joins_)
        if (col >= j.col1 && col <= j.col2 && row >= j.row1 && row <= j.row2) {
            // A caller may pass null for a corner it does not need. When the answer is -1 the
            // outputs are left as they were, which OnPaint relies on for unjoined cells.
            if (col1) *col1 = j.col1;
            if (row1) *row1 = j.row1;
            if (col2) *col2 = j.col2;
            if (row2) *row2 = j.row2;
            return 0;
        }
    return -1;
}
