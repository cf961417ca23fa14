/*
 * Edits sequin patterns, which are rows of sections that each hold a type code and a repeat count.
 * The grid works directly on the dialog's rows through a pointer, so cell edits and size changes
 * are in the data at once and saving has nothing to collect from the grid. Choosing a name copies
 * that pattern's rows out of the pattern manager. Saving puts them back under the name in the name
 * field, and for a system pattern writes a file first. Deleting takes the pattern out of both and
 * moves the segments that used it to another pattern.
 */
#include "stitchedit/SequinPatternDlg.h"
#include "corrith/corrith.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CGdi.h"
#include "mfc/mfc.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include "win32/files.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
constexpr int kSeqPatStrType = 3891, kSeqPatStrFirstType = 3892, kSeqPatStrRepeats = 1766, kSeqPatStrZeroRepeats = 3905,
              kSeqPatStrNoName = 3904, kSeqPatStrNoFolder = 3906, kSeqPatStrOverwrite = 505, kSeqPatStrNoDesign = 363,
              kSeqPatStrInUse = 3954, kSeqPatStrReplaced = 3955, kSeqPatStrCannotDelete = 3956,
              kSeqPatStrInvalidName = 9996, kSeqPatStrSaveFailed = 719;
// The type codes are 0 to 3, and their texts have consecutive string ids, 3892 to 3895. A further
// type needs its text at the next id.
constexpr int kSeqPatTypeCount = 4;
// Rows and sections are kept below this; a value outside falls back to 1.
constexpr int kSeqPatMaxCount = 100;
constexpr int kSeqPatHeadingHeight = 20;
const COLORREF kSeqPatEvenRow = RGB(255, 255, 240), kSeqPatOddRow = RGB(240, 255, 255);
constexpr size_t kSeqPatMaxName = 200, kSeqPatMaxPath = 259;

constexpr DWORD kSeqPatEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
using SPDlg = SequinPatternDlg;
// The static kPatternGrid only reserves the area that OnInitDialog attaches the grid to. CBS_SORT
// keeps the names in order, so code that adds or deletes one must look up its index instead of
// remembering it.
constexpr DialogItem kSequinPatternItems[] = {
    {WC_STATIC, -1, "Pattern name:", WS_VISIBLE, 7, 9, 50, 8},
    {WC_COMBOBOX, SPDlg::kName, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 60, 7, 130, 100},
    {WC_BUTTON, SPDlg::kSystem, "System pattern", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 200, 8, 90, 10},
    {WC_BUTTON, -1, "Dimensions", WS_VISIBLE | BS_GROUPBOX, 7, 24, 287, 30},
    {WC_STATIC, -1, "Rows:", WS_VISIBLE, 15, 38, 25, 8},
    {WC_EDIT, SPDlg::kRows, "", kSeqPatEdit, 42, 36, 40, 12},
    {WC_STATIC, -1, "Sections per row:", WS_VISIBLE, 100, 38, 62, 8},
    {WC_EDIT, SPDlg::kSections, "", kSeqPatEdit, 165, 36, 40, 12},
    {WC_STATIC, SPDlg::kPatternGrid, "", WS_VISIBLE | WS_BORDER, 7, 60, 287, 110},
    {WC_BUTTON, SPDlg::kDelete, "Delete", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 132, 217, 50, 14},
    {WC_BUTTON, SPDlg::kSave, "Save", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 188, 217, 50, 14},
    {WC_BUTTON, IDOK, "Close", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 244, 217, 50, 14},
};
// The item count is computed from the table, so a control can be added there without a change
// here.
constexpr DialogTemplate kSequinPatternTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Sequin Patterns",
    "MS Sans Serif",
    8,
    0,
    0,
    301,
    238,
    kSequinPatternItems,
    static_cast<int>(sizeof kSequinPatternItems / sizeof kSequinPatternItems[0])};

PString seqPatText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

// Text beyond 1023 characters is cut off, which is still far more than an acceptable name may
// have.
std::string seqPatItemText(HWND dialog, int id) {
    char buf[1024] = "";
    GetDlgItemText(dialog, id, buf, sizeof buf);
    return buf;
}

// A count as typed; anything but a whole number reads as 0.
int seqPatCount(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character that is no digit, so "12ab" reads as 12. Text with no
    // leading number, or a value outside -1 to 1000, gives 0. The callers narrow the range
    // further, to 1 to 99.
    if (end == text.c_str() || v > kSeqPatMaxCount * 10L || v < -1) return 0;
    return static_cast<int>(v);
}

bool seqPatFileExists(const std::string& path) {
    // The error_code form does not throw; a path that cannot be examined counts as not existing.
    std::error_code ec;
    return std::filesystem::exists(platform::files::hostPath(path), ec);
}

// The ".tvq" files of the folder, in name order.
std::vector<std::string> seqPatFiles(const PString& folder) {
    std::vector<std::string> files;
    readPatternFolder(folder, ".tvq", [&](const std::string& path) {
        files.push_back(path);
        return true;
    });
    return files;
}

// The section a grid column shows.
size_t seqPatSection(int col) { return static_cast<size_t>(col / 2); }
}  // namespace

// ---- the grid ----

std::vector<std::string> CSequinPatternGrid::typeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kSeqPatTypeCount; ++i) texts.push_back(seqPatText(kSeqPatStrFirstType + i).str());
    return texts;
}

// An unknown code gives an empty text, so its cell looks blank while the code stays in the data.
std::string CSequinPatternGrid::typeText(int code) {
    if (code < 0 || code >= kSeqPatTypeCount) return std::string();
    return seqPatText(kSeqPatStrFirstType + code).str();
}

void CSequinPatternGrid::OnSetup() {
    // typeCodes_ and the lines of choices_ are filled in step, because OnCellTypeNotify turns the
    // position of the chosen text into a code through typeCodes_. The closing rebuild() does
    // nothing unless the grid already has its data.
    typeCodes_.clear();
    std::string list;
    for (int i = 0; i < kSeqPatTypeCount; ++i) {
        typeCodes_.push_back(i);
        list += typeText(i) + "\n";
    }
    choices_ = PString(list.c_str());
    SetVS_Width(0);
    SetHS_Height(0);
    rebuild();
}

int CSequinPatternGrid::textWidth(const char* text) {
    // Without a window there is no device context to measure with, so seven pixels a character are
    // assumed: "#99" gives 21.
    if (!m_hWnd) return static_cast<int>(std::string(text).size()) * 7;
    CClientDC dc(this);
    return dc.GetTextExtent(CString(text)).cx;
}

// Columns come in pairs, the even one for the type and the odd one for the repeats, so columns 4
// and 5 both show section 2. The cell is fetched, changed and set back, which keeps the properties
// not touched here. A row too short for the column is left alone.
void CSequinPatternGrid::fillCell(int col, long row) {
    if (!data_ || row < 0 || static_cast<size_t>(row) >= data_->size()) return;
    const auto& line = (*data_)[static_cast<size_t>(row)];
    if (seqPatSection(col) >= line.size()) return;
    const PSequinPattern::Section& section = line[seqPatSection(col)];
    CUGCell cell;
    GetCell(col, row, &cell);
    if (col % 2 == 0) {
        cell.SetCellType(UGCT_DROPLIST);
        cell.SetCellTypeEx(UGCT_BUTTONSONCURRENT);
        cell.SetLabelText(choices_.c_str());
        cell.SetText(typeText(section.first).c_str());
        cell.SetAlignment(UG_ALIGNVCENTER);
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%i", section.second);
        cell.SetCellType(0);
        cell.SetText(number);
        cell.SetAlignment(UG_ALIGNVCENTER | UG_ALIGNRIGHT);
    }
    cell.SetBackColor(row % 2 == 0 ? kSeqPatEvenRow : kSeqPatOddRow);
    SetCell(col, row, &cell);
}

// Lays the whole grid out again from the data, with updating off until all cells are set. The
// first row alone decides the number of columns, so the rows have to be equally long. Three
// sections give six columns; heading row -1 names type and repeats, and row -2 joins each pair
// under its section number, "3" over columns 4 and 5.
void CSequinPatternGrid::rebuild() {
    if (!data_) return;
    EnableUpdate(FALSE);
    SetSH_Width(textWidth("#99"));
    SetNumberRows(static_cast<long>(data_->size()), FALSE);
    const int columns = data_->empty() ? 0 : 2 * static_cast<int>(data_->front().size());
    SetNumberCols(columns, FALSE);
    SetTH_NumberRows(2);
    SetTH_Height(2 * kSeqPatHeadingHeight);
    const std::string typeHeading = seqPatText(kSeqPatStrType).str(),
                      repeatsHeading = seqPatText(kSeqPatStrRepeats).str();
    for (int col = 0; col < columns; ++col) {
        const std::string& heading = col % 2 == 0 ? typeHeading : repeatsHeading;
        QuickSetText(col, -1, heading.c_str());
        SetColWidth(col, textWidth(heading.c_str()) * 3 / 2);
        if (col % 2 == 0) {
            JoinCells(col, -2, col + 1, -2);
            QuickSetText(col, -2, std::to_string(col / 2 + 1).c_str());
        }
    }
    for (long row = 0; row < GetNumberRows(); ++row) {
        QuickSetText(-1, row, std::to_string(row + 1).c_str());
        QuickSetAlignment(-1, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
        for (int col = 0; col < columns; ++col) fillCell(col, row);
    }
    EnableUpdate(TRUE);
    RedrawAll();
}

// Rows already there are kept, those past the new count are dropped, and new ones get sections of
// type 0 repeated once. Going from 2 to 4 rows of three sections adds two rows of three {0, 1}. A
// count below 1 is ignored, so the data keeps a first row to take the width from.
void CSequinPatternGrid::resizeRows(int rows) {
    if (!data_ || rows < 1) return;
    const size_t sections = data_->empty() ? 1 : data_->front().size();
    data_->resize(static_cast<size_t>(rows), std::vector<PSequinPattern::Section>(sections, {0, 1}));
    rows_ = rows;
    rebuild();
}

void CSequinPatternGrid::resizeSections(int sections) {
    if (!data_ || sections < 1) return;
    // Every row is resized alike, which keeps the table rectangular as rebuild() expects.
    for (auto& row : *data_) row.resize(static_cast<size_t>(sections), {0, 1});
    sections_ = sections;
    rebuild();
}

void CSequinPatternGrid::OnLClicked(int col, long row, int updn, RECT*, POINT*, BOOL) {
    // Editing starts when the button is released, and only in a repeats column; type cells have
    // their drop list, and heading rows are negative.
    if (!updn && col % 2 == 1 && row >= 0) StartEdit();
}

// The list reports the chosen text, not its position, so the text is looked up among the choices
// and the position found gives the code. Should two types have the same text, the first one is
// taken. TRUE is answered only once the code is stored.
int CSequinPatternGrid::OnCellTypeNotify(long, int col, long row, long msg, LONG_PTR param) {
    if (msg != UGCT_DROPLISTSELECT || !param || !data_) return FALSE;
    notifyCell_ = col;
    const std::string chosen = reinterpret_cast<const CString*>(param)->GetString();
    const std::vector<std::string> texts = CUGDropListType::choices(choices_.c_str());
    const auto at = std::find(texts.begin(), texts.end(), chosen);
    if (at == texts.end() || row < 0 || static_cast<size_t>(row) >= data_->size()) return FALSE;
    auto& line = (*data_)[static_cast<size_t>(row)];
    if (seqPatSection(col) >= line.size()) return FALSE;
    line[seqPatSection(col)].first = typeCodes_[static_cast<size_t>(at - texts.begin())];
    return TRUE;
}

int CSequinPatternGrid::OnEditFinish(int col, long row, CWnd*, LPCTSTR string, BOOL cancelFlag) {
    if (cancelFlag || !data_ || row < 0 || static_cast<size_t>(row) >= data_->size()) return TRUE;
    auto& line = (*data_)[static_cast<size_t>(row)];
    if (col % 2 != 1 || seqPatSection(col) >= line.size()) return TRUE;
    QuickSetText(col, row, string);
    // The number is limited before it is stored: "-5" becomes -1, and text that is no number
    // becomes 0. Both are allowed to stay in the data while editing, and onSave() refuses them.
    const long value = std::strtol(string ? string : "", nullptr, 10);
    line[seqPatSection(col)].second =
        static_cast<int>(std::clamp<long>(value, -1, static_cast<long>(kMaxSequinPatternRepeats)));
    return TRUE;
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(SequinPatternDlg, CDialog)
ON_BN_CLICKED(SequinPatternDlg::kSave, onSave)
ON_BN_CLICKED(SequinPatternDlg::kDelete, onDelete)
ON_BN_CLICKED(SequinPatternDlg::kSystem, onSystemClicked)
ON_EN_CHANGE(SequinPatternDlg::kRows, onRowsChanged)
ON_EN_CHANGE(SequinPatternDlg::kSections, onSectionsChanged)
ON_CONTROL(CBN_EDITCHANGE, SequinPatternDlg::kName, onNameEdited)
ON_CBN_SELCHANGE(SequinPatternDlg::kName, onNameChosen)
END_MESSAGE_MAP()

SequinPatternDlg::SequinPatternDlg(int rowsEditable, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), rowsEditable_(rowsEditable) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kSequinPatternTemplate);
}

SequinPatternDlg::~SequinPatternDlg() = default;

std::string SequinPatternDlg::patternPath(const PString& folder, const std::string& name) {
    std::string path = folder.str();
    // The separator is added only where the folder lacks one, so "seq" and "seq/" with the name
    // "wave" both give "seq/wave.tvq".
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + name + ".tvq";
}

// The length limit covers the whole path with folder, separator and extension, so a name within
// its own limit can still fail in a deep folder. Two dots are refused anywhere, which also rules
// out a name such as "a..b".
bool SequinPatternDlg::isAcceptableName(const std::string& name, const PString& folder) {
    if (name.empty() || name.size() > kSeqPatMaxName || patternPath(folder, name).size() > kSeqPatMaxPath) return false;
    return name.find_first_of("/\\:\n") == std::string::npos && name.find("..") == std::string::npos;
}

BOOL SequinPatternDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    name_.SubclassDlgItem(kName, this);
    rows_ = sections_ = 1;
    nameText_ = PString();
    // The data has its one default section before the grid gets its address, since attaching and
    // filling the grid read it. Later loads assign new contents to the same vector, so the address
    // stays valid.
    data_.assign(1, std::vector<PSequinPattern::Section>{{0, 1}});
    grid_.setData(&data_);
    grid_.AttachGrid(this, kPatternGrid);
    grid_.setRowsAndSections(1, 1);
    system_ = 1;
    if (CWnd* rows = GetDlgItem(kRows)) rows->EnableWindow(rowsEditable_ ? TRUE : FALSE);
    fillNames();
    load();
    return TRUE;
}

void SequinPatternDlg::fillNames() {
    name_.ResetContent();
    for (const PString& n : gSequinPatternManager.getNames()) name_.AddString(n.c_str());
}

void SequinPatternDlg::showValues() {
    // Setting a number field sends a change notification at once. Without this flag, filling in
    // the rows would run onRowsChanged(), which would read the old sections field back over
    // sections_ before it is shown.
    showing_ = true;
    SetDlgItemInt(m_hWnd, kRows, static_cast<UINT>(rows_), FALSE);
    SetDlgItemInt(m_hWnd, kSections, static_cast<UINT>(sections_), FALSE);
    CheckDlgButton(m_hWnd, kSystem, system_ ? BST_CHECKED : BST_UNCHECKED);
    if (seqPatItemText(m_hWnd, kName) != nameText_.str()) SetDlgItemText(m_hWnd, kName, nameText_.c_str());
    showing_ = false;
}

// Takes the fields as they stand, so the two counts can be 0 or differ from the size of data_.
// Code that needs the real size asks data_.
void SequinPatternDlg::readControls() {
    nameText_ = PString(seqPatItemText(m_hWnd, kName).c_str());
    rows_ = seqPatCount(seqPatItemText(m_hWnd, kRows));
    sections_ = seqPatCount(seqPatItemText(m_hWnd, kSections));
    system_ = IsDlgButtonChecked(m_hWnd, kSystem) == BST_CHECKED ? 1 : 0;
}

// A known name other than the one loaded replaces the rows with a copy of its pattern, the loaded
// name keeps the rows being edited, and a name without a pattern starts again with one section.
void SequinPatternDlg::load() {
    const std::string name = nameText_.str();
    std::shared_ptr<const PSequinPattern> pattern;
    if (!name.empty()) pattern = gSequinPatternManager.lookup(nameText_);
    // The pattern shown already keeps the rows as they are being edited.
    if (pattern && nameText_ != loadedName_) {
        data_ = pattern->getRows();
        // The first row sets the width: rows of 3, 2 and 4 sections all become 3, by filling up
        // with {0, 1} or cutting.
        for (auto& row : data_) row.resize(data_.front().size(), {0, 1});
    } else if (!pattern) {
        data_.assign(1, std::vector<PSequinPattern::Section>{{0, 1}});
    }
    rows_ = static_cast<int>(data_.size());
    sections_ = static_cast<int>(data_.front().size());
    grid_.setRowsAndSections(rows_, sections_);
    grid_.rebuild();
    loadedName_ = nameText_;
    showValues();
}

void SequinPatternDlg::onNameEdited() {
    // Typing a name does not load anything, so the rows on show can be saved under a new name.
    if (!showing_) readControls();
}

void SequinPatternDlg::onSystemClicked() { readControls(); }

void SequinPatternDlg::onNameChosen() {
    const int at = name_.GetCurSel();
    if (at < 0) return;
    CString chosen;
    name_.GetLBText(at, chosen);
    // The edit field can still hold the previous name when the list reports a choice. The chosen
    // text therefore comes from the list and is stored after readControls(), which would otherwise
    // overwrite it; load() then puts it in the field.
    readControls();
    nameText_ = PString(chosen.GetString());
    load();
}

void SequinPatternDlg::onRowsChanged() {
    if (showing_ || !m_hWnd) return;
    readControls();
    // Accepts 1 to 99. Any other entry, an emptied field included, is replaced by 1, and setting
    // that text sends a new change notification. The nested call resizes the grid to one row, so
    // this one just returns.
    if (rows_ <= 0 || rows_ >= kSeqPatMaxCount) {
        rows_ = 1;
        SetDlgItemInt(m_hWnd, kRows, 1, FALSE);
        return;
    }
    grid_.resizeRows(rows_);
}

void SequinPatternDlg::onSectionsChanged() {
    if (showing_ || !m_hWnd) return;
    readControls();
    // Works as in onRowsChanged(): the 1 written here comes back as a change of its own, which
    // does the resizing.
    if (sections_ <= 0 || sections_ >= kSeqPatMaxCount) {
        sections_ = 1;
        SetDlgItemInt(m_hWnd, kSections, 1, FALSE);
        return;
    }
    grid_.resizeSections(sections_);
}

// Returns the button pressed, which the callers with a yes/no question compare with IDYES. The
// caption is the application's name, or "Error" when there is no application object.
int SequinPatternDlg::message(int stringId, UINT type, const PString& arg1, const PString& arg2) {
    PStringResManager* strings = getStringResManager();
    PString text = strings ? strings->getFormatMsg(stringId, arg1, arg2) : PString();
    IConsoleApp* console = getConsoleApp();
    const std::string caption = console ? console->getApplicationName().str() : std::string("Error");
    return ::MessageBox(m_hWnd, text.c_str(), caption.c_str(), type);
}

// Finds the file by the id stored in it, so a file whose name differs from the pattern's is found
// too. Files that cannot be read are passed over, and an empty result means none holds the id. The
// search may read the whole folder.
std::string SequinPatternDlg::fileOfPattern(const PGUIDWrapper& id) const {
    for (const std::string& path : seqPatFiles(gSequinPatternPath)) {
        PSequinPattern read;
        if (readSequinPattern(read, PString(path.c_str())) == 0 && read.getID() == id) return path;
    }
    return std::string();
}

void SequinPatternDlg::onSave() {
    readControls();
    // The grid lets repeats of 0 and -1 through, so the rows are checked here before the manager
    // or a file is touched.
    for (const auto& row : data_)
        for (const PSequinPattern::Section& s : row)
            if (s.second < 1) {
                message(kSeqPatStrZeroRepeats, MB_OK | MB_ICONERROR);
                return;
            }
    const std::string name = nameText_.str();
    if (name.empty()) {
        message(kSeqPatStrNoName, MB_OK | MB_ICONERROR);
        return;
    }
    const PString folder = gSequinPatternPath;
    std::error_code ec;
    if (folder.isEmpty() || !std::filesystem::is_directory(platform::files::hostPath(folder.str()), ec)) {
        message(kSeqPatStrNoFolder, MB_OK | MB_ICONERROR, folder);
        return;
    }
    // A name with a folder in it would write outside the pattern folder.
    if (!isAcceptableName(name, folder)) {
        message(kSeqPatStrInvalidName, MB_OK | MB_ICONWARNING);
        return;
    }
    // Looked up before the manager changes, because the answer decides later whether an old entry
    // has to go first. A design is required only for a pattern that is not a system pattern, which
    // is kept in the manager without a file being written.
    const bool existed = gSequinPatternManager.lookup(nameText_) != nullptr;
    PDesign* design = nullptr;
    if (!system_) {
        design = gSequinPatternManager.getDesign();
        if (!design) {
            AfxMessageBox(seqPatText(kSeqPatStrNoDesign).c_str(), MB_OK);
            return;
        }
    }
    if (!existed && name_.FindStringExact(-1, name.c_str()) < 0) name_.AddString(name.c_str());
    PSequinPattern pattern;
    pattern.init(nameText_, static_cast<int>(data_.front().size()), data_);
    if (system_) {
        // A file that already holds this id is rewritten without a question, whatever it is
        // called. Otherwise the path is made from the name, and the user is asked when that file
        // exists or the name equals one of the type texts.
        std::string target = fileOfPattern(pattern.getID());
        if (target.empty()) {
            target = patternPath(folder, name);
            const std::vector<std::string> reserved = CSequinPatternGrid::typeTexts();
            if (std::find(reserved.begin(), reserved.end(), name) != reserved.end() || seqPatFileExists(target))
                if (message(kSeqPatStrOverwrite, MB_YESNO | MB_ICONWARNING, PString(target.c_str())) != IDYES) return;
        }
        // A write that fails is told, and the table keeps what it had.
        if (writeSequinPattern(pattern, PString(target.c_str())) != 0) {
            message(kSeqPatStrSaveFailed, MB_OK | MB_ICONERROR);
            return;
        }
    }
    // The old entry is removed before the new one goes in under the same name, and only after the
    // file was written, so a failed write leaves the manager as it was.
    if (existed) gSequinPatternManager.remove(nameText_);
    gSequinPatternManager.add(pattern);
    // From here load() treats the saved name as the one on show and keeps the rows.
    loadedName_ = nameText_;
    initSequinPattern(gSequinPatternManager.getDesign(), 1);
}

void SequinPatternDlg::onDelete() {
    readControls();
    const std::string name = nameText_.str();
    if (name.empty() || name_.FindStringExact(-1, name.c_str()) < 0) return;
    std::shared_ptr<const PSequinPattern> pattern = gSequinPatternManager.lookup(nameText_);
    PDesign* design = gSequinPatternManager.getDesign();
    // The settings of the segments that use the pattern, to be pointed at
    // another once it is gone.
    std::vector<PSetting*> users;
    // The question is asked at the first segment found using the pattern and not again. Answering
    // no returns while the file, the list and the manager are all still unchanged.
    bool asked = false;
    for (int i = 0; design && i < design->numSegs(); ++i) {
        GenericSegment* segment = design->segment(i);
        if (!segment) continue;
        PList<PSetting*> settings;
        segment->getSettingList(settings);
        PSetBag bag(settings);
        PSetting* setting = bag.findFirst(&gSequinPattern);
        // The fill setting is looked at only when the segment has no gSequinPattern setting, so a
        // segment adds at most one setting.
        if (!setting) setting = bag.findFirst(&gSequinFillPattern);
        if (!setting || setting->getString() != nameText_) continue;
        if (!asked) {
            if (message(kSeqPatStrInUse, MB_YESNO | MB_ICONQUESTION, nameText_) != IDYES) return;
            asked = true;
        }
        users.push_back(setting);
    }
    if (pattern) {
        const std::string file = fileOfPattern(pattern->getID());
        std::error_code ec;
        // A file that cannot be removed is reported, but the pattern still leaves the list and the
        // manager.
        if (!file.empty() && !std::filesystem::remove(platform::files::hostPath(file), ec))
            message(kSeqPatStrCannotDelete, MB_OK | MB_ICONERROR);
    }
    const int at = name_.FindStringExact(-1, name.c_str());
    if (at >= 0) name_.DeleteString(static_cast<UINT>(at));
    gSequinPatternManager.remove(nameText_);
    name_.SetCurSel(-1);
    // The emptied field makes readControls() clear nameText_, and load() then shows a single
    // default section. The manager's entry has to be removed before this, while nameText_ still
    // names it; the message below uses the copy in name.
    SetDlgItemText(m_hWnd, kName, "");
    readControls();
    load();
    initSequinPattern(design, 1);
    bool told = false;
    for (PSetting* setting : users) {
        // The pattern setting applied again takes a pattern that is left.
        const PList<PString> left = setting->getPossibleStrings();
        // With no pattern left to choose, the setting keeps its old string.
        if (left.length() > 0) setting->setString(left[0]);
        // One message serves all the segments: with three users it appears after the first and
        // names the pattern that one received.
        if (!told) {
            message(kSeqPatStrReplaced, MB_OK | MB_ICONINFORMATION, PString(name.c_str()), setting->getString());
            told = true;
        }
    }
}
