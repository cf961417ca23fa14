/*
 * Shows a dialog with one edit box and moves its text to and from newName. The constructor
 * supplies the template under IDD before the dialog can be created from it. DoDataExchange then
 * serves both directions, filling the box on opening and reading it back on OK.
 */
#include "mainwin/CRenameDlg.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
constexpr DialogItem kRenameDlgItems[] = {
    {WC_STATIC, -1, "&Name:", WS_VISIBLE, 7, 9, 24, 8},
    {WC_EDIT, CRenameDlg::kNameEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 34, 7, 100, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 139, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 139, 24, 50, 14},
};
constexpr DialogTemplate kRenameDlgTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            "Enter a name",
                                            "MS Sans Serif",
                                            8,
                                            0,
                                            0,
                                            196,
                                            46,
                                            kRenameDlgItems,
                                            static_cast<int>(sizeof kRenameDlgItems / sizeof kRenameDlgItems[0])};
}  // namespace

CRenameDlg::CRenameDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kRenameDlgTemplate);
}

void CRenameDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameEdit, newName);
    // Must directly follow the DDX_Text of the same field: it checks the value just moved, and on
    // failure the focus returns to the control last exchanged.
    DDV_MaxChars(dx, newName, kMaxName);
}
