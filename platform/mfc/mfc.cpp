#include "mfc/mfc.h"
#include <cstdio>

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* m = GetMessageMap(); m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e && e->nMessage != 0; ++e)
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    }
    return nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {}

CWinApp::~CWinApp() = default;

int CException::ReportError(UINT type, UINT messageId) {
    (void)messageId;
    char text[512] = {};
    GetErrorMessage(text, sizeof text);
    return MessageBox(nullptr, text, "", type);
}

BOOL CException::GetErrorMessage(char* buffer, UINT size) const {
    if (!buffer || !size) return FALSE;
    std::snprintf(buffer, size, "%s", "An unknown error occurred.");
    return TRUE;
}
