/*
 * Sets up a wizard sheet with a watermark for exterior pages and a header image for interior ones.
 * For the watermark it keeps just an id, which the pages load and paint themselves, while the
 * header image is loaded and drawn here. Both bitmap handles given to the property sheet stay
 * null.
 */
#include "broskel/CWizard97Sheet.h"
#include "broskel/CWizard97Page.h"
#include "broskel/Resources.h"

IMPLEMENT_DYNAMIC(CWizard97Sheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizard97Sheet, CPropertySheet)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// The low-colour id is used only on a display below 8 bits, and only if there is one: a low id of
// 0 gives the high id everywhere.
UINT chooseId(UINT high, UINT low) { return isHighColorDisplay() || low == 0 ? high : low; }
}  // namespace

CWizard97Sheet::CWizard97Sheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CWizard97Sheet(broskelString(static_cast<int>(captionId)).c_str(), parent, selectPage) {}

CWizard97Sheet::CWizard97Sheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {
    m_psh.dwFlags |= PSH_WIZARD;
}

void CWizard97Sheet::AddWizardPage(CWizard97Page* page) {
    if (!page) return;
    if (page->isExterior()) page->SetWatermark(watermarkId);
    // The sheet keeps the pointer and makes no copy, so the page must live as long as the sheet
    // uses it.
    AddPage(page);
}

int CWizard97Sheet::SetWatermark(UINT highColorId, UINT lowColorId) {
    watermarkId = chooseId(highColorId, lowColorId);
    m_psh.hbmWatermark = nullptr;
    m_psh.dwFlags |= PSH_WIZARD97 | PSH_WATERMARK;
    return 1;
}

int CWizard97Sheet::SetHeader(UINT highColorId, UINT lowColorId) {
    headerId = chooseId(highColorId, lowColorId);
    // The header flags are set only once the image is loaded, yet the result is 1 either way.
    if (header.LoadBitmapResource(headerId)) {
        m_psh.hbmHeader = nullptr;
        m_psh.dwFlags |= PSH_WIZARD97 | PSH_HEADER;
    }
    return 1;
}

BOOL CWizard97Sheet::OnEraseBkgnd(CDC* dc) {
    // The default erase comes first because the header is painted over it.
    BOOL r = static_cast<BOOL>(DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0));
    auto* page = dynamic_cast<CWizard97Page*>(GetActivePage());
    if (header.IsEmpty() || !header.GetBits() || !page || page->isExterior()) return r;
    RECT band;
    if (!::SendMessage(m_hWnd, PSM_GETHEADERRECT, 0, reinterpret_cast<LPARAM>(&band))) return r;
    header.Draw(dc, band.left, band.top, band.right - band.left, band.bottom - band.top);
    return TRUE;
}
