/*
 * Runs the open dialog's panel: the file types, the machine-format combo, the two previews and the
 * hand-over to the design browser. The constructor picks the panel template and creates the
 * controls, OnInitDialog binds them to the panel and reads the stored box states, and from then on
 * messages drive the work. When the selection changes, whichever preview is on asks the common
 * dialog, the panel's parent, for the current path. The picture is kept in preview_, which
 * DrawIconPreview fills and OnDrawItem paints. At the end getChosenFiles stores the box states,
 * and OnDestroy can still take over a design's own machine format.
 */
#include "files/CCustomOpenDialog.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "corrith/corrith.h"
#include "files/DesignPreview.h"
#include "files/DxfOutlineReader.h"
#include "files/FileDialogPanels.h"
#include "files/FileNameRules.h"
#include "files/PIconDir.h"
#include "files/PMergeOptionDlg.h"
#include "firrow/StitchFile.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "win32/controlstyles.h"
#include "zenmor/StoOptions.h"

namespace {
enum Present { CustomOpenDialogAlways, OwnTypes, CustomOpenDialogCondensed };
// The description is a string resource number, looked up when the list is built. One entry may
// hold several patterns parted by semicolons, and OnIcons takes them apart again.
struct CustomOpenDialogFileType {
    int stringId;
    const char* pattern;
    Present present;
};
// In the order the dialog lists them.
constexpr CustomOpenDialogFileType kCustomOpenDialogFileTypes[] = {
    {3197, "*.VUV", OwnTypes},
    {2251, "*.TVX", OwnTypes},
    {672, "*.TVO; *.PED; *.DOZ", OwnTypes},
    {3394, "*.LAS", OwnTypes},
    {673, "*.TVS; *.PCH", CustomOpenDialogAlways},
    {3196, "*.VAD", CustomOpenDialogAlways},
    {3198, "*.EMD", CustomOpenDialogAlways},
    {3170, "*.EMD", CustomOpenDialogAlways},
    {679, "*.DST", CustomOpenDialogAlways},
    {2598, "*.TBF", CustomOpenDialogAlways},
    {2247, "*.EMB", CustomOpenDialogAlways},
    {3603, "*.ART", CustomOpenDialogAlways},
    {2320, "*.PEC", CustomOpenDialogAlways},
    {2319, "*.PES", CustomOpenDialogAlways},
    {2241, "*.DSB", CustomOpenDialogAlways},
    {4242, "*.DAT", CustomOpenDialogAlways},
    {4243, "*.U??", CustomOpenDialogAlways},
    {2206, "*.SEW", CustomOpenDialogAlways},
    {2235, "*.JEF", CustomOpenDialogAlways},
    {681, "*.CND", CustomOpenDialogCondensed},
    {680, "*.EXP", CustomOpenDialogAlways},
    {2026, "*.PCM; *.PCS", CustomOpenDialogAlways},
    {2207, "*.CSD", CustomOpenDialogAlways},
    {2115, "*.PUM; *.ARC", CustomOpenDialogAlways},
    {2116, "*.PAT; *.T15", CustomOpenDialogAlways},
    {2208, "*.XXX", CustomOpenDialogAlways},
    {2027, "*.HUS", CustomOpenDialogAlways},
    {2969, "*.SHV", CustomOpenDialogAlways},
    {3518, "*.VIP", CustomOpenDialogAlways},
    {4100, "*.VP3", CustomOpenDialogAlways},
    {2242, "*.DSZ", CustomOpenDialogAlways},
    {3665, "*.Z??", CustomOpenDialogAlways},
};
constexpr int kAllDesignFiles = 2292;
}  // namespace

// The mode only picks the template here; whether the settings button works is decided in
// OnInitDialog. The options pointer is kept as it is, so the caller's object must stay alive as
// long as the dialog uses it.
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
    // Neither control has a window yet; OnInitDialog binds them to the panel. That is why
    // onFilterChanged and OnDestroy test the combo's handle before using it.
    machineFormats_ = std::make_unique<CMachineFormatsComboBox>();
    machineFormatsEdit_ = std::make_unique<CMachineFormatsEditButton>(3);
    machineFormatsEdit_->AttachToComboBox(machineFormats_.get());
}

// The edit button goes before the combo it is attached to.
CCustomOpenDialog::~CCustomOpenDialog() { machineFormatsEdit_.reset(); }

BEGIN_MESSAGE_MAP(CCustomOpenDialog, CCustomFileDialog)
ON_CBN_SELCHANGE(filepanels::kOpenMachineFormatCombo, OnMachineFormatChange)
ON_WM_DESTROY()
ON_BN_CLICKED(filepanels::kIconPreviewBox, OnIconPreview)
ON_BN_CLICKED(filepanels::kInformationBox, OnInformation)
ON_BN_CLICKED(filepanels::kRecognitionSettingsButton, RunRecognitionOptionsDialog)
ON_BN_CLICKED(filepanels::kIconsButton, OnIcons)
ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

namespace {
constexpr const char* kOpenSection = "Open Dialog";
constexpr const char* kIconPreviewKey = "Icon Preview";
constexpr const char* kInfoPreviewKey = "Info Preview";

PProfile* stateProfile() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getStateProfile() : nullptr;
}

// A request of the common dialog (the panel's parent) for a path; false
// when it fails or does not fit.
bool askPath(HWND panel, UINT request, std::string& out) {
    char buffer[MAX_PATH] = {};
    const LRESULT n = ::SendMessage(::GetParent(panel), request, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    // The request answers the length with its terminator, a negative number on failure, or the
    // needed length when the buffer is too small. An answer of 300 for the 260-byte buffer is
    // refused, so no cut path is passed on.
    if (n <= 0 || n > static_cast<LRESULT>(sizeof buffer)) return false;
    out = buffer;
    return true;
}

std::string extensionOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: in "C:\a.b\rose" the dot is at 4 and
    // the separator at 6, so the answer is empty. "C:\a.b\rose.DST" gives ".DST", with its dot and
    // its case kept.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot);
}
}  // namespace

BOOL CCustomOpenDialog::OnInitDialog() {
    CCustomFileDialog::OnInitDialog();
    machineFormats_->SubclassDlgItem(filepanels::kOpenMachineFormatCombo, this);
    showMachineFormats(*machineFormats_);
    machineFormatsEdit_->SubclassDlgItem(filepanels::kOpenMachineFormatEdit, this);
    // The design browser, the catalogue client and the stitch-to-outline
    // row are not served by this dialog: they stay
    // disabled rather than answer nothing.
    PProfile* state = stateProfile();
    // Without a profile both previews are on. The value is folded to 0 or 1 because the click
    // handlers flip it and getChosenFiles writes it back.
    iconPreviewOn_ = (state ? state->getIntVal(kOpenSection, kIconPreviewKey, 1) : 1) >= 1 ? 1 : 0;
    infoPreviewOn_ = (state ? state->getIntVal(kOpenSection, kInfoPreviewKey, 1) : 1) >= 1 ? 1 : 0;
    CheckDlgButton(m_hWnd, filepanels::kIconPreviewBox, iconPreviewOn_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, filepanels::kInformationBox, infoPreviewOn_ ? BST_CHECKED : BST_UNCHECKED);
    if (iconPreviewOn_)
        DrawIconPreview();
    else
        ClearIconPreview();
    if (infoPreviewOn_) ShowInfoPreview();
    // The settings button is disabled here with the others and enabled again below when the caller
    // gave both a mode and options, so this loop has to come first.
    for (int id :
         {filepanels::kOpenCartulonButton, filepanels::kRecognitionTypeList, filepanels::kRecognitionSettingsButton})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    // The caller's recognition options, as this road last kept them; their
    // settings can be edited.
    if (recognitionMode_ && recognitionOptions_) {
        // The flag is 1 for mode 1 and 0 for mode 2. RunRecognitionOptionsDialog saves with the
        // same expression; the two must stay alike so that what was saved is what is loaded next
        // time.
        if (state) recognitionOptions_->load(*state, recognitionMode_ != 2 ? 1 : 0);
        if (CWnd* button = GetDlgItem(filepanels::kRecognitionSettingsButton)) button->EnableWindow(TRUE);
    }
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
    // Filtering can leave another format selected, and a selection changed by code sends no
    // CBN_SELCHANGE, so the handler is called directly.
    OnMachineFormatChange();
}

void CCustomOpenDialog::OnMachineFormatChange() { takeMachineFormat(*machineFormats_); }

// Gives the browser the folder, the type's extensions and the names entered so far, runs it, and
// writes the picks into the common dialog's name box as if they had been typed. If the folder
// cannot be had, the browser gets an empty one.
void CCustomOpenDialog::OnIcons() {
    std::string folder;
    if (!askPath(m_hWnd, CDM_GETFOLDERPATH, folder)) folder.clear();
    PList<PString> result;
    PIconDir browser(PWindowObject::getWinPtr(m_hWnd), PIconDir::kTemplate, getApplication());
    browser.setFolder(PString(folder));
    browser.setResultList(&result);
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) browser.setMultiSelect(1);
    // The selected type's extensions: "*.TVO; *.PED" gives .tvo and .ped.
    PList<PString> extensions;
    std::string patterns = getSelectedFilterPattern().str();
    // "*.TVO; *.PED" has its semicolon at 5, so the pieces are "*.TVO" and " *.PED". After the
    // second one start lies past the end of the text, which stops the loop.
    for (size_t start = 0; start <= patterns.size();) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string piece = patterns.substr(start, end - start);
        piece.erase(0, piece.find_first_not_of(" *"));
        // A pattern text that ends in "; ", as the one for all design files does, leaves a last
        // piece of one blank. Stripping empties it, and the loop stops before an empty extension
        // is added.
        if (piece.empty()) break;
        for (char& c : piece) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        extensions.add(PString(piece));
        start = end + 1;
    }
    // The names typed or picked so far: each quoted one, else the one name.
    PList<PString> names;
    char typed[MAX_PATH + 1] = {};
    const LRESULT n = ::SendMessage(::GetParent(m_hWnd), CDM_GETSPEC, sizeof typed, reinterpret_cast<LPARAM>(typed));
    if (n > 0 && n <= static_cast<LRESULT>(sizeof typed)) {
        // Works in the manner of strtok: the first call gets the text, the later ones null to go
        // on from there. Each name is a new array that this loop owns, hence the delete[].
        for (char* name = nextQuotedName(typed); name; name = nextQuotedName(nullptr)) {
            names.add(PString(name));
            delete[] name;
        }
        if (names.length() == 0 && typed[0]) {
            const std::string text = typed;
            // "D:\sets\rose.dst" yields "rose.dst". Without a separator the search answers npos,
            // npos + 1 wraps to 0, and the whole text is taken.
            names.add(PString(text.substr(text.find_last_of("\\/") + 1)));
        }
    }
    browser.setSelectedNames(names);
    browser.setExtensions(extensions);
    CWnd* previewBox = GetDlgItem(filepanels::kIconPreviewBox);
    if (previewBox) previewBox->EnableWindow(FALSE);
    EnableWindow(FALSE);
    const int answer = browser.execute();
    EnableWindow(TRUE);
    if (previewBox) previewBox->EnableWindow(TRUE);
    // The picks are used whatever the answer was; the answer only decides whether Open is pressed
    // afterwards.
    if (result.length() > 0) {
        std::string text;
        if (result.length() == 1) {
            text = result[0].str();
        } else {
            // Several names each go in quotes, the form in which the common dialog takes a
            // multiple selection; a single name is written bare.
            for (int i = 0; i < result.length(); ++i) text += "\"" + result[i].str() + "\" ";
        }
        ::SendMessage(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, kFileDialogNameBox,
                      reinterpret_cast<LPARAM>(text.c_str()));
        if (iconPreviewOn_)
            DrawIconPreview();
        else
            ClearIconPreview();
        if (!infoPreviewOn_)
            ClearInfoPreview();
        else if (result.length() == 1)
            ShowInfoPreview();
        else
            ShowSelectedCount(static_cast<unsigned>(result.length()));
    }
    // A confirmed browse opens the picked designs at once, as if Open were
    // pressed once the browser has gone.
    if (answer == 1) ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, IDOK, 0);
}

void CCustomOpenDialog::RunRecognitionOptionsDialog() {
    if (!recognitionMode_ || !recognitionOptions_) return;
    PMergeOptionDlg dialog(PWindowObject::getWinPtr(m_hWnd), recognitionOptions_, getApplication(),
                           recognitionMode_ == 1 ? 1 : 0);
    if (dialog.execute() != 1) return;
    if (PProfile* state = stateProfile()) recognitionOptions_->save(*state, recognitionMode_ != 2 ? 1 : 0);
}

void CCustomOpenDialog::OnDestroy() {
    // WM_DESTROY reaches the panel before its child windows are destroyed, so the combo's
    // selection can still be read. After this the window is gone and the choice with it.
    if (machineFormats_->GetSafeHwnd() && machineFormats_->IsDesignFormatSelected())
        machineFormats_->GetDesignFormat(machineFormatName_, machineFormatOptions_);
}

int CCustomOpenDialog::buildFilterList(PList<PString>& list, int noOwnTypes, int noCondensed) {
    list.clear();
    PStringResManager* res = getStringResManager();
    PString all;
    for (const CustomOpenDialogFileType& t : kCustomOpenDialogFileTypes) {
        if (t.present == OwnTypes && noOwnTypes) continue;
        if (t.present == CustomOpenDialogCondensed && (noOwnTypes || noCondensed)) continue;
        list.add(res->get(t.stringId));
        list.add(PString(t.pattern));
        // The separator follows the last pattern too, so the text ends in "; ". A pattern that
        // stands twice in the table, such as *.EMD, also appears twice here.
        all += t.pattern;
        all += "; ";
    }
    list.add(res->get(kAllDesignFiles));
    list.add(all);
    return 0;
}

int CCustomOpenDialog::keepsInitialDir(const PString& folder) {
    // Once set, the flag holds until the next change of selection clears it in OnFileNameChange. A
    // position of 0 or more means the text occurs somewhere in the folder.
    if (keepInitialDirFlag_ != 1 && folder.find("\\dbTemp") >= 0) keepInitialDirFlag_ = 1;
    return keepInitialDirFlag_;
}

void CCustomOpenDialog::getChosenFiles(PList<PString>& paths) {
    if (PProfile* state = stateProfile()) {
        state->setIntVal(kOpenSection, kIconPreviewKey, iconPreviewOn_);
        state->setIntVal(kOpenSection, kInfoPreviewKey, infoPreviewOn_);
    }
    // Cleared only after storing, or 0 would be saved for both boxes. With both flags at 0, a
    // later change of selection draws no previews.
    iconPreviewOn_ = infoPreviewOn_ = 0;
    CCustomFileDialog::getChosenFiles(paths);
}

void CCustomOpenDialog::OnFileNameChange() {
    if (iconPreviewOn_) DrawIconPreview();
    if (infoPreviewOn_) ShowInfoPreview();
    keepInitialDirFlag_ = 0;
}

void CCustomOpenDialog::OnIconPreview() {
    // The flag is flipped, not read from the box, so the two must start out equal; OnInitDialog
    // sets both from the same value.
    iconPreviewOn_ = !iconPreviewOn_;
    if (iconPreviewOn_)
        DrawIconPreview();
    else
        ClearIconPreview();
}

void CCustomOpenDialog::OnInformation() {
    infoPreviewOn_ = !infoPreviewOn_;
    if (infoPreviewOn_)
        ShowInfoPreview();
    else
        ClearInfoPreview();
}

void CCustomOpenDialog::ClearIconPreview() {
    preview_ = imaging::Image();
    if (CWnd* frame = GetDlgItem(filepanels::kIconPreviewFrame)) frame->Invalidate();
}

void CCustomOpenDialog::DrawIconPreview() {
    // Clearing first means that each early return below leaves a white frame and not the picture
    // of the design selected before.
    ClearIconPreview();
    CWnd* frame = GetDlgItem(filepanels::kIconPreviewFrame);
    if (!frame) return;
    std::string folder, path;
    if (!askPath(m_hWnd, CDM_GETFOLDERPATH, folder) || !askPath(m_hWnd, CDM_GETFILEPATH, path)) return;
    // Nothing selected, or several designs: the frame stays white.
    if (path == folder || path.find('"') != std::string::npos) return;
    RECT r{};
    ::GetClientRect(frame->m_hWnd, &r);
    // Inside the frame's two-pixel edge.
    const int width = r.right - r.left - 4, height = r.bottom - r.top - 4;
    const PString design(path);
    const PString extension(extensionOf(path));
    // The program's own designs keep their pictures inside; those readers
    // are not here, so they show none.
    if (extension == ".tvx" || extension == ".vuv" || extension == ".las" || extension == ".tvo" ||
        extension == ".vad" || extension == ".emb")
        return;
    imaging::Image picture;
    // Both functions answer 0 on success. After any other answer preview_ stays empty and the
    // frame white.
    if (extension == ".dxf") {
        // A drawing shows its outlines, not a companion picture.
        if (renderDxfPreview(design, picture, width, height) == 0) preview_ = picture;
    } else if (makeCompanionPicture(design, companionPathFor(design), picture, width, height) == 0) {
        preview_ = picture;
    }
    frame->Invalidate();
}

LRESULT CCustomOpenDialog::OnDrawItem(WPARAM id, LPARAM item) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    if (!di || static_cast<int>(id) != filepanels::kIconPreviewFrame) return FALSE;
    // BF_ADJUST in the DrawEdge call shrinks r to the area inside the edge, so the white fill and
    // the picture leave the edge alone.
    RECT r = di->rcItem;
    ::DrawEdge(di->hDC, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(di->hDC, &r, white);
    ::DeleteObject(white);
    if (preview_.isValid()) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = preview_.width;
        // A negative height says that the rows run from top to bottom; a positive one would turn
        // the picture upside down. At 32 bits a pixel the rows need no padding, so the pixel array
        // is passed as it is.
        bi.bmiHeader.biHeight = -preview_.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        ::StretchDIBits(di->hDC, r.left, r.top, preview_.width, preview_.height, 0, 0, preview_.width, preview_.height,
                        preview_.pixels.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    }
    return TRUE;
}

void CCustomOpenDialog::ShowInfoPreview() {
    std::string path;
    if (!askPath(m_hWnd, CDM_GETFILEPATH, path)) return;
    const std::string extension = extensionOf(path);
    if (extension.empty()) return;
    DesignInfo info;
    // The extension is compared first, so no other kind of file is read for figures. For those the
    // text is made from the path, with null in place of the figures.
    const bool known = PString(extension) == ".dst" && readDstHeaderInfo(PString(path), info);
    ::SetDlgItemText(m_hWnd, filepanels::kInformationText,
                     openDialogInfoText(PString(path), known ? &info : nullptr).c_str());
}

void CCustomOpenDialog::ClearInfoPreview() { ::SetDlgItemText(m_hWnd, filepanels::kInformationText, ""); }

void CCustomOpenDialog::ShowSelectedCount(unsigned count) {
    ::SetDlgItemText(m_hWnd, filepanels::kInformationText, selectedCountText(count).c_str());
}
