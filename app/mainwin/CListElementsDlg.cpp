/*
 * Lets the user pick one element by name, from the selection when removing and from the design
 * otherwise, and passes the name back through the caller's Element. The mode decides the source
 * list, the caption and whether the New button shows. There are two ways to finish with IDOK: OK
 * with a selected row, or New, where a second dialog gets the same result pointer and its own OK
 * closes this one too.
 */
#include "mainwin/CListElementsDlg.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/CNameElementDlg.h"
#include "mfc/CControls.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/listbox.h"

namespace {
constexpr int kAddCaption = 3728, kRemoveCaption = 3729;
// LBS_SORT orders the rows by name, so a row number says nothing about the element's place in its
// source list. LBS_NOTIFY is what makes the box report selection changes.
constexpr DialogItem kListElementsDlgItems[] = {
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 113, 100, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 171, 100, 50, 14},
    {WC_BUTTON, -1, "Available Elements", WS_VISIBLE | BS_GROUPBOX, 7, 7, 214, 84},
    {WC_LISTBOX, CListElementsDlg::kElementList, "",
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 13, 17, 198, 67},
    {WC_BUTTON, CListElementsDlg::kNewButton, "New...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 100, 50, 14},
};
constexpr DialogTemplate kListElementsDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "",
    "MS Sans Serif",
    8,
    0,
    0,
    228,
    121,
    kListElementsDlgItems,
    static_cast<int>(sizeof kListElementsDlgItems / sizeof kListElementsDlgItems[0])};

// The dialog's list box for the length of a scope: the dialog item is a
// plain window, never a CListBox object to cast to.
struct ElementList {
    CListBox box;
    explicit ElementList(HWND dialog) { box.Attach(::GetDlgItem(dialog, CListElementsDlg::kElementList)); }
    // Without the detach, the CListBox destructor would destroy the dialog's own list window at
    // the end of each scope.
    ~ElementList() { box.Detach(); }
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;
    bool ok() const { return box.m_hWnd != nullptr; }
};
}  // namespace

CListElementsDlg::CListElementsDlg(CWnd* parent, PSelection* selection, UnifiedDesign* design, int mode,
                                   Element* result)
    : CDialog(static_cast<UINT>(IDD), parent), selection_(selection), design_(design), result_(result), mode_(mode) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kListElementsDlgTemplate);
}

BOOL CListElementsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::list<Element> elements;
    if (mode_ == kRemoving) {
        if (selection_) elements = selection_->getElements();
        SetWindowText(getStringResManager()->get(kRemoveCaption).c_str());
        // A new name makes no sense when removing, so the button is hidden in that mode.
        if (CWnd* button = GetDlgItem(kNewButton)) button->ShowWindow(SW_HIDE);
    } else {
        if (design_) elements = design_->getElements();
        SetWindowText(getStringResManager()->get(kAddCaption).c_str());
    }
    if (ElementList list(m_hWnd); list.ok())
        for (const Element& e : elements) list.box.AddString(e.getName().c_str());
    // Nothing is selected at first; OnCommand enables OK once a row is.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    return TRUE;
}

BOOL CListElementsDlg::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == kElementList && HIWORD(wp) == LBN_SELCHANGE) {
        ElementList list(m_hWnd);
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(list.ok() && list.box.GetCurSel() >= 0);
        return TRUE;
    }
    if (LOWORD(wp) == kNewButton && HIWORD(wp) == BN_CLICKED) {
        CNameElementDlg name(this, design_, "", result_);
        // Cancel in the name dialog leaves this one open. EndDialog is called directly because
        // OnOK would return early when no row is selected.
        if (name.DoModal() == IDOK) EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void CListElementsDlg::OnOK() {
    ElementList list(m_hWnd);
    const int at = list.ok() ? list.box.GetCurSel() : -1;
    // Without a selection the dialog stays open and the result is untouched.
    if (at < 0) return;
    CString text;
    list.box.GetText(at, text);
    // Only the name is set on the caller's element; nothing else of the listed element is carried
    // over.
    if (result_) result_->setName(PString(text.GetString()));
    EndDialog(IDOK);
}
