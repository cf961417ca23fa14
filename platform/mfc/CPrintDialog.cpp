/*
 * Runs the system's print dialog and keeps the printer context it returns until a caller takes it.
 */
#include "mfc/CPrintDialog.h"
#include "mfc/CWnd.h"

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) {
    m_pd.Flags = dwFlags | PD_RETURNDC | (bPrintSetupOnly ? static_cast<DWORD>(PD_PRINTSETUP) : 0u);
    m_pd.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

CPrintDialog::~CPrintDialog() {
    if (m_pd.hDC) DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal() {
    // Frees the context of an earlier run, which PrintDlg would overwrite.
    if (m_pd.hDC) DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
    return PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

// Clearing the field passes ownership on; a second call gives null.
HDC CPrintDialog::GetPrinterDC() {
    HDC dc = m_pd.hDC;
    m_pd.hDC = nullptr;
    return dc;
}
