/*
 * Runs a small modal form around one edit box: the initial name goes in fully selected, each
 * change of the text switches OK on or off, and OK writes the text into the caller's element and
 * compares that element with those of the design. A match shows an error box and leaves the dialog
 * open; otherwise it ends with IDOK. The element and the design are reached through the caller's
 * pointers, so both must outlive the modal run.
 */
#include "mainwin/CNameElementDlg.h"
#include "corrith/corrith.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
constexpr int kAlreadyUsed = 3727;
constexpr DialogItem kNameElementDlgItems[] = {
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 98, 57, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 155, 57, 50, 14},
    {WC_STATIC, -1, "Please specify the name of this element:", WS_VISIBLE, 7, 7, 198, 20},
    {WC_EDIT, CNameElementDlg::kNameEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 28, 33, 177, 14},
};
constexpr DialogTemplate kNameElementDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Set Element Name",
    "MS Sans Serif",
    8,
    0,
    0,
    212,
    78,
    kNameElementDlgItems,
    static_cast<int>(sizeof kNameElementDlgItems / sizeof kNameElementDlgItems[0])};
}  // namespace

CNameElementDlg::CNameElementDlg(CWnd* parent, UnifiedDesign* design, const CString& initialName, Element* result)
    : CDialog(static_cast<UINT>(IDD), parent), result_(result), design_(design), initialName_(initialName) {
    // The template is built in code, so it is registered under IDD here, ahead of the modal run
    // that looks it up.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kNameElementDlgTemplate);
}

BOOL CNameElementDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(kNameEdit)) {
        edit->SetWindowText(initialName_);
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
    }
    enableOk();
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CNameElementDlg::enableOk() {
    CWnd* edit = GetDlgItem(kNameEdit);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(edit && edit->GetWindowTextLength() > 0);
}

BOOL CNameElementDlg::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == kNameEdit && HIWORD(wp) == EN_CHANGE) {
        enableOk();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void CNameElementDlg::OnOK() {
    CString name;
    if (CWnd* edit = GetDlgItem(kNameEdit)) edit->GetWindowText(name);
    if (name.IsEmpty()) return;
    // The comparison below takes whole elements, so the name has to be in the result before the
    // loop runs.
    if (result_) result_->setName(PString(name.GetString()));
    if (design_ && result_)
        for (const Element& e : design_->getElements())
            if (e == *result_) {
                IConsoleApp* console = getConsoleApp();
                const PString caption = console ? console->getApplicationName() : PString("Error");
                ::MessageBox(GetSafeHwnd(), getStringResManager()->get(kAlreadyUsed).c_str(), caption.c_str(),
                             MB_OK | MB_ICONERROR);
                return;
            }
    EndDialog(IDOK);
}
