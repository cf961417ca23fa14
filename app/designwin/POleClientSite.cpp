/*
 * Passes the calls an object's server makes on its container to the PSite and, through it, to the
 * canvas. It keeps no count or state of its own.
 */
#include "designwin/POleClientSite.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"

HRESULT POleClientSite::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    return site_->QueryInterface(iid, out);
}

ULONG POleClientSite::AddRef() { return site_->AddRef(); }

// The last release deletes the site, and this client site with it.
ULONG POleClientSite::Release() { return site_->Release(); }

HRESULT POleClientSite::SaveObject() { return site_->saveTo(nullptr); }

HRESULT POleClientSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT POleClientSite::GetContainer(IOleContainer** out) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT POleClientSite::ShowObject() {
    if (POleWin* canvas = site_->getCanvas()) canvas->showSite(site_);
    return S_OK;
}

HRESULT POleClientSite::OnShowWindow(BOOL shown) {
    // The state changes before the repaint, because PSite::draw shades the object or not by that
    // state.
    site_->setState(shown ? PSite::kOpen : PSite::kLoaded);
    if (POleWin* canvas = site_->getCanvas()) canvas->repaint(1);
    return S_OK;
}

HRESULT POleClientSite::RequestNewObjectLayout() { return E_NOTIMPL; }
