// The framework's common file dialog: an open or save dialog over
// GetOpenFileName/GetSaveFileName (scripted in tests, see filedialog.h).
// With a child template (m_ofn.lpTemplateName and OFN_ENABLETEMPLATE) the
// object is the panel under the file list while the dialog runs: its
// message map serves the panel's controls, OnInitDialog sets the panel up
// (DoDataExchange binds its controls), and the virtuals below hear the
// dialog's steps.
#pragma once
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "mfc/mfc.h"
#include "win32/filedialog.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // bOpenFileDialog: TRUE for an open dialog, FALSE for a save dialog.
    // The proposed file name and the filter ("desc|pattern|...|" with '|'
    // separators) are copied.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // IDOK (1) when the user confirmed, IDCANCEL (2) when the user cancelled
    // and 0 when the dialog failed.
    INT_PTR DoModal() override;
    // The chosen path of a single selection.
    CString GetPathName() const;
    BOOL IsOpenDialog() const { return open_; }

    OPENFILENAME m_ofn;

protected:
    // ---- the dialog's steps, heard by a dialog with a panel ----
    // The dialog is set up, the panel with it.
    virtual void OnInitDone() {}
    // The selection or the typed name changed.
    virtual void OnFileNameChange() {}
    // The dialog shows another folder.
    virtual void OnFolderChange() {}
    // The user chose another file type (m_ofn.nFilterIndex is the new one).
    virtual void OnTypeChange() {}
    // The user confirmed a choice (m_ofn holds it): TRUE refuses it and
    // keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }

    // The steps come to the panel as WM_NOTIFY.
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    static UINT_PTR hookProc(HWND panel, UINT msg, WPARAM wp, LPARAM lp);
    BOOL open_;
    std::string defExt_;
    std::string filter_;  // with NUL separators
    std::string fileBuffer_;
};
