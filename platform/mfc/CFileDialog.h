// The framework's common file dialog: an open or save dialog over
// GetOpenFileName/GetSaveFileName (scripted in tests, see filedialog.h).
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include "win32/filedialog.h"

class CWnd;

class CFileDialog : public CCmdTarget {
public:
    // bOpenFileDialog: TRUE for an open dialog, FALSE for a save dialog.
    // The proposed file name and the filter ("desc|pattern|...|" with '|'
    // separators) are copied.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK (1) when the user confirmed, IDCANCEL (2) when the user cancelled
    // and 0 when the dialog failed.
    virtual INT_PTR DoModal();
    // The chosen path of a single selection.
    CString GetPathName() const;
    BOOL IsOpenDialog() const { return open_; }

    OPENFILENAME m_ofn;

private:
    BOOL open_;
    std::string defExt_;
    std::string filter_;  // with NUL separators
    std::string fileBuffer_;
};
