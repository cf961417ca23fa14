/*
 * Offers two ways of resetting and one check box, and moves them to and from restoreChoice and
 * preserveUserFolders. The constructor supplies the template before the dialog can be created from
 * it, and DoDataExchange works in both directions.
 */
#include "mainwin/CResetOutbarDlg.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
// WS_GROUP on the first radio button opens the group and on the check box closes it, so the arrow
// keys stay between the two radio buttons.
constexpr DialogItem kResetOutbarDlgItems[] = {
    {WC_BUTTON, -1, "&Restore", WS_VISIBLE | BS_GROUPBOX, 7, 7, 200, 50},
    {WC_BUTTON, CResetOutbarDlg::kSystemDefault, "&System default configuration",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 20, 180, 10},
    {WC_BUTTON, CResetOutbarDlg::kNamesOnly, "&Folder and command names only", WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 36,
     180, 10},
    {WC_BUTTON, CResetOutbarDlg::kPreserve, "&Preserve configuration of new folders",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 7, 64, 200, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 220, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 220, 24, 50, 14},
};
constexpr DialogTemplate kResetOutbarDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Tool Cabinet",
    "MS Sans Serif",
    8,
    0,
    0,
    277,
    82,
    kResetOutbarDlgItems,
    static_cast<int>(sizeof kResetOutbarDlgItems / sizeof kResetOutbarDlgItems[0])};
}  // namespace

CResetOutbarDlg::CResetOutbarDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kResetOutbarDlgTemplate);
}

void CResetOutbarDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The radio group: its first button stands for 0.
    if (dx->m_bSaveAndValidate) {
        restoreChoice = IsDlgButtonChecked(m_hWnd, kNamesOnly) == BST_CHECKED ? kChoiceNamesOnly : kChoiceSystemDefault;
    } else {
        // Clears every button from the first id to the last before checking one, so the two ids
        // must stay consecutive. A restoreChoice other than kChoiceNamesOnly shows as the system
        // default.
        CheckRadioButton(m_hWnd, kSystemDefault, kNamesOnly,
                         restoreChoice == kChoiceNamesOnly ? kNamesOnly : kSystemDefault);
    }
    DDX_Check(dx, kPreserve, preserveUserFolders);
}
