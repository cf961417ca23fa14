/*
 * Puts tabbed property sheets inside a view as child windows, in two kinds that each own a
 * thumbnails page and a list page. Build makes the pages, creates the sheet window and has
 * MakeChildSheet turn it into a plain child; FitToSize later resizes it through FitSheetToSize.
 * The remaining calls are passed on to the pages, so Build has to come first.
 */
#include "pellory/DispViewPropSheet.h"
#include "pellory/DispDBPropPage.h"
#include "pellory/DispDBSBPropPage.h"
#include "pellory/DispThumbsPropPage.h"
#include "win32/controlstyles.h"
#include "win32/propsheet.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CDispViewPropSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CDispViewSBPropSheet, CPropertySheet)

namespace {
// The page area of a sheet: where its pages sit, in its client coordinates.
RECT pageRect(HWND sheet, HWND page) {
    RECT r{0, 0, 0, 0};
    ::GetWindowRect(page, &r);
    // ScreenToClient takes one point, so both corners are converted: with the client origin at
    // screen (100, 50), a page corner at (104, 74) becomes (4, 24).
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ::ScreenToClient(sheet, &a);
    ::ScreenToClient(sheet, &b);
    return RECT{a.x, a.y, b.x, b.y};
}
}  // namespace

BOOL MakeChildSheet(CPropertySheet& sheet, CWnd* view, DWORD exStyle) {
    HWND h = sheet.GetSafeHwnd();
    if (!h || !view) return FALSE;
    // A sheet inside a view has none of a dialog's own buttons.
    for (int id : {int{IDOK}, int{IDCANCEL}, int{ID_APPLY_NOW}, int{IDHELP}})
        if (HWND button = ::GetDlgItem(h, id)) ::ShowWindow(button, SW_HIDE);
    // The styles change before SetParent, because Windows expects WS_POPUP cleared and WS_CHILD
    // set by the time a window gets a parent.
    const DWORD style = static_cast<DWORD>(::GetWindowLong(h, GWL_STYLE));
    ::SetWindowLong(h, GWL_STYLE,
                    static_cast<LONG>((style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD |
                                      WS_VISIBLE | DS_CONTROL));
    if (exStyle) ::SetWindowLong(h, GWL_EXSTYLE, static_cast<LONG>(::GetWindowLong(h, GWL_EXSTYLE) | exStyle));
    ::SetParent(h, view->GetSafeHwnd());
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::ShowWindow(h, SW_SHOW);
    return TRUE;
}

void FitSheetToSize(CPropertySheet& sheet, SIZE size) {
    HWND h = sheet.GetSafeHwnd();
    if (!h) return;
    RECT r;
    ::GetWindowRect(h, &r);
    // dx and dy are how much the sheet shrinks, and the active page loses the same, which keeps
    // its margins. Going from 500 to 420 wide gives dx = 80, so a 480 wide page becomes 400; a
    // negative value makes both grow.
    const int dx = (r.right - r.left) - size.cx, dy = (r.bottom - r.top) - size.cy;
    if (dx == 0 && dy == 0) return;
    // GetWindowRect answers in screen coordinates but MoveWindow wants the parent's for a child,
    // so without this the sheet would jump when resized.
    POINT at{r.left, r.top};
    if (HWND parent = ::GetParent(h)) ::ScreenToClient(parent, &at);
    ::MoveWindow(h, at.x, at.y, std::max(0, size.cx), std::max(0, size.cy), TRUE);
    if (CPropertyPage* page = sheet.GetActivePage(); page && page->GetSafeHwnd()) {
        const RECT p = pageRect(h, page->GetSafeHwnd());
        ::MoveWindow(page->GetSafeHwnd(), p.left, p.top, std::max<int>(0, p.right - p.left - dx),
                     std::max<int>(0, p.bottom - p.top - dy), TRUE);
    }
}

CDispViewPropSheet::CDispViewPropSheet() = default;

// The window goes while the page members still exist; they are destroyed after this body.
CDispViewPropSheet::~CDispViewPropSheet() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDispViewPropSheet::Build(CWnd* view, CPelloryDoc* doc) {
    m_pListPage = std::make_unique<CDispDBPropPage>();
    m_pListPage->SetDocument(doc);
    m_pThumbsPage = std::make_unique<CDispThumbsPropPage>();
    m_pThumbsPage->SetDocument(doc);
    // The pictures first, the list second.
    AddPage(m_pThumbsPage.get());
    AddPage(m_pListPage.get());
    if (!Create(view, WS_CHILD | WS_VISIBLE)) return FALSE;
    return MakeChildSheet(*this, view, 0);
}

void CDispViewPropSheet::FitToSize(SIZE size) { FitSheetToSize(*this, size); }

// Just the page in front is refreshed, and only once it has a window.
void CDispViewPropSheet::Refresh() {
    if (GetActivePage() == m_pThumbsPage.get() && m_pThumbsPage->GetSafeHwnd()) m_pThumbsPage->RefreshThumbnails(0);
    if (GetActivePage() == m_pListPage.get() && m_pListPage->GetSafeHwnd()) m_pListPage->RefreshResults();
}

CDispViewSBPropSheet::CDispViewSBPropSheet() = default;

CDispViewSBPropSheet::~CDispViewSBPropSheet() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDispViewSBPropSheet::Build(CWnd* view) {
    m_pListPage = std::make_unique<CDispDBSBPropPage>();
    m_pThumbsPage = std::make_unique<CDispThumbsSBPropPage>();
    AddPage(m_pThumbsPage.get());
    AddPage(m_pListPage.get());
    if (!Create(view, WS_CHILD | WS_VISIBLE)) return FALSE;
    return MakeChildSheet(*this, view, 0);
}

void CDispViewSBPropSheet::FitToSize(SIZE size) { FitSheetToSize(*this, size); }

// Unlike the two calls below, this one reaches both pages: the one in front is passed true and the
// other false.
void CDispViewSBPropSheet::Activate() {
    if (m_pThumbsPage && m_pThumbsPage->GetSafeHwnd()) m_pThumbsPage->Activate(GetActivePage() == m_pThumbsPage.get());
    if (m_pListPage && m_pListPage->GetSafeHwnd()) m_pListPage->Activate(GetActivePage() == m_pListPage.get());
}

void CDispViewSBPropSheet::PrintSelected() {
    if (GetActivePage() == m_pThumbsPage.get() && m_pThumbsPage->GetSafeHwnd()) m_pThumbsPage->PrintSelected();
    if (GetActivePage() == m_pListPage.get() && m_pListPage->GetSafeHwnd()) m_pListPage->PrintSelected();
}

// A selection left on the hidden page is not deleted.
void CDispViewSBPropSheet::DeleteSelected() {
    if (GetActivePage() == m_pThumbsPage.get() && m_pThumbsPage->GetSafeHwnd()) m_pThumbsPage->DeleteSelected();
    if (GetActivePage() == m_pListPage.get() && m_pListPage->GetSafeHwnd()) m_pListPage->DeleteSelected();
}
