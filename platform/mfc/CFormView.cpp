/*
 * Stores scroll sizes and builds form views from dialog templates. Create passes the view to
 * formProc, which attaches it to the dialog window while that window is still being created;
 * OnInitialUpdate later fills the controls.
 */
#include "mfc/CFormView.h"
#include "win32/dialog.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
    m_nMapMode = mapMode;
    m_totalLog = total;
    m_pageLog = page;
    m_lineLog = line;
}

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCE(static_cast<int>(templateId))) {}
// Only the pointer is kept, so the name must stay valid until Create has run.
CFormView::CFormView(LPCTSTR templateName) : m_lpszTemplateName(templateName) {}

INT_PTR CFormView::formProc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_INITDIALOG) return FALSE;
    if (auto* v = reinterpret_cast<CFormView*>(lp)) v->SubclassWindow(hwnd);
    return FALSE;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*) {
    HWND h = ::CreateDialogParam(nullptr, m_lpszTemplateName, parent ? parent->GetSafeHwnd() : nullptr,
                                 &CFormView::formProc, reinterpret_cast<LPARAM>(this));
    if (!h) return FALSE;
    // formProc should have attached the view by now; if it did not, the dialog has no object and
    // is destroyed.
    if (m_hWnd != h) {
        ::DestroyWindow(h);
        return FALSE;
    }
    ::SetWindowLong(h, GWL_ID, static_cast<LONG>(id));
    RECT client;
    ::GetClientRect(h, &client);
    // Measured before the window is moved to rect, so the total stays the template's own size: a
    // 300x200 form put into an 800x600 pane still reports 300x200.
    SetScrollSizes(MM_TEXT, SIZE{client.right - client.left, client.bottom - client.top});
    ::MoveWindow(h, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    if (style & WS_VISIBLE) ::ShowWindow(h, SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate() { UpdateData(FALSE); }

BOOL CFormView::OnCommand(WPARAM wp, LPARAM lp) { return CView::OnCommand(wp, lp); }
