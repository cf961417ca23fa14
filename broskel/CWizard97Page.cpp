/*
 * Gives wizard pages their header texts and an optional watermark painted behind the controls. An
 * exterior page gets its watermark from the sheet, either when it is added or, if its id is still
 * 0, when its dialog starts. Erasing the background and colouring the labels both test for a
 * loaded image, so they switch to the watermark look together.
 */
#include "broskel/CWizard97Page.h"
#include "broskel/CWizard97Sheet.h"
#include "broskel/Resources.h"

IMPLEMENT_DYNAMIC(CWizard97Page, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizard97Page, CPropertyPage)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorStatic)
END_MESSAGE_MAP()

CWizard97Page::CWizard97Page(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId)
    : CPropertyPage(templateId) {
    if (captionId) m_strCaption = broskelString(static_cast<int>(captionId)).c_str();
    if (headerTitleId) m_strHeaderTitle = broskelString(static_cast<int>(headerTitleId)).c_str();
    if (headerSubTitleId) m_strHeaderSubTitle = broskelString(static_cast<int>(headerSubTitleId)).c_str();
}

bool CWizard97Page::SetWatermark(UINT id) {
    // The id is kept even when loading fails, so OnInitDialog doesn't replace a nonzero id with
    // the sheet's.
    watermarkId = id;
    return watermark.LoadBitmapResource(id);
}

BOOL CWizard97Page::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Catches a page added before the sheet got its watermark id. The sheet can be found only now
    // that the page has a window.
    if (watermarkId == 0 && isExterior())
        if (CWizard97Sheet* sheet = GetWizardSheet()) SetWatermark(sheet->GetWatermarkId());
    return TRUE;
}

BOOL CWizard97Page::OnWizardFinish() {
    // FALSE keeps the wizard open when the data exchange rejects an entry.
    if (!UpdateData(TRUE)) return FALSE;
    return CPropertyPage::OnWizardFinish();
}

CWizard97Sheet* CWizard97Page::GetWizardSheet() const {
    if (!m_hWnd) return nullptr;
    // Finds only a sheet object that is already attached to the window and creates no temporary
    // wrapper, so the type check looks at the real class.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return parent && parent->IsKindOf(RUNTIME_CLASS(CWizard97Sheet)) ? static_cast<CWizard97Sheet*>(parent) : nullptr;
}

BOOL CWizard97Page::OnEraseBkgnd(CDC* dc) {
    if (watermark.IsEmpty() || !watermark.GetBits())
        return static_cast<BOOL>(DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0));
    RECT r;
    GetClientRect(&r);
    watermark.Draw(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    return TRUE;
}

LRESULT CWizard97Page::OnCtlColorStatic(WPARAM, LPARAM) {
    // Other pages' labels keep the face they stand on.
    if (!isExterior() || watermark.IsEmpty() || !watermark.GetBits()) return 0;
    return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
}
