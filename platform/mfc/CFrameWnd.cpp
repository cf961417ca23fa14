#include "mfc/CFrameWnd.h"
#include "core/platform.h"

namespace {
struct ControlContainer {
    COccManager* manager = nullptr;
    bool enabled = false;
};
ControlContainer& container() { return platform::processState<ControlContainer>(); }
}  // namespace

// The default position: the frame takes a size of its own.
constexpr LONG kUseDefault = static_cast<LONG>(0x80000000u);
const RECT CFrameWnd::rectDefault = {kUseDefault, kUseDefault, 0, 0};

void AfxEnableControlContainer(COccManager* manager) {
    container().enabled = true;
    container().manager = manager;
    platform::record("mfc", "AfxEnableControlContainer");
}

std::unique_ptr<COleControlSite> COccManager::CreateSite(COleControlContainer* c) {
    (void)c;
    return std::make_unique<COleControlSite>();
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR menuName,
                       DWORD exStyle, CCreateContext* context) {
    (void)menuName;
    RECT r = rect;
    if (r.left == kUseDefault) r = RECT{0, 0, 800, 600};
    m_creating = context;
    const char* cls = className ? className : AfxRegisterWndClass(0);
    BOOL ok = CreateEx(exStyle, cls, title, style & ~static_cast<DWORD>(WS_CHILD), r.left, r.top, r.right - r.left,
                       r.bottom - r.top, parent ? parent->GetSafeHwnd() : nullptr, nullptr, nullptr);
    m_creating = nullptr;
    return ok;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    (void)cs;
    if (!m_creating || !m_creating->m_pNewViewClass) return 0;
    CView* view = m_creating->m_pNewViewClass();
    if (!view) return -1;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST, m_creating)) {
        delete view;
        return -1;
    }
    m_pViewActive = view;
    return 0;
}

BOOL CFrameWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_CREATE) {
        int r = OnCreate(reinterpret_cast<CREATESTRUCT*>(lp));
        if (result) *result = r;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wp, lp, result);
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT border, RECT* rect) {
    if (border != borderGet || !rect) return FALSE;
    ::GetClientRect(m_hWnd, rect);
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(void* document, BOOL visible) {
    (void)document;
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    if (visible) ShowWindow(SW_SHOW);
}

void CFrameWnd::PostNcDestroy() { delete this; }

CFrameWnd* CView::GetParentFrame() const {
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(h))) return f;
    return nullptr;
}

BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context) {
    (void)context;
    return CWnd::Create(className ? className : AfxRegisterWndClass(0), windowName, style, rect, parent, id);
}

void CView::PostNcDestroy() { delete this; }

CHtmlView::CHtmlView() = default;
CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context) {
    if (!CView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    // The control's site comes from the program's manager when it has one.
    if (container().manager) m_site = container().manager->CreateSite(nullptr);
    m_pBrowserApp =
        std::make_unique<platform::browser::WebBrowser>(this, m_site ? m_site->GetDocHostUIHandler() : nullptr);
    ::GetClientRect(m_hWnd, &m_browserRect);
    return TRUE;
}

void CHtmlView::Navigate2(LPCTSTR url, DWORD flags, LPCTSTR target, LPCTSTR headers, void* postData,
                          DWORD postDataLength) {
    (void)flags;
    (void)target;
    (void)headers;
    (void)postData;
    (void)postDataLength;
    if (m_pBrowserApp && url) m_pBrowserApp->Navigate2(url);
}

const platform::browser::HtmlDocument* CHtmlView::GetHtmlDocument() const {
    return m_pBrowserApp ? m_pBrowserApp->Document() : nullptr;
}

CString CHtmlView::GetLocationURL() const { return CString(m_pBrowserApp ? m_pBrowserApp->LocationURL() : ""); }

void CHtmlView::SetBrowserRect(const RECT& r) {
    m_browserRect = r;
    platform::record("browser", "SetBrowserRect", [&] {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
               std::to_string(r.bottom - r.top);
    });
}

void CHtmlView::OnBeforeNavigate2(const std::string& url) { (void)url; }
void CHtmlView::OnDownloadBegin() {}
void CHtmlView::OnProgressChange(long progress, long progressMax) {
    (void)progress;
    (void)progressMax;
}
void CHtmlView::OnNavigateComplete2(const std::string& url) { (void)url; }
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnDocumentComplete(const std::string& url) { (void)url; }
