#include "files/CCustomOpenDialog.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "files/FileDialogPanels.h"
#include "firrow/StitchFile.h"
#include "kestrow/PStringResManager.h"

namespace {
enum Present { Always, OwnTypes, Condensed };
struct FileType {
    int stringId;
    const char* pattern;
    Present present;
};
// In the order the dialog lists them.
constexpr FileType kFileTypes[] = {
    {3197, "*.VUV", OwnTypes},      {2251, "*.TVX", OwnTypes},     {672, "*.TVO; *.PED; *.DOZ", OwnTypes},
    {3394, "*.LAS", OwnTypes},      {673, "*.TVS; *.PCH", Always}, {3196, "*.VAD", Always},
    {3198, "*.EMD", Always},        {3170, "*.EMD", Always},       {679, "*.DST", Always},
    {2598, "*.TBF", Always},        {2247, "*.EMB", Always},       {3603, "*.ART", Always},
    {2320, "*.PEC", Always},        {2319, "*.PES", Always},       {2241, "*.DSB", Always},
    {4242, "*.DAT", Always},        {4243, "*.U??", Always},       {2206, "*.SEW", Always},
    {2235, "*.JEF", Always},        {681, "*.CND", Condensed},     {680, "*.EXP", Always},
    {2026, "*.PCM; *.PCS", Always}, {2207, "*.CSD", Always},       {2115, "*.PUM; *.ARC", Always},
    {2116, "*.PAT; *.T15", Always}, {2208, "*.XXX", Always},       {2027, "*.HUS", Always},
    {2969, "*.SHV", Always},        {3518, "*.VIP", Always},       {4100, "*.VP3", Always},
    {2242, "*.DSZ", Always},        {3665, "*.Z??", Always},
};
constexpr int kAllDesignFiles = 2292;
}  // namespace

CCustomOpenDialog::CCustomOpenDialog(int recognitionMode, StoOptions* recognitionOptions, int clientSkip)
    : CCustomFileDialog(TRUE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr),
      recognitionOptions_(recognitionOptions),
      recognitionMode_(recognitionMode),
      clientSkip_(clientSkip) {
    m_ofn.nFilterIndex = 0;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE;
    filepanels::ensureTemplates();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(recognitionMode ? filepanels::kOpenWithRecognition : filepanels::kOpen);
    machineFormats_ = std::make_unique<CMachineFormatsComboBox>();
    machineFormatsEdit_ = std::make_unique<CMachineFormatsEditButton>(3);
    machineFormatsEdit_->AttachToComboBox(machineFormats_.get());
}

// The edit button goes before the combo it is attached to.
CCustomOpenDialog::~CCustomOpenDialog() { machineFormatsEdit_.reset(); }

BEGIN_MESSAGE_MAP(CCustomOpenDialog, CCustomFileDialog)
ON_CBN_SELCHANGE(filepanels::kOpenMachineFormatCombo, OnMachineFormatChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CCustomOpenDialog::OnInitDialog() {
    CCustomFileDialog::OnInitDialog();
    machineFormats_->SubclassDlgItem(filepanels::kOpenMachineFormatCombo, this);
    showMachineFormats(*machineFormats_);
    machineFormatsEdit_->SubclassDlgItem(filepanels::kOpenMachineFormatEdit, this);
    // The previews, the design browser, the catalogue client and the
    // stitch-to-outline row are not served by this dialog: they stay
    // disabled rather than answer nothing.
    for (int id : {filepanels::kIconPreviewBox, filepanels::kInformationBox, filepanels::kOpenCartulonButton,
                   filepanels::kIconsButton, filepanels::kRecognitionTypeList, filepanels::kRecognitionSettingsButton})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    return TRUE;
}

void CCustomOpenDialog::onFilterChanged() {
    if (!machineFormats_->GetSafeHwnd()) return;
    const PString pattern = getSelectedFilterPattern();
    if (pattern.isEmpty()) {
        machineFormats_->Initialize();
        return;
    }
    machineFormats_->FilterCompatibleFormats(
        static_cast<PDiskFileFormat>(PFileFormat::convertFilterToFileFormat(pattern)), 1, 0);
    OnMachineFormatChange();
}

void CCustomOpenDialog::OnMachineFormatChange() { takeMachineFormat(*machineFormats_); }

void CCustomOpenDialog::OnDestroy() {
    if (machineFormats_->GetSafeHwnd() && machineFormats_->IsDesignFormatSelected())
        machineFormats_->GetDesignFormat(machineFormatName_, machineFormatOptions_);
}

int CCustomOpenDialog::buildFilterList(PList<PString>& list, int noOwnTypes, int noCondensed) {
    list.clear();
    PStringResManager* res = getStringResManager();
    PString all;
    for (const FileType& t : kFileTypes) {
        if (t.present == OwnTypes && noOwnTypes) continue;
        if (t.present == Condensed && (noOwnTypes || noCondensed)) continue;
        list.add(res->get(t.stringId));
        list.add(PString(t.pattern));
        all += t.pattern;
        all += "; ";
    }
    list.add(res->get(kAllDesignFiles));
    list.add(all);
    return 0;
}

int CCustomOpenDialog::keepsInitialDir(const PString& folder) {
    if (keepInitialDirFlag_ != 1 && folder.find("\\dbTemp") >= 0) keepInitialDirFlag_ = 1;
    return keepInitialDirFlag_;
}
