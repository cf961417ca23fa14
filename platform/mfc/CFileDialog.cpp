#include "mfc/CFileDialog.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr DWORD kFileBuffer = 260;
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : open_(bOpenFileDialog) {
    (void)pParentWnd;
    fileBuffer_.assign(kFileBuffer, '\0');
    if (lpszFileName) {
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
        filter_ += '\0';
        m_ofn.lpstrFilter = filter_.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    BOOL ok = open_ ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    if (ok) return IDOK;
    return CommDlgExtendedError() == 0 ? IDCANCEL : 0;
}

CString CFileDialog::GetPathName() const {
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) return CString();
    return CString(std::string(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile)));
}
