/*
 * Asks whether to go on with an action that loses stitch edits, and offers a longer explanation on
 * request. Both dialogs are built from templates kept here and registered by the constructors, so
 * no resource script is needed. The texts are stored on construction and put into the controls by
 * OnInitDialog, once the window exists. A button ends its dialog with its own control number,
 * which becomes the answer of DoModal.
 */
#include "dialogs/StitchLossDlg.h"
#include "kestrow/PStringResManager.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/resource.h"

namespace {
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The message here is only the template's text: OnInitDialog replaces it with the constructor's.
// "Yes" is the default button, so Enter accepts the loss.
constexpr DialogItem kWarningItems[] = {
    {WC_STATIC, StitchLossDlg::kIcon, "", WS_VISIBLE | SS_ICON, 10, 10, 20, 20},
    {WC_STATIC, StitchLossDlg::kMessage,
     "By continuing with this action, stitch changes made to one or more of these segments will be lost. Do you "
     "want to continue?",
     WS_VISIBLE | SS_LEFT, 42, 10, 330, 32},
    {WC_BUTTON, IDYES, "&Yes", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 42, 55, 50, 14},
    {WC_BUTTON, IDNO, "&No", kButton, 98, 55, 50, 14},
    {WC_BUTTON, StitchLossDlg::kYesToAll, "Yes to &All Future Actions", kButton, 154, 55, 110, 14},
    {WC_BUTTON, StitchLossDlg::kTellMeMore, "&Tell Me More", kButton, 300, 55, 72, 14},
};
// No caption of its own: the caller's is set on opening.
constexpr DialogTemplate kWarning{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  "",
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  382,
                                  79,
                                  kWarningItems,
                                  static_cast<int>(sizeof kWarningItems / sizeof kWarningItems[0])};

constexpr DialogItem kMoreInfoItems[] = {
    {WC_STATIC, MoreInfoDlg::kText, "", WS_VISIBLE | SS_LEFT, 10, 10, 322, 262},
    {WC_BUTTON, MoreInfoDlg::kClose, "Close", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 282, 282, 50, 14},
};
constexpr DialogTemplate kMoreInfo{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   "Tell Me More",
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   342,
                                   305,
                                   kMoreInfoItems,
                                   static_cast<int>(sizeof kMoreInfoItems / sizeof kMoreInfoItems[0])};

// The explanation's string resources, in the order they are read.
constexpr int kMoreInfoStringIds[] = {2780, 2781, 2782, 2783, 2784, 2314, 2315, 2316, 2317};
}  // namespace

StitchLossDlg::StitchLossDlg(const PString& caption, const PString& text)
    : CDialog(static_cast<UINT>(IDD), nullptr), caption_(caption), text_(text) {
    // DoModal finds the template by this number, so it has to be registered before the dialog is
    // run.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kWarning);
}

std::vector<PString> StitchLossDlg::moreInfoStrings() {
    std::vector<PString> strings;
    for (int id : kMoreInfoStringIds) strings.push_back(getStringResManager()->get(id));
    return strings;
}

BOOL StitchLossDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetWindowText(m_hWnd, caption_.c_str());
    SetDlgItemText(m_hWnd, kMessage, text_.c_str());
    // An icon loaded with a null instance is a shared system one and must not be destroyed.
    SendDlgItemMessage(m_hWnd, kIcon, STM_SETIMAGE, IMAGE_ICON,
                       reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_QUESTION)));
    return TRUE;
}

BOOL StitchLossDlg::OnCommand(WPARAM wp, LPARAM lp) {
    switch (LOWORD(wp)) {
    case IDYES:
    case IDNO:
    // The control number is the result, so IDYES gives 6, IDNO gives 7 and kYesToAll gives 1001.
    // Renumbering a button changes what callers receive.
    case kYesToAll: EndDialog(LOWORD(wp)); return TRUE;
    case kTellMeMore: {
        // The explanation over the warning, which stays open after it.
        MoreInfoDlg more(moreInfoStrings(), this);
        more.DoModal();
        return TRUE;
    }
    // Escape and the close box arrive as IDCANCEL, which is left to the base class.
    default: return CDialog::OnCommand(wp, lp);
    }
}

MoreInfoDlg::MoreInfoDlg(const std::vector<PString>& strings, CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kMoreInfo);
    // Nothing is put between the strings, so any spacing or line break has to be in the strings
    // themselves.
    for (const PString& s : strings) text_ += s;
}

BOOL MoreInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(m_hWnd, kText, text_.c_str());
    return TRUE;
}

BOOL MoreInfoDlg::OnCommand(WPARAM wp, LPARAM lp) {
    // Only "Close" is handled here; Escape goes to the base class.
    if (LOWORD(wp) == kClose) {
        EndDialog(kClose);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}
