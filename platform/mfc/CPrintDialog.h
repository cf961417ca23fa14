// The framework's print dialog over PrintDlg (scripted in tests, see
// printdialog.h).
#pragma once
#include "mfc/mfc.h"
#include "win32/printdialog.h"

class CWnd;

class CPrintDialog : public CCmdTarget {
public:
    // bPrintSetupOnly: the set-up variant; flags are PRINTDLG's.
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;
    // Deletes a printer context nobody took (GetPrinterDC hands it over).
    ~CPrintDialog() override;

    // IDOK when the user chose a printer, IDCANCEL when cancelled.
    virtual INT_PTR DoModal();
    // The chosen printer's context; the caller deletes it (DeleteDC).
    HDC GetPrinterDC();

    PRINTDLG m_pd;
};
