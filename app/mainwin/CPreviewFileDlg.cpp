/*
 * Extends the system's file dialog with a panel holding a preview and two check boxes. The
 * constructor names the panel's template in m_ofn and the setters point m_ofn at strings this
 * object owns, so they take effect only if called before the dialog runs. While it is open,
 * selecting a file loads its preview and changing folder clears it. The check boxes flip flags
 * that outlive the dialog's window.
 */
#include "mainwin/CPreviewFileDlg.h"
#include "win32/dialog.h"
#include <string>

namespace {
// A button whose text may take several lines.
constexpr DWORD kMultilineStyle = 0x2000;
// The hidden static kStandardPlace has the id Windows knows as stc32: the system arranges its own
// file controls around it.
const DialogItem kPreviewPanelItems[] = {
    {WC_BUTTON, CPreviewFileDlg::kPreviewBox, "&Preview", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 9, 110, 67, 10},
    {WC_STATIC, CPreviewFileDlg::kPicture, "", WS_VISIBLE | SS_LEFT, 9, 20, 85, 85},
    {WC_STATIC, CPreviewFileDlg::kStandardPlace, "", SS_LEFT, 0, 0, 8, 133},
    {WC_BUTTON, CPreviewFileDlg::kClipArtBox, "&Clip Art", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | kMultilineStyle,
     9, 122, 82, 19},
};
const DialogTemplate kPreviewPanelTemplate{WS_CHILD | WS_VISIBLE | DS_CONTROL,
                                           "",
                                           "MS Sans Serif",
                                           8,
                                           0,
                                           0,
                                           104,
                                           146,
                                           kPreviewPanelItems,
                                           static_cast<int>(sizeof kPreviewPanelItems / sizeof kPreviewPanelItems[0])};
}  // namespace

BEGIN_MESSAGE_MAP(CPreviewFileDlg, CFileDialog)
ON_BN_CLICKED(CPreviewFileDlg::kPreviewBox, OnPreviewClicked)
ON_BN_CLICKED(CPreviewFileDlg::kClipArtBox, OnClipArtClicked)
END_MESSAGE_MAP()

CPreviewFileDlg::CPreviewFileDlg(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                                 LPCTSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExtension, fileName, flags, filter, parent) {
    // With the Explorer style the panel is a child of the real dialog, which is why selectedPath
    // sends its question to the parent.
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kPreviewPanelTemplate);
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
}

CPreviewFileDlg::~CPreviewFileDlg() = default;

void CPreviewFileDlg::setInitialDir(LPCTSTR folder) {
    initialDir_ = folder ? folder : "";
    // m_ofn holds only a pointer, so the text has to live in a member.
    m_ofn.lpstrInitialDir = initialDir_.GetString();
}

void CPreviewFileDlg::setTitle(LPCTSTR title) {
    title_ = title ? title : "";
    m_ofn.lpstrTitle = title_.GetString();
}

void CPreviewFileDlg::setFilter(LPCTSTR filter) {
    if (!filter) return;
    std::string kept = filter;
    for (char& c : kept)
        if (c == '|') c = '\0';
    // Built from the whole std::string, as a plain C string would end at the first NUL.
    // "Pictures|*.png||" ends in two NULs, which close the list for Windows.
    filter_ = CString(kept);
    m_ofn.lpstrFilter = filter_.GetString();
}

BOOL CPreviewFileDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    // Until this point picture_ has no window, which the file and folder handlers test for.
    picture_.SubclassDlgItem(kPicture, this);
    CheckDlgButton(m_hWnd, kPreviewBox, preview_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, kClipArtBox, clipArt_ ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* box = GetDlgItem(kClipArtBox)) box->ShowWindow(clipArtVisible_ ? SW_SHOW : SW_HIDE);
    return TRUE;
}

PString CPreviewFileDlg::selectedPath() const {
    char buffer[MAX_PATH] = {};
    const LRESULT n =
        ::SendMessage(::GetParent(m_hWnd), CDM_GETFILEPATH, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    // The answer is the length needed, or negative on failure. A path too long for the buffer
    // counts as no selection, and loadPreview then keeps the present preview.
    if (n <= 0 || n > static_cast<LRESULT>(sizeof buffer)) return PString();
    return PString(buffer);
}

void CPreviewFileDlg::OnFileNameChange() {
    CFileDialog::OnFileNameChange();
    if (preview_ && picture_.m_hWnd) picture_.loadPreview(selectedPath());
}

void CPreviewFileDlg::OnFolderChange() {
    CFileDialog::OnFolderChange();
    if (picture_.m_hWnd) picture_.clearPreview();
}

void CPreviewFileDlg::OnPreviewClicked() {
    // The box toggles itself; the flag follows it, as OnInitDialog started both alike.
    preview_ = !preview_;
    if (preview_)
        picture_.loadPreview(selectedPath());
    else
        picture_.clearPreview();
}

void CPreviewFileDlg::OnClipArtClicked() { clipArt_ = !clipArt_; }
