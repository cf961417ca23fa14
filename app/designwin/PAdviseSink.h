// What an embedded object's server tells the canvas: a changed picture is
// measured again and repainted, a closed server leaves the object loaded.
// The sink has no count of its own: it lives as long as its site and counts
// on it.
#pragma once
#include "ole/ole.h"

class PSite;

class PAdviseSink final : public IAdviseSink {
public:
    explicit PAdviseSink(PSite* site) : site_(site) {}
    virtual ~PAdviseSink() = default;
    // IUnknown gives the sink itself; everything else what the site gives.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The site's count.
    ULONG AddRef() override;
    ULONG Release() override;
    void OnDataChange(FORMATETC* format, STGMEDIUM* medium) override;
    // The extent is read again at the next paint; the canvas repaints.
    void OnViewChange(DWORD aspect, LONG index) override;
    void OnRename(IMoniker* moniker) override;
    void OnSave() override;
    // The site goes back to the loaded state.
    void OnClose() override;

private:
    PSite* site_;  // the owner
};
