/*
 * Lets the application shape how an embedded browser control behaves. The manager makes a site for
 * a control, the site owns a handler, and the browser puts its user interface questions to that
 * handler. The dispatch object given to the manager is passed down as a plain pointer, so it must
 * outlive the sites.
 */
#include "shell/CustomOccManager.h"
#include "shell/ImpIDispatch.h"

namespace {
constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 4;
constexpr DWORD DOCHOSTUIDBLCLK_DEFAULT = 0;
}  // namespace

// The site's answers to the browser. Its counting and interfaces are the
// site's: it lives as long as the site.
class CCustomControlSite::XDocHostUIHandler : public platform::browser::IDocHostUIHandler {
public:
    explicit XDocHostUIHandler(CImpIDispatch* external) : external_(external) {}
    virtual ~XDocHostUIHandler() = default;
    HRESULT QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constant because the site's unique_ptr alone decides when the handler is
    // destroyed; Release never deletes it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // S_OK says that the host has dealt with the menu, so the browser does not show its own.
    HRESULT ShowContextMenu(DWORD, void*, IUnknown*, IDispatch*) override { return S_OK; }
    HRESULT GetHostInfo(DWORD* flags, DWORD* doubleClick) override {
        if (flags) *flags = DOCHOSTUIFLAG_NO3DBORDER;
        if (doubleClick) *doubleClick = DOCHOSTUIDBLCLK_DEFAULT;
        return S_OK;
    }
    HRESULT ShowUI(DWORD, IUnknown*, IUnknown*, void*, void*) override { return S_OK; }
    HRESULT HideUI() override { return S_OK; }
    HRESULT UpdateUI() override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return E_NOTIMPL; }
    HRESULT OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT ResizeBorder(const void*, void*, BOOL) override { return E_NOTIMPL; }
    // S_FALSE says that the key was not handled here, so the browser goes on to process it.
    HRESULT TranslateAccelerator(void*, const GUID*, DWORD) override { return S_FALSE; }
    HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDropTarget(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
    // Supplies the object that page scripts reach as window.external. The caller receives a
    // reference of its own to release; without an object it gets null and still S_OK.
    HRESULT GetExternal(IDispatch** external) override {
        if (!external) return E_POINTER;
        *external = external_;
        if (external_) external_->AddRef();
        return S_OK;
    }
    HRESULT TranslateUrl(DWORD, OLECHAR*, OLECHAR**) override { return E_NOTIMPL; }
    HRESULT FilterDataObject(IUnknown*, IUnknown**) override { return E_NOTIMPL; }

private:
    CImpIDispatch* external_;
};

CCustomControlSite::CCustomControlSite(CImpIDispatch* external)
    : m_xDocHostUIHandler(std::make_unique<XDocHostUIHandler>(external)) {}
CCustomControlSite::~CCustomControlSite() = default;

// The pointer stays owned by the site and is valid only as long as the site is.
platform::browser::IDocHostUIHandler* CCustomControlSite::GetDocHostUIHandler() { return m_xDocHostUIHandler.get(); }

std::unique_ptr<COleControlSite> CCustomOccManager::CreateSite(COleControlContainer* container) {
    (void)container;
    // Each call makes a new site, owned by the caller, and all of them share the one dispatch
    // object.
    return std::make_unique<CCustomControlSite>(m_external);
}
