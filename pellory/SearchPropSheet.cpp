#include "pellory/SearchPropSheet.h"

CSearchPropSheet::CSearchPropSheet() = default;

CSearchPropSheet::~CSearchPropSheet() {
    // The pages' windows go with the sheet's, before the page objects.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CSearchPropSheet::CreateInView(CWnd* view) {
    m_pCategoriesPage = std::make_unique<CCategoriesPropPage>();
    m_pCriteriaPage = std::make_unique<CCriteriaPropPage>();
    AddPage(m_pCategoriesPage.get());
    AddPage(m_pCriteriaPage.get());
    return Create(view, WS_CHILD | WS_VISIBLE, 0);
}

void CSearchPropSheet::OnViewActivated() {
    if (m_hWnd && GetActivePage() == m_pCriteriaPage.get()) m_pCriteriaPage->OnViewActivated();
}

void CSearchPropSheet::OnUnitsChanged() {
    if (m_pCriteriaPage) m_pCriteriaPage->SyncUnits();
}

void CSearchPropSheet::ResizeTo(SIZE size) {
    if (!m_hWnd) return;
    RECT sheet;
    GetWindowRect(&sheet);
    const int dx = (sheet.right - sheet.left) - size.cx, dy = (sheet.bottom - sheet.top) - size.cy;
    auto shrink = [&](HWND w) {
        if (!w) return;
        RECT r;
        ::GetWindowRect(w, &r);
        ::SetWindowPos(w, nullptr, 0, 0, (r.right - r.left) - dx, (r.bottom - r.top) - dy, SWP_NOMOVE | SWP_NOZORDER);
    };
    shrink(m_hWnd);
    // The page titles are drawn by the sheet itself: no tab control to size.
    if (CPropertyPage* page = GetActivePage()) shrink(page->m_hWnd);
}
