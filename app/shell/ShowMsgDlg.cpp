/*
 * Shows a notice whose dialog template is built in code instead of a resource script. The
 * constructor registers the template under IDD, so it is there by the time the dialog is created
 * from that id. A click on the check box goes through the message map to OnDontShow, which reads
 * the box through DoDataExchange and stores the choice at once, whichever button closes the dialog
 * later.
 */
#include "shell/ShowMsgDlg.h"
#include "corrith/corrith.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr DialogItem kShowMsgDlgItems[] = {
    {"STATIC", -1, "Click Continue to connect to Tavik.\r\nIf you choose not to continue, click Cancel to return.",
     WS_VISIBLE, 7, 7, 250, 20},
    {"STATIC", -1, "You can reach the Tavik web site with your web browser at any time.", WS_VISIBLE, 7, 30, 250, 10},
    {"STATIC", -1,
     "The online services exchange your order and its files with Tavik over a secured connection; nothing else of "
     "your computer is shared.",
     WS_VISIBLE, 7, 44, 250, 30},
    {"BUTTON", CShowMsgDlg::IDC_DONT_SHOW, "Do not show this notice again.", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     7, 80, 150, 10},
    {"BUTTON", IDOK, "Continue", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 96, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 207, 96, 50, 14},
};
// The size keeps the items' margin of 7 on the far sides too: Cancel ends at 207 + 50 = 257 of 264
// and at 96 + 14 = 110 of 117.
constexpr DialogTemplate kNotice{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 "Notice",
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 264,
                                 117,
                                 kShowMsgDlgItems,
                                 static_cast<int>(sizeof kShowMsgDlgItems / sizeof kShowMsgDlgItems[0])};
}  // namespace

BEGIN_MESSAGE_MAP(CShowMsgDlg, CDialog)
ON_BN_CLICKED(CShowMsgDlg::IDC_DONT_SHOW, OnDontShow)
END_MESSAGE_MAP()

CShowMsgDlg::CShowMsgDlg(PProfileWorkstationContext* context, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), m_context(context) {
    registerTemplate();
}

void CShowMsgDlg::registerTemplate() { platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kNotice); }

void CShowMsgDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DONT_SHOW, m_bDontShow);
}

void CShowMsgDlg::OnDontShow() {
    // TRUE copies from the controls into the members; without it m_bDontShow would keep its
    // initial 0.
    UpdateData(TRUE);
    // The sense is inverted: a checked box stores false, and clearing it again stores true.
    // Without a context the choice is dropped.
    if (m_context) m_context->setShowWebLinkNotice(!m_bDontShow);
}
