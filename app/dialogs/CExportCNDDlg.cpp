#include "dialogs/CExportCNDDlg.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "win32/dialog.h"

namespace {
constexpr DialogItem kExportCNDDlgItems[] = {
    {WC_BUTTON, CExportCNDDlg::kNewFormat, "New Format (with Complex Fill)",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 14, 160, 10},
    {WC_BUTTON, CExportCNDDlg::kCompatible, "Compatible - VodurOzaz", WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 30, 160, 10},
    {WC_BUTTON, IDOK, "Save", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 40, 52, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, 100, 52, 50, 14},
};
constexpr DialogTemplate kExportCNDDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Export Melco Condensed (CND)",
    "MS Sans Serif",
    8,
    0,
    0,
    190,
    74,
    kExportCNDDlgItems,
    static_cast<int>(sizeof kExportCNDDlgItems / sizeof kExportCNDDlgItems[0])};

PMelcoCondensedSettings* condensedSettings() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    return user ? user->getMelcoCondensedSettings() : nullptr;
}
}  // namespace

int getSaveComplexFill() {
    PMelcoCondensedSettings* settings = condensedSettings();
    return settings ? settings->getSaveComplexFill() : 1;
}

void setSaveComplexFill(int on) {
    if (PMelcoCondensedSettings* settings = condensedSettings()) settings->setSaveComplexFill(on);
}

CExportCNDDlg::CExportCNDDlg(CWnd* parent) : CDialog(kTemplateName, parent) {
    platform::resources::ensureDialogTemplate(kTemplateName, kExportCNDDlgTemplate);
}

BOOL CExportCNDDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool complex = getSaveComplexFill() == 1;
    ::CheckDlgButton(m_hWnd, kNewFormat, complex ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kCompatible, complex ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CExportCNDDlg::OnOK() {
    const int chosen = ::IsDlgButtonChecked(m_hWnd, kNewFormat) == BST_CHECKED ? 1 : 0;
    if (chosen != (getSaveComplexFill() == 1 ? 1 : 0)) setSaveComplexFill(chosen);
    CDialog::OnOK();
}
