/*
 * Lets the user pick one stored style name, or a reset entry, from a modal list and hands the
 * choice back through a string the caller owns. The constructor registers the dialog template,
 * OnInitDialog fills the list box and the styles list side by side, and OnOK turns the selected
 * text back into a style id. The OK button follows the list selection.
 */
#include "progsettings/ApplyStyleDlg.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "tamsic/PFStyle.h"
#include "win32/dialog.h"

BEGIN_MESSAGE_MAP(ApplyStyleDlg, CDialog)
ON_CONTROL(1, ApplyStyleDlg::IDC_STYLE_LIST, OnSelectionChanged)
END_MESSAGE_MAP()

namespace {
constexpr int kResetEntry = 3667;

const DialogItem kItems[] = {
    {WC_BUTTON, IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 142, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 142, 24, 50, 14},
    {WC_LISTBOX, ApplyStyleDlg::IDC_STYLE_LIST, "",
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 7, 117, 126},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                               "Apply Style",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               199,
                               140,
                               kItems,
                               static_cast<int>(sizeof kItems / sizeof kItems[0])};

// Both the list row and the comparison in OnOK come from here, so the two texts agree, including
// when there is no resource manager and "Reset" is used.
PString resetText() {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(kResetEntry) : PString("Reset");
}
}  // namespace

ApplyStyleDlg::ApplyStyleDlg(PString* resultText) : CDialog(static_cast<UINT>(IDD)), result(resultText) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kTemplate);
    // Emptied at construction, so cancelling leaves an empty result. A null pointer is accepted,
    // and OK then only closes the dialog.
    if (result) *result = PString();
}

ApplyStyleDlg::~ApplyStyleDlg() { styles.clear(); }

void ApplyStyleDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, okButton);
    DDX_Control(dx, IDC_STYLE_LIST, styleList);
}

BOOL ApplyStyleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PFStyle::List list;
    PFStyle::getStyles(list);
    const PList<PString>& ids = list.getIds();
    for (int i = 0; i < ids.length(); ++i) {
        auto* style = new PFStyle;
        PHandle<PFStyle> handle(style);
        // A negative return skips the style before either list grows, so a style that fails to
        // load is never offered.
        if (PFStyle::loadStyle(ids[i], *style) < 0) continue;
        styles.add(handle);
        styleList.AddString(style->getName().c_str());
    }
    styleList.AddString(resetText().c_str());
    styleList.SetCurSel(-1);
    // Selecting a row from code sends no LBN_SELCHANGE, so the button must be disabled here by
    // hand.
    okButton.EnableWindow(FALSE);
    return TRUE;
}

void ApplyStyleDlg::OnSelectionChanged() { okButton.EnableWindow(styleList.GetCurSel() >= 0 ? TRUE : FALSE); }

void ApplyStyleDlg::OnOK() {
    const int at = styleList.GetCurSel();
    if (at < 0) return;
    if (result) {
        *result = PString();
        CString chosen;
        styleList.GetText(at, chosen);
        const PString text(chosen.GetString());
        if (text == resetText()) {
            *result = text;
        } else {
            // Matching goes by name, not by row number, and the first style with that name wins.
            for (int i = 0; i < styles.length(); ++i)
                if (styles[i].get() && styles[i]->getName() == text) {
                    *result = styles[i]->getId();
                    break;
                }
        }
    }
    CDialog::OnOK();
}
