// The web browser control: it shows pages the tests (or the program) feed it
// as HTML text by address, records every navigation, and tells its host of
// each step of a navigation. It asks its host's UI handler for the page's
// window.external object.
#pragma once
#include "browser/HtmlDocument.h"
#include "ole/ole.h"
#include <string>
#include <vector>

namespace platform::browser {

// What the control asks of its host (the document-host UI handler).
class IDocHostUIHandler : public IUnknown {
public:
    // S_OK: no context menu of the browser's own.
    virtual HRESULT ShowContextMenu(DWORD id, void* point, IUnknown* target, IDispatch* reserved) = 0;
    // The host's flags for the page (3-D border ...).
    virtual HRESULT GetHostInfo(DWORD* flags, DWORD* doubleClick) = 0;
    // S_OK: the browser shows no menus or tool bars of its own.
    virtual HRESULT ShowUI(DWORD id, IUnknown* active, IUnknown* target, void* frame, void* document) = 0;
    virtual HRESULT HideUI() = 0;
    virtual HRESULT UpdateUI() = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;
    virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
    virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
    virtual HRESULT ResizeBorder(const void* border, void* frame, BOOL frameWindow) = 0;
    // S_FALSE: the browser handles its own keys.
    virtual HRESULT TranslateAccelerator(void* msg, const GUID* group, DWORD id) = 0;
    virtual HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) = 0;
    virtual HRESULT GetDropTarget(IUnknown* target, IUnknown** replacement) = 0;
    // The page's window.external (counted).
    virtual HRESULT GetExternal(IDispatch** external) = 0;
    virtual HRESULT TranslateUrl(DWORD reserved, OLECHAR* in, OLECHAR** out) = 0;
    virtual HRESULT FilterDataObject(IUnknown* in, IUnknown** out) = 0;

protected:
    ~IDocHostUIHandler() = default;
};

// The events a navigation sends to the control's host, in this order:
// before, download begin, progress, navigate complete, download complete,
// document complete.
class IWebBrowserEvents {
public:
    virtual ~IWebBrowserEvents() = default;
    virtual void OnBeforeNavigate2(const std::string& url) = 0;
    virtual void OnDownloadBegin() = 0;
    virtual void OnProgressChange(long progress, long progressMax) = 0;
    virtual void OnNavigateComplete2(const std::string& url) = 0;
    virtual void OnDownloadComplete() = 0;
    virtual void OnDocumentComplete(const std::string& url) = 0;
};

class WebBrowser {
public:
    WebBrowser(IWebBrowserEvents* events, IDocHostUIHandler* handler) : events_(events), handler_(handler) {}
    // Navigates: the page fed for the address (an empty one when none).
    void Navigate2(const std::string& url);
    const std::string& LocationURL() const { return url_; }
    // The shown page; null before the first navigation.
    const HtmlDocument* Document() const { return navigated_ ? &document_ : nullptr; }
    // What a script of the page gets as window.external (counted; null when
    // the host gives none).
    IDispatch* External();

private:
    IWebBrowserEvents* events_;
    IDocHostUIHandler* handler_;
    std::string url_;
    HtmlDocument document_;
    bool navigated_ = false;
};

// The page shown for an address from now on (until the test reset).
void servePage(const std::string& url, const std::string& html);
// Every address navigated to, in order.
const std::vector<std::string>& navigations();

}  // namespace platform::browser
