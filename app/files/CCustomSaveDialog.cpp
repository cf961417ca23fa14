#include "files/CCustomSaveDialog.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "files/CartulonHooks.h"
#include "files/FileDialogPanels.h"
#include "firrow/StitchFile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include <cctype>

namespace {
struct FileType {
    int stringId;
    const char* pattern;
    bool own;  // a design file of the program, offered only for a design
};
// In the order the dialog lists them: the program's design and outline
// files, then the stitch files the program writes. A type no writer here
// can make is not offered (a save as it could only fail).
constexpr FileType kFileTypes[] = {
    {2251, "*.TVX", true}, {672, "*.TVO", true},   {673, "*.TVS", false},  {679, "*.DST", false},
    {680, "*.EXP", false}, {2117, "*.PAT", false}, {2118, "*.T15", false},
};
}  // namespace

CCustomSaveDialog::CCustomSaveDialog()
    : CCustomFileDialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr) {
    m_ofn.Flags |= OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_ENABLETEMPLATE;
    filepanels::ensureTemplates();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(filepanels::kSave);
    machineFormatCombo_ = std::make_unique<CMachineFormatsComboBox>();
    machineFormatEditButton_ = std::make_unique<CMachineFormatsEditButton>(3);
    machineFormatEditButton_->AttachToComboBox(machineFormatCombo_.get());
}

// The edit button goes before the combo it is attached to.
CCustomSaveDialog::~CCustomSaveDialog() { machineFormatEditButton_.reset(); }

BEGIN_MESSAGE_MAP(CCustomSaveDialog, CCustomFileDialog)
ON_CBN_SELCHANGE(filepanels::kSaveMachineFormatCombo, OnMachineFormatChanged)
ON_BN_CLICKED(filepanels::kSelectionOnlyBox, OnOptionClicked)
ON_BN_CLICKED(filepanels::kSaveImagesBox, OnOptionClicked)
END_MESSAGE_MAP()

void CCustomSaveDialog::DoDataExchange(CDataExchange* dx) {
    CCustomFileDialog::DoDataExchange(dx);
    DDX_Check(dx, filepanels::kSelectionOnlyBox, selectionOnly_);
    DDX_Check(dx, filepanels::kSaveImagesBox, saveImagesCheck_);
}

BOOL CCustomSaveDialog::OnInitDialog() {
    CCustomFileDialog::OnInitDialog();
    if (CWnd* box = GetDlgItem(filepanels::kSelectionOnlyBox)) {
        box->ShowWindow(selectionOnlyShown_ ? SW_SHOW : SW_HIDE);
        CheckDlgButton(m_hWnd, filepanels::kSelectionOnlyBox, BST_UNCHECKED);
    }
    machineFormatCombo_->SubclassDlgItem(filepanels::kSaveMachineFormatCombo, this);
    showMachineFormats(*machineFormatCombo_);
    machineFormatEditButton_->SubclassDlgItem(filepanels::kSaveMachineFormatEdit, this);
    machineFormatCombo_->EnableWindow(TRUE);
    machineFormatEditButton_->EnableWindow(TRUE);
    // The icon, the head modes, the user's default and the advanced save
    // options are not served by this dialog: they stay disabled rather than
    // answer nothing.
    for (int id :
         {filepanels::kSaveIconBox, filepanels::kSingleHeadButton, filepanels::kMultiHeadButton,
          filepanels::kExtraStopBox, filepanels::kMakeDefaultButton, filepanels::kAdvancedButton,
          filepanels::kTraceDesignBox, filepanels::kMapCommandsBox, filepanels::kQuickChangeBox,
          filepanels::kVerticalMoveEdit, filepanels::kRotateEdit, filepanels::kMirrorXBox, filepanels::kMirrorYBox,
          filepanels::kScaleXEdit, filepanels::kScaleYEdit, filepanels::kSaveSettingsButton})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    CheckDlgButton(m_hWnd, filepanels::kSaveImagesBox, saveImages_ ? BST_CHECKED : BST_UNCHECKED);
    if (!isCartulonAvailable())
        if (CWnd* button = GetDlgItem(filepanels::kSaveCartulonButton)) button->ShowWindow(SW_HIDE);
    // The advanced part is cut off until asked for.
    RECT r;
    GetWindowRect(&r);
    const double scale = static_cast<double>(r.bottom - r.top) / filepanels::kSavePanelHeight;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, r.right - r.left,
                   static_cast<int>(scale * filepanels::kSavePanelCollapsedHeight), SWP_NOMOVE | SWP_NOZORDER);
    UpdateData(TRUE);
    return TRUE;
}

void CCustomSaveDialog::onFilterChanged() {
    if (!machineFormatCombo_->GetSafeHwnd()) return;
    const PString pattern = getSelectedFilterPattern();
    if (pattern.isEmpty()) {
        machineFormatCombo_->Initialize();
        return;
    }
    machineFormatCombo_->FilterCompatibleFormats(
        static_cast<PDiskFileFormat>(PFileFormat::convertFilterToFileFormat(pattern)), 0, 0);
    // Only the design files keep images.
    std::string extension = pattern.subString(1).str();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool keepsImages = extension == ".tvx" || extension == ".las";
    if (CWnd* box = GetDlgItem(filepanels::kSaveImagesBox)) {
        CheckDlgButton(m_hWnd, filepanels::kSaveImagesBox, keepsImages && saveImages_ ? BST_CHECKED : BST_UNCHECKED);
        box->EnableWindow(keepsImages ? TRUE : FALSE);
    }
}

void CCustomSaveDialog::OnMachineFormatChanged() { takeMachineFormat(*machineFormatCombo_); }

void CCustomSaveDialog::OnOptionClicked() { UpdateData(TRUE); }

int CCustomSaveDialog::buildFilterList(PList<PString>& list, int noOwnTypes, int) {
    list.clear();
    PStringResManager* res = getStringResManager();
    for (const FileType& t : kFileTypes) {
        if (t.own && noOwnTypes) continue;
        list.add(res->get(t.stringId));
        list.add(PString(t.pattern));
    }
    return 0;
}

void CCustomSaveDialog::setFileName(const PString& name) {
    std::string s = name.str();
    const size_t slash = s.find_last_of("\\/");
    const size_t dot = s.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.erase(dot);
    CCustomFileDialog::setFileName(PString(s));
}

void CCustomSaveDialog::getChosenSaveName(PString& name) {
    if (applySelectedExtension(name) != 0) return;
    saveImages_ = saveImagesCheck_;
}

int CCustomSaveDialog::chooseFileToSave(PString& path, const CString& title, const PList<PString>& filters) {
    selectionOnly_ = 0;
    return CCustomFileDialog::chooseFileToSave(path, title, filters);
}

int CCustomSaveDialog::getChosenFilterFormat() const {
    const int i = static_cast<int>(m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1) * 2 - 1;
    if (i >= filterList_.length()) return PDFF_None;
    return PFileFormat::convertFilterToFileFormat(filterList_[i]);
}
