/*
 * Implements frame windows, the views inside them and a view that hosts the browser control.
 * CFrameWnd::Create parks the creation context in m_creating, and WM_CREATE, arriving through
 * OnWndMsg, makes the view, adds it to the document and marks it active. Later size changes go
 * through RecalcLayout, which finds the status bar and the view by their child ids. Frames and
 * views delete themselves in PostNcDestroy, so code that destroys a window must not use its object
 * afterwards.
 */
#include "mfc/CFrameWnd.h"
#include "core/platform.h"
#include "mfc/CDocument.h"
#include <algorithm>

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

// The manager is looked up when a CHtmlView creates its window, so this must be called before then
// to have any effect on that view.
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
    CREATESTRUCT cs{};
    cs.x = rect.left;
    cs.y = rect.top;
    // With rectDefault, right - left would be 0 - (-2147483648), which does not fit in a LONG, so
    // the marker is passed on in place of a difference. It becomes 800 by 600 below.
    cs.cx = rect.left == kUseDefault ? kUseDefault : rect.right - rect.left;
    cs.cy = rect.left == kUseDefault ? kUseDefault : rect.bottom - rect.top;
    // A frame is a top-level window, so WS_CHILD is dropped and the parent serves as its owner.
    cs.style = static_cast<LONG>(style & ~static_cast<DWORD>(WS_CHILD));
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    // An override may change cs or return FALSE to stop the creation, so everything below reads cs
    // and not the arguments.
    if (!PreCreateWindow(cs)) return FALSE;
    // The default position and size: the frame takes a place of its own.
    int x = cs.x == kUseDefault ? 0 : cs.x, y = cs.y == kUseDefault ? 0 : cs.y;
    int cx = cs.cx == kUseDefault ? 800 : cs.cx, cy = cs.cy == kUseDefault ? 600 : cs.cy;
    // WM_CREATE is handled inside CreateEx, and OnCreate can reach the context only through this
    // member.
    m_creating = context;
    const char* cls = cs.lpszClass ? cs.lpszClass : AfxRegisterWndClass(0);
    BOOL ok = CreateEx(cs.dwExStyle, cls, cs.lpszName, static_cast<DWORD>(cs.style), x, y, cx, cy, cs.hwndParent,
                       nullptr, nullptr);
    m_creating = nullptr;
    return ok;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    (void)cs;
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    if (view == old) return;
    // Set before the calls below, so a handler that asks for the active view already gets the new
    // one. The old view is told first.
    m_pViewActive = view;
    if (!notify) return;
    if (old) old->OnActivateView(FALSE, view, old);
    if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::RecalcLayout(BOOL notify) {
    (void)notify;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // A status bar keeps its height along the bottom; the view has the rest.
    HWND status = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR));
    // Tests the bar's own style bit; IsWindowVisible would also say no while the frame itself is
    // still hidden.
    if (status && (::GetWindowLong(status, GWL_STYLE) & WS_VISIBLE)) {
        RECT bar;
        ::GetWindowRect(status, &bar);
        // In an 800x600 client area a bar 20 high moves to y = 580 and the view gets 800x580. If
        // the client area is only 10 high, the bar is cut to 10 and the view's height is 0, not
        // negative.
        const LONG height = std::min<LONG>(bar.bottom - bar.top, client.bottom - client.top);
        client.bottom -= height;
        ::MoveWindow(status, 0, client.bottom, client.right - client.left, height, TRUE);
    }
    HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
    if (!pane) return;
    ::MoveWindow(pane, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    (void)type;
    (void)cx;
    (void)cy;
    RecalcLayout();
}

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // A library's frame never ends the program's message loop. Closing
        // the documents may destroy this frame (and free it): only its
        // handle, taken before, is looked at afterwards.
        HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        if (!::IsWindow(self)) return;
    }
    // A document without auto-delete is not closed with its frame; only the window goes.
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        for (CView* v : doc->GetViews())
            if (v->GetParentFrame() != this) otherFrame = true;
        // The last frame showing the document closes it, which destroys this frame too, hence the
        // return with no further use of members. If another frame still shows it, the document
        // stays open and is only told that this frame is closing.
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    (void)cs;
    // A frame created without a context simply has no view.
    if (!m_creating || !m_creating->m_pNewViewClass) return 0;
    CView* view = m_creating->m_pNewViewClass();
    if (!view) return -1;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The pane id is what RecalcLayout later searches for to size the view.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST, m_creating)) {
        delete view;
        return -1;
    }
    // Done only once the window exists, so a view that could not be created never enters the
    // document's list.
    if (m_creating->m_pCurrentDoc) m_creating->m_pCurrentDoc->AddView(view);
    // Assigned directly, so no OnActivateView is sent yet; InitialUpdateFrame sends it after
    // OnInitialUpdate.
    m_pViewActive = view;
    return 0;
}

BOOL CFrameWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_CREATE) {
        int r = OnCreate(reinterpret_cast<CREATESTRUCT*>(lp));
        if (result) *result = r;
        return TRUE;
    }
    // The base class goes first, so a message it handles, WM_CLOSE and WM_SIZE included, does not
    // reach the defaults below.
    if (CWnd::OnWndMsg(msg, wp, lp, result)) return TRUE;
    if (msg == WM_CLOSE) {
        OnClose();
        // The frame may already be deleted here; only the caller's result is written.
        if (result) *result = 0;
        return TRUE;
    }
    if (msg == WM_SIZE) {
        OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        if (result) *result = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT border, RECT* rect) {
    if (border != borderGet || !rect) return FALSE;
    ::GetClientRect(m_hWnd, rect);
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(void* document, BOOL visible) {
    (void)document;
    // The view is filled, then activated, and only then is the frame shown, so it does not appear
    // before its view has its data.
    if (m_pViewActive) {
        m_pViewActive->OnInitialUpdate();
        m_pViewActive->OnActivateView(TRUE, m_pViewActive, nullptr);
    }
    if (visible) ShowWindow(SW_SHOW);
}

// Requires a frame made with new; nothing may touch the object after this call.
void CFrameWnd::PostNcDestroy() { delete this; }

CFrameWnd* CView::GetParentFrame() const {
    // Climbs from the view's parent and returns the nearest frame, passing over windows in between
    // that are not frames.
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

CView::~CView() {
    // A document destroyed earlier has already set this pointer to null, so the call is made only
    // on a live one.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    (void)activate;
    (void)activated;
    (void)deactivated;
}

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CHtmlView::CHtmlView() = default;
CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context) {
    if (!CView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    // The control's site comes from the program's manager when it has one.
    if (container().manager) m_site = container().manager->CreateSite(nullptr);
    // The browser gets this view as its event receiver and a handler that comes from the site.
    // m_site is declared before m_pBrowserApp, so the browser is destroyed first and the site
    // outlives it.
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
    // Does nothing before Create has made the browser or when url is null.
    if (m_pBrowserApp && url) m_pBrowserApp->Navigate2(url);
}

const platform::browser::HtmlDocument* CHtmlView::GetHtmlDocument() const {
    return m_pBrowserApp ? m_pBrowserApp->Document() : nullptr;
}

CString CHtmlView::GetLocationURL() const { return CString(m_pBrowserApp ? m_pBrowserApp->LocationURL() : ""); }

void CHtmlView::SetBrowserRect(const RECT& r) {
    m_browserRect = r;
    // Recorded as left, top, width, height: the rectangle {10, 20, 110, 70} gives "10,20,100,50".
    platform::record("browser", "SetBrowserRect", [&] {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
               std::to_string(r.bottom - r.top);
    });
}

// The browser's events do nothing by default; a derived view overrides the steps it needs.
void CHtmlView::OnBeforeNavigate2(const std::string& url) { (void)url; }
void CHtmlView::OnDownloadBegin() {}
void CHtmlView::OnProgressChange(long progress, long progressMax) {
    (void)progress;
    (void)progressMax;
}
void CHtmlView::OnNavigateComplete2(const std::string& url) { (void)url; }
void CHtmlView::OnDownloadComplete() {}
void CHtmlView::OnDocumentComplete(const std::string& url) { (void)url; }
