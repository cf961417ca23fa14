// Frames and views of the framework: a frame window that makes its view from
// its creation context, views that know their frame, the HTML view hosting
// the web browser control, and the control container's site manager.
#pragma once
#include "browser/WebBrowser.h"
#include "mfc/CWnd.h"
#include <functional>
#include <memory>

class CView;
class CFrameWnd;
class CDocument;
class CDocTemplate;

enum : UINT { AFX_IDW_PANE_FIRST = 0xE900, AFX_IDW_STATUS_BAR = 0xE801 };
enum : UINT { borderGet = 1, borderRequest = 2, borderSet = 3 };

// What a frame makes when it is created: its view.
struct CCreateContext {
    std::function<CView*()> m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;  // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;
    // Creates the frame window (a top-level window owned by the parent),
    // then its view from the context; FALSE when either fails.
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                LPCTSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
    // The frame's part of WM_CREATE: 0 to go on, -1 to fail the creation.
    virtual int OnCreate(CREATESTRUCT* cs);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The active view's document; null when none.
    virtual CDocument* GetActiveDocument();
    // Lays out the frame: the shown view (first pane) fills the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The window's creation parameters may be changed before it is made.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Closing: the documents are closed (the application's main window asks
    // the application to close all first), then the window is destroyed.
    virtual void OnClose();
    virtual void OnSize(UINT type, int cx, int cy);
    // borderGet: the client area left to the view.
    BOOL NegotiateBorderSpace(UINT border, RECT* rect);
    // Shows the frame and tells its view it is ready.
    void InitialUpdateFrame(void* document, BOOL visible);
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    // The frame object is deleted with its window.
    void PostNcDestroy() override;
    static const RECT rectDefault;

protected:
    CView* m_pViewActive = nullptr;
    CCreateContext* m_creating = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    // Leaves its document.
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view is in; null when none.
    CFrameWnd* GetParentFrame() const;
    // Creates the view window in the parent.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    virtual void OnInitialUpdate() {}
    // The view became (or stopped being) the frame's active view.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // The view object is deleted with its window.
    void PostNcDestroy() override;
    CDocument* m_pDocument = nullptr;  // not owned
};

class COleControlSite {
public:
    virtual ~COleControlSite() = default;
    // The UI handler the browser control asks about its host; null: none.
    virtual platform::browser::IDocHostUIHandler* GetDocHostUIHandler() { return nullptr; }
};
class COleControlContainer;
class COccManager {
public:
    virtual ~COccManager() = default;
    // A new site for a control of the container.
    virtual std::unique_ptr<COleControlSite> CreateSite(COleControlContainer* container);
};
// Enables hosting controls, with the manager that makes their sites (not
// owned; it must live as long as controls are made).
void AfxEnableControlContainer(COccManager* manager = nullptr);

class CHtmlView : public CView, public platform::browser::IWebBrowserEvents {
public:
    CHtmlView();
    ~CHtmlView() override;
    // The view window, then the browser control filling it; FALSE when
    // either fails.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void Navigate2(LPCTSTR url, DWORD flags = 0, LPCTSTR target = nullptr, LPCTSTR headers = nullptr,
                   void* postData = nullptr, DWORD postDataLength = 0);
    // The page shown; null without one.
    const platform::browser::HtmlDocument* GetHtmlDocument() const;
    CString GetLocationURL() const;
    platform::browser::WebBrowser* GetBrowser() const { return m_pBrowserApp.get(); }
    // Sizes the browser control.
    void SetBrowserRect(const RECT& r);
    const RECT& BrowserRect() const { return m_browserRect; }

    // The navigation's steps, as the browser tells them.
    void OnBeforeNavigate2(const std::string& url) override;
    void OnDownloadBegin() override;
    void OnProgressChange(long progress, long progressMax) override;
    void OnNavigateComplete2(const std::string& url) override;
    void OnDownloadComplete() override;
    void OnDocumentComplete(const std::string& url) override;

private:
    std::unique_ptr<COleControlSite> m_site;
    std::unique_ptr<platform::browser::WebBrowser> m_pBrowserApp;
    RECT m_browserRect{0, 0, 0, 0};
};
