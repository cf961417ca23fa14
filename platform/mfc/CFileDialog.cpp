/*
 * Runs the system's open or save dialog from an OPENFILENAME whose strings live in this object.
 * DoModal notes the object as the one running on the thread; when a child template is used,
 * hookProc picks it up at WM_INITDIALOG and attaches it to the panel. From then on the dialog's
 * CDN_ notifications arrive in OnWndMsg, which turns them into virtual calls.
 */
#include "mfc/CFileDialog.h"
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
constexpr DWORD kFileBuffer = 260;
// The dialog whose run is under way on this thread: its panel's set-up
// finds it here.
thread_local CFileDialog* tlsRunning = nullptr;
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : open_(bOpenFileDialog) {
    // The owner stays the caller's to set (m_ofn.hwndOwner).
    m_pParentWnd = pParentWnd;
    fileBuffer_.assign(kFileBuffer, '\0');
    if (lpszFileName) {
        // At most 259 characters are copied, so the last byte stays NUL. Replacing n characters
        // with n keeps the string 260 long, as nMaxFile promises.
        size_t n = std::min<size_t>(std::strlen(lpszFileName), kFileBuffer - 1);
        fileBuffer_.replace(0, n, lpszFileName, n);
    }
    m_ofn.lpstrFile = fileBuffer_.data();
    m_ofn.nMaxFile = kFileBuffer;
    m_ofn.Flags = dwFlags;
    if (lpszDefExt) {
        defExt_ = lpszDefExt;
        m_ofn.lpstrDefExt = defExt_.c_str();
    }
    if (lpszFilter) {
        filter_ = lpszFilter;
        for (char& c : filter_)
            if (c == '|') c = '\0';
        // The list must end in two NULs. "Text|*.txt" becomes Text, NUL, *.txt, then this NUL and
        // the one c_str() supplies.
        filter_ += '\0';
        m_ofn.lpstrFilter = filter_.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

UINT_PTR CFileDialog::hookProc(HWND panel, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_INITDIALOG) return FALSE;
    CFileDialog* d = tlsRunning;
    // At WM_INITDIALOG lp carries the OPENFILENAME; a panel that belongs to another structure is
    // left alone.
    if (!d || reinterpret_cast<OPENFILENAME*>(lp) != &d->m_ofn) return FALSE;
    d->SubclassWindow(panel);
    return static_cast<UINT_PTR>(d->OnInitDialog());
}

BOOL CFileDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_NOTIFY && lp) {
        LRESULT r = 0;
        bool step = true;
        switch (reinterpret_cast<const NMHDR*>(lp)->code) {
        case CDN_INITDONE: OnInitDone(); break;
        case CDN_SELCHANGE: OnFileNameChange(); break;
        case CDN_FOLDERCHANGE: OnFolderChange(); break;
        case CDN_TYPECHANGE: OnTypeChange(); break;
        // A nonzero result makes the dialog refuse the choice and stay open.
        case CDN_FILEOK: r = OnFileNameOK() ? 1 : 0; break;
        default: step = false;
        }
        if (step) {
            if (result) *result = r;
            return TRUE;
        }
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}

INT_PTR CFileDialog::DoModal() {
    // A panel of the subclass's template: the object serves it.
    if (m_ofn.Flags & OFN_ENABLETEMPLATE) {
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = &CFileDialog::hookProc;
    }
    // Restores the previous object on every way out, so a dialog opened from within another's run
    // hands the thread back to it.
    struct Running {
        CFileDialog* outer;
        explicit Running(CFileDialog* d) : outer(tlsRunning) { tlsRunning = d; }
        ~Running() { tlsRunning = outer; }
    } running(this);
    BOOL ok = open_ ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    if (ok) return IDOK;
    // Cancelling also returns FALSE; only an extended error of zero tells it from a failure.
    return CommDlgExtendedError() == 0 ? IDCANCEL : 0;
}

CString CFileDialog::GetPathName() const {
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) return CString();
    return CString(std::string(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile)));
}
