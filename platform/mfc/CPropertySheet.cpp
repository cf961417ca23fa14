/*
 * Runs property sheets and wizards over the system's PropertySheet call. DoModal and Create both
 * go through make, which turns the pages into system handles and opens a modeless sheet; DoModal
 * then adds a modal loop. While the window is being made, sheetCallback ties it to the sheet
 * object, and pageProc ties each page's window to its page object. After that the sheet's
 * notifications reach OnWndMsg, which turns them into the page's virtual calls. The sheet holds
 * plain pointers to its pages and does not delete them.
 */
#include "mfc/CPropertySheet.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---- pages ----
CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) { m_psp.pszTemplate = m_lpszTemplateName; }
CPropertyPage::CPropertyPage(LPCTSTR templateName) : CDialog(templateName) { m_psp.pszTemplate = m_lpszTemplateName; }

// At WM_INITDIALOG lp points to the page's PROPSHEETPAGE, whose lParam handleFor set to the page
// object. Subclassing comes before OnInitDialog because that call needs the window attached.
INT_PTR CPropertyPage::pageProc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_INITDIALOG) return FALSE;
    auto* psp = reinterpret_cast<PROPSHEETPAGE*>(lp);
    auto* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
    if (!page) return TRUE;
    page->SubclassWindow(hwnd);
    page->firstSetActive_ = TRUE;
    return page->OnInitDialog();
}

// Skips the transfer to the controls on the first activation after the page is made; each later
// one writes the members to the controls again.
BOOL CPropertyPage::OnSetActive() {
    if (firstSetActive_)
        firstSetActive_ = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// Reads the controls into the members; when that fails, the FALSE becomes a 1 in OnWndMsg and the
// page stays active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// For Back and Next, 0 lets the wizard move on and -1 holds it on this page.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// Tells the sheet whether this page has unsaved changes, which governs its Apply button. Does
// nothing before the page has a window.
void CPropertyPage::SetModified(BOOL changed) {
    if (HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
        ::SendMessage(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_NOTIFY && lp) {
        LRESULT r = 0;
        switch (static_cast<int>(reinterpret_cast<const NMHDR*>(lp)->code)) {
        // Each notification has its own value for a refusal: -1 here, 1 for leaving, cancelling
        // and finishing, and PSNRET_INVALID_NOCHANGEPAGE for applying. Overrides answer TRUE or
        // FALSE and need not know them.
        case PSN_SETACTIVE: r = OnSetActive() ? 0 : -1; break;
        case PSN_KILLACTIVE: r = OnKillActive() ? 0 : 1; break;
        case PSN_APPLY: r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
        case PSN_RESET: OnReset(); break;
        case PSN_QUERYCANCEL: r = OnQueryCancel() ? 0 : 1; break;
        case PSN_WIZBACK: r = OnWizardBack(); break;
        case PSN_WIZNEXT: r = OnWizardNext(); break;
        case PSN_WIZFINISH: r = OnWizardFinish() ? 0 : 1; break;
        // Other notifications, such as those of the page's own controls, take the normal dialog
        // route.
        default: return CDialog::OnWndMsg(msg, wp, lp, result);
        }
        if (result) *result = r;
        return TRUE;
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}

// ---- sheets ----
namespace {
// The sheet whose window is being made on this thread: the window system's
// initialisation callback attaches it.
thread_local CPropertySheet* tlsMaking = nullptr;

// Works on a copy, so the page's own m_psp stays unchanged and can serve for another sheet window.
// A title flag is set only for a text that is not empty; without PSP_USETITLE the system takes the
// caption from the page's template.
HPROPSHEETPAGE handleFor(CPropertyPage* page, INT_PTR (*proc)(HWND, UINT, WPARAM, LPARAM)) {
    PROPSHEETPAGE psp = page->m_psp;
    psp.pfnDlgProc = proc;
    psp.lParam = reinterpret_cast<LPARAM>(page);
    if (!page->m_strCaption.IsEmpty()) {
        psp.dwFlags |= PSP_USETITLE;
        psp.pszTitle = page->m_strCaption;
    }
    if (!page->m_strHeaderTitle.IsEmpty()) {
        psp.dwFlags |= PSP_USEHEADERTITLE;
        psp.pszHeaderTitle = page->m_strHeaderTitle;
    }
    if (!page->m_strHeaderSubTitle.IsEmpty()) {
        psp.dwFlags |= PSP_USEHEADERSUBTITLE;
        psp.pszHeaderSubTitle = page->m_strHeaderSubTitle;
    }
    return CreatePropertySheetPage(&psp);
}
}  // namespace

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption), m_pParentWnd(parent) {
    m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage, HBITMAP watermark, HPALETTE palette,
                               HBITMAP header)
    : CPropertySheet(caption, parent, selectPage) {
    m_psh.dwFlags |= PSH_WIZARD97;
    // The flag is what makes the system use the bitmap field, so it is set only when a bitmap is
    // given.
    if (watermark) m_psh.dwFlags |= PSH_WATERMARK;
    if (header) m_psh.dwFlags |= PSH_HEADER;
    m_psh.hbmWatermark = watermark;
    m_psh.hplWatermark = palette;
    m_psh.hbmHeader = header;
}

CPropertySheet::~CPropertySheet() {
    // The pages (members of a derived class) are gone already; the window
    // goes with its children.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

// The callback receives no pointer to the sheet object, so it finds it through tlsMaking.
// PSCB_PRECREATE comes before the window exists and lets the style be changed in the template
// itself; PSCB_INITIALIZED comes once there is a window to subclass. A createStyle_ of -1 leaves
// the template's style alone.
int CPropertySheet::sheetCallback(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == PSCB_PRECREATE && tlsMaking && lp && tlsMaking->createStyle_ != static_cast<DWORD>(-1)) {
        auto* t = reinterpret_cast<DialogTemplate*>(lp);
        // DS_SETFONT says that the template carries font data, so it must stay set whatever style
        // the caller gave.
        t->style = tlsMaking->createStyle_ | DS_SETFONT;
        return 0;
    }
    if (msg != PSCB_INITIALIZED || !tlsMaking) return 0;
    CPropertySheet* sheet = tlsMaking;
    // Cleared before OnInitDialog, so that a sheet made from inside that call is not mistaken for
    // this one.
    tlsMaking = nullptr;
    sheet->SubclassWindow(hwnd);
    sheet->inInit_ = true;
    sheet->OnInitDialog();
    sheet->inInit_ = false;
    return 0;
}

// An override must call this version, or the start page is not made; controls of that page can be
// reached only after it returns.
BOOL CPropertySheet::OnInitDialog() {
    // The window system's own initialisation makes the start page.
    DefWindowProc(WM_INITDIALOG, 0, 0);
    return TRUE;
}

// Answers null when the sheet already has a window or the system cannot make one. It fills in a
// copy of m_psh, so the stored settings serve again for a later window.
HWND CPropertySheet::make() {
    if (m_hWnd) return nullptr;
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* p : pages_) handles.push_back(handleFor(p, &CPropertyPage::pageProc));
    PROPSHEETHEADER h = m_psh;
    // PSH_MODELESS makes PropertySheet return the window's handle at once instead of running its
    // own loop, which is why the result is cast below.
    h.dwFlags |= PSH_USECALLBACK | PSH_MODELESS;
    h.hwndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    h.pszCaption = m_strCaption;
    h.nPages = static_cast<UINT>(handles.size());
    // Points into the local vector, which must not change or go away before PropertySheet returns.
    h.phpage = handles.data();
    h.pfnCallback = &CPropertySheet::sheetCallback;
    tlsMaking = this;
    auto hwnd = reinterpret_cast<HWND>(PropertySheet(&h));
    // Needed when creation fails before PSCB_INITIALIZED; otherwise the next sheet's callback
    // could find this one.
    tlsMaking = nullptr;
    return hwnd;
}

// Answers -1 when no window could be made. Any result of the loop other than IDOK or ID_WIZFINISH
// becomes IDCANCEL, so callers need not know other codes.
INT_PTR CPropertySheet::DoModal() {
    HWND h = make();
    if (!h) return -1;
    ::ShowWindow(h, SW_SHOW);
    std::vector<std::string> names{GetRuntimeClass()->m_lpszClassName, "PropertySheet"};
    if (!m_strCaption.IsEmpty()) names.push_back(m_strCaption.GetString());
    INT_PTR r = platform::dialogs::runModal(h, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, names);
    if (r == IDOK || r == ID_WIZFINISH) return r;
    return IDCANCEL;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD) {
    if (parent) m_pParentWnd = parent;
    // Must be set before make, as the callback reads it while the window is being created.
    createStyle_ = style;
    HWND h = make();
    if (h) ::ShowWindow(h, SW_SHOW);
    return h ? TRUE : FALSE;
}

void CPropertySheet::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

// Before the window exists the page is only listed, and make creates its handle later. With a
// window the handle is made here, and it must be destroyed when the sheet refuses it, since only
// an accepted handle passes to the sheet.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page) return;
    pages_.push_back(page);
    if (!m_hWnd) return;
    HPROPSHEETPAGE h = handleFor(page, &CPropertyPage::pageProc);
    if (!SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(h))) DestroyPropertySheetPage(h);
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // The window is told while the index still means the same page in both lists.
    if (m_hWnd) SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index), 0);
    pages_.erase(pages_.begin() + index);
}

// A page not in the list gives -1, which the range test turns into no action.
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

int CPropertySheet::GetPageCount() const { return static_cast<int>(pages_.size()); }

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// Before the window exists this is the start page, which need not be in the list; GetActivePage
// then gives null. With a window, the current page's handle is turned into an index, or -1 when
// there is none.
int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
    auto page = static_cast<WPARAM>(SendMessage(PSM_GETCURRENTPAGEHWND));
    return page ? static_cast<int>(SendMessage(PSM_HWNDTOINDEX, page)) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
    if (!m_hWnd) {
        // Only a negative index is corrected; the upper end is not checked, since pages may still
        // be added.
        m_psh.nStartPage = static_cast<UINT>(std::max(0, index));
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    int i = GetPageIndex(page);
    return i >= 0 ? SetActivePage(i) : FALSE;
}

void CPropertySheet::SetTitle(LPCTSTR text, UINT style) {
    // Kept as well as sent, so a sheet without a window opens with this caption.
    m_strCaption = text;
    if (m_hWnd) SendMessage(PSM_SETTITLE, style, reinterpret_cast<LPARAM>(text));
}

// Takes effect for a window made afterwards, because make copies the flags.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
// Needs the window: a call before it exists is dropped, not remembered, and the same holds for
// SetFinishText.
void CPropertySheet::SetWizardButtons(DWORD flags) {
    if (m_hWnd) SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}
void CPropertySheet::SetFinishText(LPCTSTR text) {
    if (m_hWnd) SendMessage(PSM_SETFINISHTEXT, 0, reinterpret_cast<LPARAM>(text));
}
// TRUE means the press was sent, not that the sheet accepted it; a page may still refuse through
// its notification.
BOOL CPropertySheet::PressButton(int button) {
    if (!m_hWnd) return FALSE;
    SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    return TRUE;
}
