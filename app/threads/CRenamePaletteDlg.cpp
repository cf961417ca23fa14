/*
 * Runs a small dialog from a template held in code, carrying the name between m_name and the edit
 * box and enabling OK only while the box holds something besides spaces and tabs. The constructor
 * registers the template before the dialog can run. Data exchange binds the edit control and then
 * transfers its text, and the init handler applies the same check as typing does, so the button
 * starts in the right state.
 */
#include "threads/CRenamePaletteDlg.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"
#include <string>

namespace {
const DialogItem kRenamePaletteItems[] = {
    {WC_STATIC, -1, "Please specify the name of this palette:", WS_VISIBLE | SS_LEFT, 7, 7, 198, 10},
    {WC_EDIT, CRenamePaletteDlg::kNameEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 22, 198, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 98, 44, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 155, 44, 50, 14},
};
const DialogTemplate kRenamePaletteTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Set Palette Name",
    "MS Sans Serif",
    8,
    0,
    0,
    212,
    65,
    kRenamePaletteItems,
    static_cast<int>(sizeof kRenamePaletteItems / sizeof kRenamePaletteItems[0])};

// Whether a name holds anything but blanks.
bool hasNameText(const CString& text) {
    const std::string s = text.GetString();
    return s.find_first_not_of(" \t") != std::string::npos;
}
}  // namespace

BEGIN_MESSAGE_MAP(CRenamePaletteDlg, CDialog)
ON_EN_CHANGE(CRenamePaletteDlg::kNameEdit, OnNameChange)
END_MESSAGE_MAP()

CRenamePaletteDlg::CRenamePaletteDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kRenamePaletteTemplate);
}

CRenamePaletteDlg::~CRenamePaletteDlg() = default;

void CRenamePaletteDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kNameEdit, nameEdit_);
    DDX_Text(dx, kNameEdit, m_name);
}

BOOL CRenamePaletteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    OnNameChange();
    return TRUE;
}

void CRenamePaletteDlg::OnNameChange() {
    CString text;
    // Until the data exchange has bound the edit there is no window to read, so the text stays
    // empty and OK is disabled.
    if (nameEdit_.m_hWnd) nameEdit_.GetWindowText(text);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(hasNameText(text) ? TRUE : FALSE);
}
