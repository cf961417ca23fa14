/*
 * Finds the handlers of commands and messages in the message maps, and keeps track of the current
 * module and application. FindMessageEntry walks from a class's own map to those of its bases, and
 * OnCmdMsg runs the command entry it finds. Each thread has its own current module state, which
 * AFX_MAINTAIN_STATE2 switches for a scope. AfxGetApp asks that state for its application first
 * and falls back on the list that the CWinApp constructors fill.
 */
#include "mfc/mfc.h"
#include "core/platform.h"
#include "mfc/CDocument.h"
#include "win32/libresource.h"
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
    // An entry with message 0 ends a map, and the null base below ends the chain of maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* m = GetMessageMap(); m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
        // The ids of an entry run from nID to nLastID inclusive: with 100 and 110, id 105 matches
        // and 111 does not. The first match wins, so a derived class's entry hides its base's.
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e && e->nMessage != 0; ++e)
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    }
    return nullptr;
}

namespace {
// The module state switched to on this thread; null: the program's. Each
// thread switches for itself, as a window's messages run on its own thread.
struct CurrentModule {
    AFX_MODULE_STATE* state = nullptr;
};
CurrentModule& currentModule() {
    thread_local CurrentModule current;
    return current;
}
}  // namespace

AFX_MODULE_STATE* AfxGetAppModuleState() {
    static AFX_MODULE_STATE* state = new AFX_MODULE_STATE("");  // never destroyed: used while statics go
    return state;
}

AFX_MODULE_STATE* AfxGetModuleState() {
    AFX_MODULE_STATE* s = currentModule().state;
    return s ? s : AfxGetAppModuleState();
}

// The previous state is saved before it is overwritten, and the destructor puts back exactly that,
// so switches on a thread must end in reverse order. The resource module is switched along with
// it.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(currentModule().state) {
    currentModule().state = state;
    previousResources_ = platform::resources::setCurrentResourceModule(state ? state->m_resourceModule : std::string());
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    currentModule().state = previous_;
    platform::resources::setCurrentResourceModule(previousResources_);
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
    platform::processState<Apps>().alive.push_back(this);
}

CWinApp::CWinApp(LPCTSTR lpszAppName, AFX_MODULE_STATE* moduleState)
    : m_pszAppName(lpszAppName), moduleState_(moduleState) {
    // A library's application object is its module's, never the program's.
    if (moduleState)
        moduleState->m_pCurrentWinApp = this;
    else
        platform::processState<Apps>().alive.push_back(this);
}

CWinApp::~CWinApp() {
    // The templates go while this object is still registered, so AfxGetApp can still find it
    // during their clean-up.
    templates_.clear();
    if (moduleState_) {
        // Cleared only if it still points here; an application that has since taken the module's
        // place stays.
        if (moduleState_->m_pCurrentWinApp == this) moduleState_->m_pCurrentWinApp = nullptr;
        return;
    }
    auto& a = platform::processState<Apps>().alive;
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
}

CWinApp* AfxGetApp() {
    // A module state without an application falls through to the program's list.
    if (AFX_MODULE_STATE* s = currentModule().state; s && s->m_pCurrentWinApp) return s->m_pCurrentWinApp;
    auto& a = platform::processState<Apps>().alive;
    // The newest application is the answer: with A made before B it is B, and A again once B is
    // destroyed.
    return a.empty() ? nullptr : a.back();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    if (docTemplate) templates_.emplace_back(docTemplate);
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    (void)endSession;
    for (auto& t : templates_) t->CloseAllDocuments();
}

BOOL CWinApp::OnCmdMsg(UINT id, int code) { return CCmdTarget::OnCmdMsg(id, code); }

BOOL CWinApp::GetPrinterDeviceDefaults(void*) { return FALSE; }

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(code), id);
    if (!e) return FALSE;
    // The handler's result is ignored: finding an entry is enough for the command to count as
    // handled.
    e->pfn(this, id, 0, 0);
    return TRUE;
}

// Thrown by pointer, so whoever catches it must call Delete, as CWnd::UpdateData does.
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
    // The text is cut to fit and still ends in a null: a size of 5 gives "An u".
    std::snprintf(buffer, size, "%s", "An unknown error occurred.");
    return TRUE;
}
