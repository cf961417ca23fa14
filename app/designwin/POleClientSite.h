// The container's side of one embedded object as its server sees it: saving
// into the site's storage, showing the object, and the open state while the
// server's own window shows. It lives as long as its site and counts on it.
#pragma once
#include "ole/ole.h"

class PSite;

class POleClientSite final : public IOleClientSite {
public:
    explicit POleClientSite(PSite* site) : site_(site) {}
    virtual ~POleClientSite() = default;
    // IUnknown gives the client site itself; everything else what the site
    // gives.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // The site saves into its own storage.
    HRESULT SaveObject() override;
    // No moniker: E_NOTIMPL.
    HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** out) override;
    // No container object: E_NOINTERFACE.
    HRESULT GetContainer(IOleContainer** out) override;
    // The canvas brings the object into view.
    HRESULT ShowObject() override;
    // Open (2) while shown, loaded (1) when hidden; the canvas repaints.
    HRESULT OnShowWindow(BOOL shown) override;
    HRESULT RequestNewObjectLayout() override;

private:
    PSite* site_;  // the owner
};
