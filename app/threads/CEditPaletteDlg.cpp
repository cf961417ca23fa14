/*
 * Lets the user rearrange a needle palette and fill it from a thread chart, working on the
 * dialog's own members and leaving the result there for the caller to read. Three things describe
 * the needles and have to stay in step: the palette needles_, the rows of needlesGrid_ and the row
 * numbers in needleMap_. The button handlers change them together, then set the current row, grey
 * the used rows and refresh the buttons where the row or count changed. On the chart side
 * fillChart loads chartThreads_ and its grid in the same order, so a grid row is also a thread
 * index. OnFind relies on that to move through the matches.
 */
#include "threads/CEditPaletteDlg.h"
#include "althrom/ThreadDB.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "outlinewin/NeedleBarSeams.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cctype>
#include <string>

namespace {
// String resource ids, looked up in showProperties for the title and the page of the thread
// properties.
constexpr int kPropertyTitle = 1167, kPropertyPage = 1168;

// The order of the items is also the tab order. The two bordered statics only mark the places
// where OnInitDialog attaches the grids, and the group boxes have id -1 because no code addresses
// them.
const DialogItem kEditPaletteItems[] = {
    {WC_BUTTON, -1, "Needles", WS_VISIBLE | BS_GROUPBOX, 7, 7, 200, 204},
    {WC_STATIC, CEditPaletteDlg::kNeedlesPlace, "", WS_VISIBLE | WS_BORDER, 13, 19, 188, 168},
    {WC_BUTTON, CEditPaletteDlg::kMoveUp, "Move Up", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 13, 192, 44, 14},
    {WC_BUTTON, CEditPaletteDlg::kMoveDown, "Move Down", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 61, 192, 44, 14},
    {WC_BUTTON, CEditPaletteDlg::kRemove, "Remove", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 109, 192, 44, 14},
    {WC_BUTTON, CEditPaletteDlg::kNeedleProperties, "Properties...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 157, 192,
     44, 14},
    {WC_BUTTON, CEditPaletteDlg::kAdd, "<< Add", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 213, 80, 48, 14},
    {WC_BUTTON, CEditPaletteDlg::kInsert, "<< Insert", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 213, 98, 48, 14},
    {WC_BUTTON, CEditPaletteDlg::kReplace, "<< Replace", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 213, 116, 48, 14},
    {WC_BUTTON, -1, "Threads", WS_VISIBLE | BS_GROUPBOX, 267, 7, 180, 204},
    {WC_COMBOBOX, CEditPaletteDlg::kChartList, "",
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 273, 19, 168, 120},
    {WC_EDIT, CEditPaletteDlg::kSearchEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 273, 37, 120, 13},
    {WC_BUTTON, CEditPaletteDlg::kFind, "Find", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 397, 37, 44, 13},
    {WC_STATIC, CEditPaletteDlg::kThreadsPlace, "", WS_VISIBLE | WS_BORDER, 273, 55, 168, 132},
    {WC_BUTTON, CEditPaletteDlg::kThreadProperties, "Properties...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 397, 192,
     44, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 337, 218, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 397, 218, 50, 14},
};
// The item count is computed from the array, so an added control needs no second change here. The
// size of 454 by 239 is in dialog units, like the item positions.
const DialogTemplate kEditPaletteTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "Edit Active Palette",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          454,
                                          239,
                                          kEditPaletteItems,
                                          static_cast<int>(sizeof kEditPaletteItems / sizeof kEditPaletteItems[0])};

// The cast to unsigned char is needed because tolower is undefined for negative char values. The
// text is lowered byte by byte.
std::string lowered(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool sameNameIgnoringCase(const PString& a, const PString& b) { return lowered(a.str()) == lowered(b.str()); }
}  // namespace

// The notification code 0x0100 is EN_SETFOCUS, the counterpart of the kill focus entry after it.
// Together they keep searchHasFocus_ up to date for OnOK.
BEGIN_MESSAGE_MAP(CEditPaletteDlg, CDialog)
ON_CBN_SELCHANGE(CEditPaletteDlg::kChartList, OnChartChange)
ON_EN_CHANGE(CEditPaletteDlg::kSearchEdit, OnSearchChange)
ON_CONTROL(0x0100, CEditPaletteDlg::kSearchEdit, OnSearchFocus)
ON_EN_KILLFOCUS(CEditPaletteDlg::kSearchEdit, OnSearchBlur)
ON_BN_CLICKED(CEditPaletteDlg::kMoveUp, OnMoveUp)
ON_BN_CLICKED(CEditPaletteDlg::kMoveDown, OnMoveDown)
ON_BN_CLICKED(CEditPaletteDlg::kRemove, OnRemove)
ON_BN_CLICKED(CEditPaletteDlg::kAdd, OnAdd)
ON_BN_CLICKED(CEditPaletteDlg::kInsert, OnInsert)
ON_BN_CLICKED(CEditPaletteDlg::kReplace, OnReplace)
ON_BN_CLICKED(CEditPaletteDlg::kNeedleProperties, OnNeedleProperties)
ON_BN_CLICKED(CEditPaletteDlg::kThreadProperties, OnThreadProperties)
ON_BN_CLICKED(CEditPaletteDlg::kFind, OnFind)
END_MESSAGE_MAP()

CEditPaletteDlg::CEditPaletteDlg(CWnd* parent, const ThreadPalette& palette, const PList<int>& usedNeedles)
    : CDialog(static_cast<UINT>(IDD), parent),
      needles_(palette),
      needlesGrid_(1, this),
      threadsGrid_(0, nullptr),
      used_(usedNeedles) {
    // The template has to be registered under IDD before the dialog window is created from that
    // id.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kEditPaletteTemplate);
}

CEditPaletteDlg::~CEditPaletteDlg() = default;

// Whatever the array held is discarded. Until OnInitDialog has run the map is empty, and
// afterwards it keeps the length of the palette as it opened, however many needles are added or
// removed.
void CEditPaletteDlg::getEntryMapping(CArray<int, int>& mapping) const {
    mapping.RemoveAll();
    for (int entry : needleMap_) mapping.Add(entry);
}

// The needle side's properties button has no member here. properties_ is the thread side's button,
// which fillChart enables and disables.
void CEditPaletteDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kChartList, chartList_);
    DDX_Control(dx, kSearchEdit, searchEdit_);
    DDX_Control(dx, kMoveUp, moveUp_);
    DDX_Control(dx, kMoveDown, moveDown_);
    DDX_Control(dx, kRemove, remove_);
    DDX_Control(dx, kAdd, add_);
    DDX_Control(dx, kInsert, insert_);
    DDX_Control(dx, kReplace, replace_);
    DDX_Control(dx, kThreadProperties, properties_);
}

BOOL CEditPaletteDlg::OnInitDialog() {
    // The base class runs the data exchange, which binds the control members, so it must come
    // before their first use.
    CDialog::OnInitDialog();
    chartList_.ResetContent();
    chartNames_ = ThreadDB::getBrandsList();
    for (const PString& name : chartNames_) {
        COMBOBOXEXITEM item;
        item.mask = CBEIF_TEXT;
        // An index of -1 appends the item. List positions therefore match chartNames_, which the
        // search for the maker's chart below relies on.
        item.iItem = -1;
        std::string text = name.str();
        item.pszText = text.data();
        chartList_.InsertItem(&item);
    }
    chartList_.SetCurSel(0);

    LOGFONT lf{};
    // The grids take over the dialog's font only if there is one, it can be read and a copy can be
    // created. Otherwise they keep their own default.
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
        f && ::GetObject(f, sizeof lf, &lf) && gridFont_.CreateFontIndirect(&lf)) {
        needlesGrid_.SetDefFont(&gridFont_);
        threadsGrid_.SetDefFont(&gridFont_);
    }
    needlesGrid_.attach(this, kNeedlesPlace, 4);
    threadsGrid_.attach(this, kThreadsPlace, 3);

    // A needle keeps its place in the map while a segment uses it.
    needleMap_.assign(static_cast<size_t>(needles_.length()), -1);
    // At the start row and needle number are the same. With four needles and used entries 1, 3 and
    // 9 the map becomes -1, 1, -1, 3. The 9 is out of range and ignored, and a repeated entry
    // writes the same value again.
    for (int needle : used_)
        if (needle >= 0 && needle < needles_.length()) needleMap_[static_cast<size_t>(needle)] = needle;
    needlesGrid_.clearRows();
    for (int i = 0; i < needles_.length(); ++i) needlesGrid_.appendThread(needles_[i]);
    // From here on the grid carries the used marks, and OnRemove and needleRowChanged ask the grid
    // for them.
    for (int i = 0; i < needles_.length(); ++i)
        if (needleMap_[static_cast<size_t>(i)] != -1) needlesGrid_.setUsed(i, 1);
    needlesGrid_.GotoCell(0, 0);

    // The chart of the default thread's maker, when one is listed.
    const PString maker = ThreadDB::brandToString(ThreadDB::getDefaultThread(0).brand);
    for (int i = 0; i < chartNames_.length(); ++i)
        if (sameNameIgnoringCase(chartNames_[i], maker)) {
            chartList_.SetCurSel(i);
            break;
        }
    // Selecting an entry from code sends no change notification, so the chart has to be loaded
    // explicitly.
    fillChart();

    needlesGrid_.greyUsedRows();
    needlesGrid_.GotoCell(1, 0);
    threadsGrid_.GotoCell(1, 0);
    needleRowChanged(needlesGrid_.GetCurrentRow());
    // The keyboard starts on the needles.
    needlesGrid_.SetFocus();
    // FALSE tells Windows that the focus is already set. TRUE would move it to the first control
    // in the tab order.
    return FALSE;
}

void CEditPaletteDlg::fillChart() {
    const int selected = chartList_.GetCurSel();
    CString name;
    if (selected >= 0) chartList_.GetLBText(selected, name);
    chartThreads_.clear();
    ThreadDB::readData(ThreadDB::stringToBrand(PString(name.GetString())), chartThreads_);
    threadsGrid_.clearRows();
    // Drawing is held back while the rows are appended, as a chart can be long. It must be
    // switched on again below.
    threadsGrid_.EnableUpdate(FALSE);
    for (int i = 0; i < chartThreads_.length(); ++i) threadsGrid_.appendThread(chartThreads_[i]);
    threadsGrid_.EnableUpdate(TRUE);
    threadsGrid_.GotoCell(1, 0);
    // The stored matches are row numbers of the previous chart, so the next Find has to search
    // afresh.
    searchChanged_ = 1;
    const BOOL any = chartThreads_.length() > 0 ? TRUE : FALSE;
    // These four buttons act on a chart thread, so an empty chart disables them.
    for (CButton* b : {&add_, &insert_, &replace_, &properties_}) b->EnableWindow(any);
}

void CEditPaletteDlg::OnChartChange() { fillChart(); }

void CEditPaletteDlg::needleRowChanged(long row) {
    // The buttons may not be bound to their windows yet when a row change arrives, and enabling
    // them needs a window.
    if (!moveUp_.m_hWnd) return;
    const long rows = needlesGrid_.GetNumberRows();
    moveUp_.EnableWindow(row > 0 ? TRUE : FALSE);
    // The last row has nothing below it to trade with. With three rows, row 2 can move up but not
    // down, and a single row can do neither.
    moveDown_.EnableWindow(row >= 0 && row < rows - 1 ? TRUE : FALSE);
    remove_.EnableWindow(row >= 0 && row < rows && !needlesGrid_.isUsed(row) ? TRUE : FALSE);
}

void CEditPaletteDlg::swapNeedles(long row, long other) {
    std::swap(needles_[static_cast<int>(row)], needles_[static_cast<int>(other)]);
    needlesGrid_.swapRows(row, other);
    // The needles that stood on the two rows trade them.
    for (int& entry : needleMap_) {
        // The else matters: an entry just changed to the other row must not be changed back.
        // Swapping rows 2 and 1 turns the map 0, -1, 2 into 0, -1, 1. The -1 entries match neither
        // row.
        if (entry == row)
            entry = static_cast<int>(other);
        else if (entry == other)
            entry = static_cast<int>(row);
    }
}

void CEditPaletteDlg::OnMoveUp() {
    const long row = needlesGrid_.GetCurrentRow();
    // On the top row, or with no current row, nothing is swapped and the cursor just goes to row
    // 0.
    if (row <= 0) {
        needlesGrid_.GotoCell(needlesGrid_.GetCurrentCol(), 0);
        return;
    }
    swapNeedles(row, row - 1);
    // The cursor follows the moved thread, so pressing the button again carries the same thread
    // further.
    needlesGrid_.GotoCell(needlesGrid_.GetCurrentCol(), row - 1);
    needlesGrid_.greyUsedRows();
    needleRowChanged(row - 1);
}

void CEditPaletteDlg::OnMoveDown() {
    const long row = needlesGrid_.GetCurrentRow();
    const long last = needlesGrid_.GetNumberRows() - 1;
    if (row < 0 || row >= last) {
        needlesGrid_.GotoCell(needlesGrid_.GetCurrentCol(), last);
        return;
    }
    swapNeedles(row, row + 1);
    needlesGrid_.GotoCell(needlesGrid_.GetCurrentCol(), row + 1);
    needlesGrid_.greyUsedRows();
    needleRowChanged(row + 1);
}

void CEditPaletteDlg::OnRemove() {
    const long row = needlesGrid_.GetCurrentRow();
    // A used needle is never removed: its segments would lose their thread.
    if (needles_.length() <= 1 || row < 0 || row >= needles_.length() || needlesGrid_.isUsed(row)) return;
    needles_.remove(static_cast<int>(row));
    // Rows below the removed one move up by one: removing row 1 turns the map 0, -1, 2 into 0, -1,
    // 1. No entry can equal the removed row, since a used row was refused above.
    for (int& entry : needleMap_)
        if (entry > row) --entry;
    needlesGrid_.DeleteRow(row);
    needlesGrid_.renumber();
    const long rows = needlesGrid_.GetNumberRows();
    // The cursor stays on the same row number, now the next needle. After the last row is removed
    // it goes to the new last one: row 3 of four becomes row 2.
    const long now = row < rows ? row : rows - 1;
    needlesGrid_.GotoCell(std::max(needlesGrid_.GetCurrentCol(), 1), now);
    needlesGrid_.greyUsedRows();
    needleRowChanged(now);
}

void CEditPaletteDlg::OnAdd() {
    const long thread = threadsGrid_.GetCurrentRow();
    if (thread < 0 || thread >= chartThreads_.length()) return;
    // A needle added at the end moves no other, so the map stays as it is. New needles get no
    // entry, because the map only covers those present when the dialog opened.
    needles_.add(chartThreads_[static_cast<int>(thread)]);
    needlesGrid_.appendThread(chartThreads_[static_cast<int>(thread)]);
    needlesGrid_.GotoCell(1, needlesGrid_.GetNumberRows() - 1);
    needlesGrid_.greyUsedRows();
    needleRowChanged(needlesGrid_.GetCurrentRow());
}

void CEditPaletteDlg::OnInsert() {
    const long thread = threadsGrid_.GetCurrentRow();
    long row = needlesGrid_.GetCurrentRow();
    if (thread < 0 || thread >= chartThreads_.length()) return;
    // With no current needle row the thread goes in at the front.
    if (row < 0) row = 0;
    needles_.insert(chartThreads_[static_cast<int>(thread)], static_cast<int>(row));
    // The row itself is included, because its needle moves down too. Inserting at row 1 turns the
    // map 0, -1, 2 into 0, -1, 3, and -1 stays below every valid row.
    for (int& entry : needleMap_)
        if (entry >= row) ++entry;
    needlesGrid_.insertThread(row, chartThreads_[static_cast<int>(thread)]);
    needlesGrid_.setUsed(row, 0);
    // The needle that was selected stays selected, one row down.
    needlesGrid_.GotoCell(std::max(needlesGrid_.GetCurrentCol(), 1), row + 1);
    needlesGrid_.greyUsedRows();
    needleRowChanged(needlesGrid_.GetCurrentRow());
}

void CEditPaletteDlg::OnReplace() {
    const long thread = threadsGrid_.GetCurrentRow();
    const long row = needlesGrid_.GetCurrentRow();
    if (thread < 0 || thread >= chartThreads_.length() || row < 0 || row >= needles_.length()) return;
    // The needle keeps its row, so neither the map nor the state of the needle buttons changes.
    needles_[static_cast<int>(row)] = chartThreads_[static_cast<int>(thread)];
    // The used mark stays: the needle's segments take the new thread.
    needlesGrid_.setThread(row, chartThreads_[static_cast<int>(thread)]);
    needlesGrid_.greyUsedRows();
    needlesGrid_.RedrawAll();
}

void CEditPaletteDlg::showProperties(const ThreadProperty& thread) {
    PStringResManager* strings = getStringResManager();
    const NeedleBarSeams& seams = needleBarSeams();
    // The properties dialog is reached through a replaceable function. When none is set the button
    // does nothing.
    if (!seams.runThreadProperties) return;
    seams.runThreadProperties(nullptr, thread, 1, strings ? strings->get(kPropertyTitle) : PString(),
                              strings ? strings->get(kPropertyPage) : PString());
}

void CEditPaletteDlg::OnNeedleProperties() {
    const long row = needlesGrid_.GetCurrentRow();
    if (row >= 0 && row < needles_.length()) showProperties(needles_[static_cast<int>(row)]);
}

void CEditPaletteDlg::OnThreadProperties() {
    const long row = threadsGrid_.GetCurrentRow();
    if (row >= 0 && row < chartThreads_.length()) showProperties(chartThreads_[static_cast<int>(row)]);
}

void CEditPaletteDlg::OnSearchChange() { searchChanged_ = 1; }
void CEditPaletteDlg::OnSearchFocus() { searchHasFocus_ = 1; }
void CEditPaletteDlg::OnSearchBlur() { searchHasFocus_ = 0; }

// The matches are collected only when the text or the chart has changed, and further presses step
// through them. With matches at rows 4 and 9 three presses go to 4, 9 and 4 again.
void CEditPaletteDlg::OnFind() {
    if (searchChanged_) {
        CString text;
        searchEdit_.GetWindowText(text);
        const std::string wanted = lowered(text.GetString());
        matches_.RemoveAll();
        // Name and code are both searched, for the text at any position. An empty search text is
        // found in every thread, so Find then walks through the whole chart.
        for (int i = 0; i < chartThreads_.length(); ++i)
            if (lowered(chartThreads_[i].name.str()).find(wanted) != std::string::npos ||
                lowered(chartThreads_[i].code.str()).find(wanted) != std::string::npos)
                matches_.Add(i);
        hasMatches_ = matches_.GetSize() > 0 ? 1 : 0;
        matchCursor_ = 0;
        searchChanged_ = 0;
    }
    // Without a match the current thread row stays where it is.
    if (!hasMatches_) return;
    if (matchCursor_ >= matches_.GetSize()) matchCursor_ = 0;
    threadsGrid_.GotoCell(0, matches_[matchCursor_]);
    ++matchCursor_;
    if (matchCursor_ >= matches_.GetSize()) matchCursor_ = 0;
}

void CEditPaletteDlg::OnOK() {
    // Enter triggers the default button even while the user types in the search box, so the focus
    // decides what it means. A mouse click on OK takes the focus away from the box first, and the
    // dialog then closes as usual.
    if (searchHasFocus_ || (searchEdit_.m_hWnd && ::GetFocus() == searchEdit_.m_hWnd)) {
        OnFind();
        return;
    }
    CDialog::OnOK();
}
