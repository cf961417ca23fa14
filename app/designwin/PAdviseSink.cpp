/*
 * Passes a server's notifications on to the owning site and its canvas; reference counting and
 * requests for interfaces other than IUnknown go to the site as well.
 */
#include "designwin/PAdviseSink.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"

HRESULT PAdviseSink::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
        *out = static_cast<IUnknown*>(this);
        // Counted on the site, where the caller's later Release also arrives.
        AddRef();
        return S_OK;
    }
    return site_->QueryInterface(iid, out);
}

ULONG PAdviseSink::AddRef() { return site_->AddRef(); }

ULONG PAdviseSink::Release() { return site_->Release(); }

void PAdviseSink::OnDataChange(FORMATETC*, STGMEDIUM*) {}

void PAdviseSink::OnViewChange(DWORD, LONG) {
    site_->setExtentRefresh(1);
    if (POleWin* canvas = site_->getCanvas()) canvas->repaint(1);
}

void PAdviseSink::OnRename(IMoniker*) {}

void PAdviseSink::OnSave() {}

void PAdviseSink::OnClose() { site_->setState(PSite::kLoaded); }
