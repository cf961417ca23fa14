#include "mfc/mfc.h"
#include "core/platform.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The application objects alive, oldest first. Not emptied at a test reset:
// they are static objects of the program and its libraries.
struct Apps {
    std::vector<CWinApp*> alive;
    void resetState() {}
};
}  // namespace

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

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
    platform::processState<Apps>().alive.push_back(this);
}

CWinApp::~CWinApp() {
    auto& a = platform::processState<Apps>().alive;
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
}

CWinApp* AfxGetApp() {
    auto& a = platform::processState<Apps>().alive;
    return a.empty() ? nullptr : a.back();
}

BOOL CWinApp::GetPrinterDeviceDefaults(void*) { return FALSE; }

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(code), id);
    if (!e) return FALSE;
    e->pfn(this, id, 0, 0);
    return TRUE;
}

void AfxThrowUserException() { throw new CUserException; }

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    CWinApp* app = AfxGetApp();
    LPCTSTR caption = app && app->m_pszAppName ? app->m_pszAppName : "Error";
    return MessageBox(nullptr, text, caption, type);
}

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
