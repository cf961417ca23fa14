#include "dialogs/CMappingDlg.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/listview.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {
constexpr DialogItem kMappingItems[] = {
    {WC_STATIC, -1, "Machine Type:", WS_VISIBLE | SS_LEFT, 7, 10, 82, 10},
    {WC_COMBOBOX, CMappingDlg::IDC_MACHINE_TYPE, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 96,
     7, 71, 71},
    {WC_STATIC, -1, "Number Of Needles:", WS_VISIBLE | SS_LEFT, 7, 27, 83, 10},
    {WC_COMBOBOX, CMappingDlg::IDC_NEEDLE_COUNT, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 96, 24, 71,
     71},
    {WC_LISTVIEW, CMappingDlg::IDC_LIST, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_EDITLABELS, 7, 43,
     249, 166},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 141, 220, 50, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 206, 220, 50, 14},
};
constexpr DialogTemplate kMappingTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "The Machine Command Mapping",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          263,
                                          241,
                                          kMappingItems,
                                          static_cast<int>(sizeof kMappingItems / sizeof kMappingItems[0])};

// The command kinds: display string, whether a stop of the kind is a row,
// whether it is offered as a machine command.
struct KindRow {
    int stringId;
    const char* text;
    bool designRow, machineCommand;
};
constexpr KindRow kMappingDlgKinds[] = {
    {85, "No command", false, false},
    {147, "Needle ", true, true},
    {80, "Stop", true, true},
    {73, "Trim", false, true},
    {74, "Trim-Jumps", false, true},
    {75, "Borer on", true, true},
    {76, "Borer off", true, true},
    {78, "High speed", true, false},
    {79, "Low speed", true, false},
    {2188, "New moss", true, false},
    {2189, "Old moss", true, false},
    {2190, "Chain", true, false},
    {2191, "Stitch", false, true},
    {2192, "Stop in new chenille", true, false},
    {2193, "Stop in old chain", true, false},
    {2194, "Stop in old moss", true, false},
    {82, "End", false, false},
    {2198, "Change over", true, false},
    {2197, "Upper trim", false, true},
    {2195, "Begin", false, false},
    {2196, "Chenille height", true, false},
};
constexpr int kKindCount = static_cast<int>(sizeof kMappingDlgKinds / sizeof kMappingDlgKinds[0]);
// The machine command kinds in the order offered.
constexpr int kMachineKinds[] = {1, 2, 3, 4, 5, 6, 12, 18};
constexpr int kKindNeedle = 1, kKindStop = 2;
constexpr int kZskNameString = 2199, kDesignColumnString = 2186, kMachineColumnString = 2187;

// The program's text of the string, or the given one when it has none.
PString mapText(int id, const char* fallback) {
    PStringResManager* strings = getStringResManager();
    PString s = strings ? strings->get(id) : PString();
    return s.length() ? s : PString(fallback);
}

// "VorCMT.ini" beside the configuration profile; empty without one.
std::string columnWidthFile() {
    IConsoleApp* console = getConsoleApp();
    PProfile* config = console ? console->getConfigProfile() : nullptr;
    if (!config || !config->getPath().length()) return {};
    return (std::filesystem::path(config->getPath().str()).parent_path() / "VorCMT.ini").string();
}
}  // namespace

// ---- machine families ----

CMTMachineMapData::~CMTMachineMapData() = default;

CMTZSKMachineMapData::CMTZSKMachineMapData() { CMTZSKMachineMapData::initMapData(); }

void CMTZSKMachineMapData::initMapData() {
    id_ = 0;
    name_ = mapText(kZskNameString, "ZSK");
    needleCounts_ = {5, 7, 11, 15};
}

CMTMachineMapList::CMTMachineMapList() { families_.push_back(std::make_unique<CMTZSKMachineMapData>()); }

CMTMachineMapList::~CMTMachineMapList() = default;

bool CMTMachineMapList::isDesignRowKind(int kind) {
    return kind < 0 || kind >= kKindCount || kMappingDlgKinds[kind].designRow;
}

bool CMTMachineMapList::isMachineCommandKind(int kind) {
    return kind >= 0 && kind < kKindCount && kMappingDlgKinds[kind].machineCommand;
}

PString CMTMachineMapList::commandName(const StopInfo& stop) const {
    if (stop.kind < 0 || stop.kind >= kKindCount) return PString("Missing String");
    const PString name = mapText(kMappingDlgKinds[stop.kind].stringId, kMappingDlgKinds[stop.kind].text);
    if (stop.kind != kKindNeedle) return name;
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", name.c_str(), static_cast<int>(stop.needle));
    return PString(text);
}

StopInfo CMTMachineMapList::defaultMachineCommand(const StopInfo& stop, int, int needleCount) const {
    StopInfo out = stop;
    if (isMachineCommandKind(stop.kind)) {
        // A needle the machine does not have, or one numbered 0 (which no
        // offered needle matches), becomes a stop.
        if (stop.kind == kKindNeedle &&
            (stop.needle == 0 || static_cast<unsigned>(stop.needle) > static_cast<unsigned>(needleCount))) {
            out.kind = kKindStop;
            out.needle = 0;
        }
        return out;
    }
    out.kind = kKindStop;
    out.needle = 0;
    return out;
}

void CMTMachineMapList::buildMachineCommands(PXArray<StopInfo>& out, int, int needleCount) const {
    out.clear();
    for (int n = 1; n <= needleCount; ++n) {
        StopInfo s;
        s.kind = kKindNeedle;
        s.needle = n;
        out.add(s);
    }
    for (int kind : kMachineKinds) {
        if (kind == kKindNeedle) continue;
        StopInfo s;
        s.kind = kind;
        out.add(s);
    }
}

// ---- the list ----

void CCbListControl::setCellText(int row, int column, const char* text) {
    LVITEM item;
    item.iSubItem = column;
    item.pszText = const_cast<LPSTR>(text);
    SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void CCbListControl::OnEndLabelEdit(int row, const char* text, LPARAM chosen) {
    if (!text || row < 0 || row >= GetItemCount()) return;
    setCellText(row, 1, text);
    SetItemData(row, static_cast<DWORD_PTR>(chosen));
}

BEGIN_MESSAGE_MAP(CCbListControl, CListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CCbListControl::hitTestEx(POINT point, int* column) const {
    const int hit = HitTest(point);
    if (column) *column = 0;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return hit;
    const int count = GetItemCount();
    const int top = GetTopIndex();
    // The visible rows and the one partly shown below them.
    const int last = std::min(count - 1, top + GetCountPerPage());
    for (int row = std::max(top, 0); row <= last; ++row) {
        RECT bounds{};
        if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || point.x < bounds.left || point.x >= bounds.right ||
            point.y < bounds.top || point.y >= bounds.bottom)
            continue;
        int left = bounds.left;
        for (int c = 0; c < 2; ++c) {
            const int width = GetColumnWidth(c);
            if (point.x >= left && point.x <= left + width) {
                if (column) *column = c;
                return row;
            }
            left += width;
        }
    }
    return -1;
}

CComboBox* CCbListControl::showInPlaceList(int row, int column, const std::vector<std::string>& entries,
                                           int preselected) {
    if (!EnsureVisible(row, TRUE)) return nullptr;
    const int width = GetColumnWidth(column);
    if (column < 0 || column > 1 || width < 10) return nullptr;
    int offset = 0;
    for (int c = 0; c < column; ++c) offset += GetColumnWidth(c);
    RECT bounds{}, client{};
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    GetClientRect(&client);
    const int rowHeight = bounds.bottom - bounds.top;
    const int left = bounds.left + offset + 4;
    const int right = std::min<int>(left + width - 3, client.right);
    const RECT place{left, bounds.top, right, bounds.bottom + 10 * rowHeight};
    auto* list = new CInPlaceList(row, column, entries, preselected);
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL, place,
                      this, IDC_IN_PLACE_LIST)) {
        delete list;
        return nullptr;
    }
    list->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), rowHeight);
    list->SendMessage(CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width));
    list->start();
    return list;
}

void CCbListControl::OnLButtonDown(UINT flags, CPoint point) {
    // Whether the row was the focused one before this press.
    int column = 0;
    int row = hitTestEx(point, &column);
    const bool wasFocused = row >= 0 && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED);
    DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    row = hitTestEx(point, &column);
    if (row < 0) return;
    if (!wasFocused) {
        // The first press on a row only selects it.
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if (!(GetStyle() & LVS_EDITLABELS) || !names_ || !commands_) return;
    const std::string shown = GetItemText(row, 1).GetString();
    std::vector<std::string> entries;
    int preselected = -1;
    for (int k = 0; k < commands_->length(); ++k) {
        entries.push_back(names_->commandName((*commands_)[k]).c_str());
        if (entries.back() == shown) preselected = k;
    }
    // The machine command is what is edited, whichever column was pressed.
    showInPlaceList(row, 1, entries, preselected >= 0 ? preselected : 1);
}

CInPlaceList::CInPlaceList(int row, int column, std::vector<std::string> entries, int preselected)
    : row_(row), column_(column), entries_(std::move(entries)), preselected_(preselected) {}

void CInPlaceList::start() {
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    for (size_t i = 0; i < entries_.size(); ++i) SetItemData(AddString(entries_[i].c_str()), i);
    SetCurSel(preselected_);
    SetFocus();
}

LRESULT CInPlaceList::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Return and Escape are the drop list's own: they neither end nor
        // cancel the dialog.
        if (wp == VK_RETURN || wp == VK_ESCAPE) return CComboBox::WindowProc(msg, wp, lp) | DLGC_WANTALLKEYS;
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
        // With the list closed, Return takes the entry shown and Escape
        // leaves the cell as it was; either hands the keyboard back.
        if ((wp == VK_ESCAPE || wp == VK_RETURN) && !SendMessage(CB_GETDROPPEDSTATE)) {
            if (wp == VK_ESCAPE) escaped_ = true;
            if (CWnd* parent = GetParent()) parent->SetFocus();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT r = CComboBox::WindowProc(msg, wp, lp);
        endEdit();
        return r;
    }
    }
    return CComboBox::WindowProc(msg, wp, lp);
}

BOOL CInPlaceList::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // Closing the opened list hands the keyboard back to the list.
    if (msg == WM_COMMAND && HIWORD(wp) == CBN_CLOSEUP && !ended_) {
        if (CWnd* parent = GetParent()) parent->SetFocus();
    }
    return CComboBox::OnChildNotify(msg, wp, lp, result);
}

void CInPlaceList::endEdit() {
    if (ended_) return;
    ended_ = true;
    CWnd* list = GetParent();
    CWnd* dialog = list ? list->GetParent() : nullptr;
    const int sel = GetCurSel();
    CString text;
    if (sel >= 0) GetLBText(sel, text);
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = list ? list->m_hWnd : nullptr;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = static_cast<UINT>(LVN_ENDLABELEDIT);
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row_;
    info.item.iSubItem = column_;
    info.item.pszText = escaped_ ? nullptr : const_cast<LPSTR>(text.GetString());
    info.item.cchTextMax = escaped_ ? 0 : text.GetLength();
    info.item.lParam = sel >= 0 ? static_cast<LPARAM>(GetItemData(sel)) : -1;
    if (dialog) dialog->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    PostMessage(WM_CLOSE);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CMappingDlg, CDialog)
ON_CBN_SELCHANGE(CMappingDlg::IDC_MACHINE_TYPE, OnSelchangeMachineType)
ON_CBN_SELCHANGE(CMappingDlg::IDC_NEEDLE_COUNT, OnSelchangeNeedleCount)
END_MESSAGE_MAP()

CMappingDlg::CMappingDlg(CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), families_(std::make_unique<CMTMachineMapList>()) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kMappingTemplate);
}

CMappingDlg::~CMappingDlg() = default;

void CMappingDlg::setStopList(const PXArray<StopInfo>& stops) {
    received_ = stops;
    shown_.clear();
    origins_.clear();
    // Needle changes first, then the other stops that are rows.
    for (int i = 0; i < stops.length(); ++i)
        if (stops[i].kind == kKindNeedle) {
            shown_.add(stops[i]);
            origins_.push_back(i);
        }
    for (int i = 0; i < stops.length(); ++i)
        if (stops[i].kind != kKindNeedle && CMTMachineMapList::isDesignRowKind(stops[i].kind)) {
            shown_.add(stops[i]);
            origins_.push_back(i);
        }
    result_ = received_;
    mapped_ = shown_;
}

BOOL CMappingDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_NOTIFY && lp) {
        const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lp);
        if (info->hdr.code == static_cast<UINT>(LVN_ENDLABELEDIT) && info->hdr.hwndFrom == list_.m_hWnd) {
            list_.OnEndLabelEdit(info->item.iItem, info->item.pszText, info->item.lParam);
            if (result) *result = 0;
            return TRUE;
        }
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}

void CMappingDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NEEDLE_COUNT, needleCountBox_);
    DDX_Control(dx, IDC_MACHINE_TYPE, machineTypeBox_);
    DDX_Control(dx, IDC_LIST, list_);
}

BOOL CMappingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!families_ || families_->count() == 0) return TRUE;
    setupColumns();
    for (int i = 0; i < families_->count(); ++i) {
        const int at = machineTypeBox_.AddString(families_->get(i)->getName().c_str());
        machineTypeBox_.SetItemData(at, static_cast<DWORD_PTR>(families_->get(i)->getId()));
    }
    machineTypeBox_.SetCurSel(0);
    updateForMachine(true);
    return TRUE;
}

void CMappingDlg::setupColumns() {
    RECT r{};
    ::GetClientRect(list_.m_hWnd, &r);
    const int listWidth = r.right - r.left;
    const std::string file = columnWidthFile();
    const int headings[] = {kDesignColumnString, kMachineColumnString};
    const char* fallbacks[] = {"Design command", "Machine command"};
    for (int c = 0; c < 2; ++c) {
        const PString heading = mapText(headings[c], fallbacks[c]);
        int width = list_.GetStringWidth(heading.c_str());
        width = width > 0 ? width + 8 : listWidth / 2;
        if (!file.empty()) {
            char key[16];
            std::snprintf(key, sizeof key, "Column%d", c);
            // Read only; a stored width beyond the list is the list's width.
            const int stored = PProfile(PString(file)).getIntVal("QRVXDBColumnSize", key, width);
            if (stored > 0) width = listWidth > 0 && stored > listWidth ? listWidth : stored;
        }
        list_.InsertColumn(c, heading.c_str(), LVCFMT_LEFT, width);
    }
}

void CMappingDlg::fillMappingList(const CMTMachineMapData& family) {
    const std::vector<int>& counts = family.getNeedleCounts();
    const int sel = needleCountBox_.GetCurSel();
    const int needles = sel >= 0 && sel < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(sel)] : 1;
    families_->buildMachineCommands(offered_, family.getId(), needles);
    list_.DeleteAllItems();
    list_.setCommandList(families_.get(), &offered_);
    int lastStop = -1;
    for (int k = 0; k < offered_.length(); ++k)
        if (offered_[k].kind == kKindStop) lastStop = k;
    for (int row = 0; row < shown_.length(); ++row) {
        mapped_[row] = families_->defaultMachineCommand(shown_[row], family.getId(), needles);
        list_.InsertItem(row, families_->commandName(shown_[row]).c_str(), 0);
        list_.setCellText(row, 1, families_->commandName(mapped_[row]).c_str());
        int index = -1;
        for (int k = 0; k < offered_.length(); ++k)
            if (offered_[k].kind == mapped_[row].kind &&
                (mapped_[row].kind != kKindNeedle || offered_[k].needle == mapped_[row].needle))
                index = k;
        list_.SetItemData(row, static_cast<DWORD_PTR>(index >= 0 ? index : lastStop));
    }
}

void CMappingDlg::updateForMachine(bool refill) {
    const int sel = machineTypeBox_.GetCurSel();
    if (sel < 0 || !families_ || families_->count() == 0) return;
    const int id = static_cast<int>(machineTypeBox_.GetItemData(sel));
    for (int i = 0; i < families_->count(); ++i) {
        CMTMachineMapData& family = *families_->get(i);
        if (family.getId() != id) continue;
        if (refill) {
            needleCountBox_.ResetContent();
            for (int n : family.getNeedleCounts()) needleCountBox_.AddString(std::to_string(n).c_str());
            needleCountBox_.SetCurSel(0);
        }
        fillMappingList(family);
    }
}

void CMappingDlg::OnSelchangeMachineType() { updateForMachine(true); }

void CMappingDlg::OnSelchangeNeedleCount() { updateForMachine(false); }

void CMappingDlg::OnOK() {
    for (int row = 0; row < shown_.length() && row < list_.GetItemCount(); ++row) {
        const int k = static_cast<int>(list_.GetItemData(row));
        if (k < 0 || k >= offered_.length()) continue;
        mapped_[row].kind = offered_[k].kind;
        mapped_[row].needle = offered_[k].needle;
        StopInfo& target = result_[origins_[static_cast<size_t>(row)]];
        target.kind = offered_[k].kind;
        target.needle = offered_[k].needle;
    }
    EndDialog(IDOK);
}

void CMappingDlg::OnCancel() {
    result_ = received_;
    EndDialog(IDCANCEL);
}
