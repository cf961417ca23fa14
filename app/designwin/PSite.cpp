/*
 * Holds one embedded object and its OLE interfaces, from creation through drawing, verbs and
 * saving to close. create builds or loads the object and finishCreate connects it and makes the
 * first save; only then does the state leave kNotCreated and drawing begin. The advise sink and
 * the client site belong to the site and are handed to the object, so close disconnects the sink
 * before the interfaces go. The rectangle is in logical units, and scale_ with ppi_ remembers the
 * measure it was taken under.
 */
#include "designwin/PSite.h"
#include "core/platform.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PAdviseSink.h"
#include "designwin/POleClientSite.h"
#include "designwin/POleWin.h"
#include "kestrow/GDevice.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// HIMETRIC counts hundredths of a millimetre, so this is 50 mm each way.
constexpr double kSiteDefaultExtent = 5000;  // HIMETRIC, when the object tells none
constexpr double kSiteHimetricPerInch = 2540;

// The display aspect, index -1, no target device, no medium.
FORMATETC siteFormat(DWORD aspect) {
    FORMATETC f;
    f.cfFormat = 0;
    f.ptd = nullptr;
    f.dwAspect = aspect;
    f.lindex = -1;
    f.tymed = TYMED_NULL;
    return f;
}

// A length in HIMETRIC, held within what the server's 32-bit size can say.
LONG himetric(double v) {
    // NaN and infinity give 0, and 3e9 is held at 2147483647; casting such values straight to LONG
    // would be undefined.
    if (!std::isfinite(v)) return 0;
    constexpr double hi = std::numeric_limits<LONG>::max(), lo = std::numeric_limits<LONG>::min();
    return static_cast<LONG>(std::clamp(std::trunc(v), lo, hi));
}

template <class T>
void releaseSiteInterface(T*& p) {
    if (p) p->Release();
    // Cleared after the release, so close can run again from the destructor without releasing
    // twice.
    p = nullptr;
}
}  // namespace

PSite::PSite(POleWin* canvas)
    : RRect(kHandleSize),
      canvas_(canvas),
      adviseSink_(std::make_unique<PAdviseSink>(this)),
      clientSite_(std::make_unique<POleClientSite>(this)),
      format_(siteFormat(DVASPECT_CONTENT)) {}

PSite::~PSite() {
    // A site that was never closed (its creation failed early) still holds
    // its storage.
    close();
}

HRESULT PSite::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown))
        *out = static_cast<IUnknown*>(this);
    else if (IsEqualIID(iid, IID_IAdviseSink))
        *out = static_cast<IAdviseSink*>(adviseSink_.get());
    else if (IsEqualIID(iid, IID_IOleClientSite))
        *out = static_cast<IOleClientSite*>(clientSite_.get());
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is the site's own, whichever of the three interfaces was given out.
    AddRef();
    return S_OK;
}

ULONG PSite::AddRef() { return ++refs_; }

ULONG PSite::Release() {
    ULONG r = --refs_;
    // The count is copied to r first, because no member may be read after the delete.
    if (r == 0) delete this;
    return r;
}

int PSite::hitTest(const DPoint& p) {
    DesWinGC gc(canvas_ ? canvas_->getDesignWin() : nullptr);
    GPoint a = gc.logicalToDevice(DPoint(left, top));
    GPoint b = gc.logicalToDevice(DPoint(right, bottom));
    GPoint q = gc.logicalToDevice(p);
    // Compared in device pixels with the edges included, so an object too small to cover a whole
    // pixel can still be hit. The min and max are needed because logical and device y may run
    // opposite ways.
    return q.x >= std::min(a.x, b.x) && q.x <= std::max(a.x, b.x) && q.y >= std::min(a.y, b.y) &&
                   q.y <= std::max(a.y, b.y)
               ? 1
               : 0;
}

void PSite::setRect(const GRect* r) {
    if (r) RRect::operator=(*r);
    // Scale 0 makes the next updateExtent record a new scale and resolution, and the two flags
    // make the next draw call it.
    scale_ = 0;
    setExtent_ = 1;
    extentRefresh_ = 1;
}

HRESULT PSite::create(int kind, const PSiteSource& source, IStorage* storage, uint16_t id, DWORD aspect,
                      const GRect* rect, double scale, const GPoint* ppi, int setExtent) {
    if (ppi) ppi_ = *ppi;
    if (rect) RRect::operator=(*rect);
    format_.dwAspect = aspect;
    scale_ = scale;
    setExtent_ = setExtent;
    if (id == 0 || !storage || (!source.data && !source.record)) return E_FAIL;
    if (storage != storage_) {
        // The new storage is counted before the old one is let go; the caller keeps its own
        // reference.
        storage->AddRef();
        releaseSiteInterface(storage_);
        storage_ = storage;
    }
    id_ = id;
    kind_ = kind;
    extentRefresh_ = 1;
    // A site holds one object for its life between closes; a second create is refused rather than
    // leaking the first.
    if (object_) return E_FAIL;
    if (!adviseSink_ || !clientSite_) return E_OUTOFMEMORY;
    void** out = reinterpret_cast<void**>(&object_);
    HRESULT hr = E_FAIL;
    switch (kind) {
    case kFromData:
        if (!source.data) return E_FAIL;
        hr = OleCreateFromData(source.data, IID_IOleObject, OLERENDER_DRAW, &format_, clientSite_.get(), storage_, out);
        break;
    case kStatic:
        if (!source.data) return E_FAIL;
        hr = OleCreateStaticFromData(source.data, IID_IOleObject, OLERENDER_DRAW, &format_, clientSite_.get(), storage_,
                                     out);
        break;
    case kRestore: hr = OleLoad(storage_, IID_IOleObject, clientSite_.get(), out); break;
    default: kind_ = 0; return E_FAIL;
    }
    if (FAILED(hr)) {
        object_ = nullptr;
        return hr;
    }
    hr = finishCreate();
    // finishCreate may have gained only some interfaces or connections, and close undoes whichever
    // exist.
    if (FAILED(hr)) close();
    return hr;
}

HRESULT PSite::finishCreate() {
    HRESULT hr = object_->GetMiscStatus(format_.dwAspect, &miscStatus_);
    if (hr != S_OK && hr != OLE_S_USEREG) return hr;
    // A link would tie the design to another file; only copies are taken.
    if (miscStatus_ & OLEMISC_ISLINKOBJECT) return DV_E_CLIPFORMAT;
    object_->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view_));
    object_->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist_));
    // Drawing needs the view and saving needs the persist interface, so an object lacking either
    // is refused.
    if (!view_ || !persist_) return E_NOINTERFACE;
    view_->SetAdvise(DVASPECT_CONTENT, 0, adviseSink_.get());
    object_->Advise(adviseSink_.get(), &adviseConnection_);
    // Marks the object as embedded so that its server does not stay running on its account. A
    // static picture has no server.
    if (kind_ != kStatic) OleSetContainedObject(object_, TRUE);
    hr = S_OK;
    if (kind_ == kFromData) {
        hr = saveTo(nullptr);
        // A null argument saves into the site's storage as the one the object was loaded from.
        // When access is denied, naming the same storage makes saveTo pass FALSE for that, and the
        // object is written as if to a new place.
        if (hr == STG_E_ACCESSDENIED) hr = saveTo(storage_);
    } else if (kind_ == kStatic) {
        hr = saveTo(storage_);
    }
    // An object with no data yet is still accepted.
    if (hr == OLE_E_BLANK) hr = S_OK;
    if (FAILED(hr)) return hr;
    state_ = kLoaded;
    return S_OK;
}

// Asks the view first, which can answer without a running server, then the object itself if it is
// open without IViewObject2. If neither tells a size the default stands.
void PSite::updateExtent(GDevice& dc) {
    SIZEL extent;
    extent.cx = static_cast<LONG>(kSiteDefaultExtent);
    extent.cy = static_cast<LONG>(kSiteDefaultExtent);
    IViewObject2* view2 = nullptr;
    if (object_ && SUCCEEDED(object_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2))) && view2) {
        SIZEL got;
        if (SUCCEEDED(view2->GetExtent(format_.dwAspect, -1, nullptr, &got))) extent = got;
        view2->Release();
    } else if (object_ && state_ == kOpen) {
        SIZEL got;
        if (SUCCEEDED(object_->GetExtent(format_.dwAspect, &got))) extent = got;
    }
    // Taken once per measuring, since updateServerExtent later needs the same pair to turn a size
    // back into HIMETRIC.
    if (scale_ == 0) {
        scale_ = dc.lengthDeviceToLogical(1);
        ppi_ = dc.getDeviceCaps().getLogPixels();
    }
    DesignWin* frame = canvas_ ? canvas_->getDesignWin() : nullptr;
    double unit = frame ? frame->getUnitFactor() : 1.0;
    // A tenth of HIMETRIC is a tenth of a millimetre: the default 5000 gives 500, times the
    // frame's unit factor. The left-top corner stays where it is.
    right = left + extent.cx / 10.0 * unit;
    bottom = top + extent.cy / 10.0 * unit;
    extentRefresh_ = 0;
}

int PSite::draw(GDevice& dc, int drawIt, int selected) {
    if (state_ == kNotCreated) return 0;
    if (drawIt) {
        // updateExtent clears the refresh flag, so later drawings keep the measured size until
        // setRect or create raises it again.
        if (setExtent_ && extentRefresh_) updateExtent(dc);
        GPoint a = dc.logicalToDevice(DPoint(left, top));
        GPoint b = dc.logicalToDevice(DPoint(right, bottom));
        RECTL bounds;
        bounds.left = std::min(a.x, b.x);
        bounds.top = std::min(a.y, b.y);
        bounds.right = std::max(a.x, b.x);
        bounds.bottom = std::max(a.y, b.y);
        HRESULT hr =
            view_ ? view_->Draw(format_.dwAspect, -1, nullptr, nullptr, nullptr, dc.getHDC(), &bounds) : E_FAIL;
        // A blank object has nothing to show but still gets its shading and frame.
        if (FAILED(hr) && hr != OLE_E_BLANK) return 0;
    }
    if (state_ == kLoaded && hatched_) {
        InvalidateRect(nullptr, nullptr, TRUE);
        hatched_ = 0;
    } else if (state_ == kOpen) {
        // An object open in its server's window is shaded over.
        HDC hdc = dc.getHDC();
        int old = hdc ? SetROP2(hdc, R2_MASKPEN) : 0;
        dc.polygon({DPoint(left, top), DPoint(right, top), DPoint(right, bottom), DPoint(left, bottom)}, GColor::Black);
        // The old mode is put back so that the selection frame and later drawing are not masked
        // too.
        if (hdc) SetROP2(hdc, old);
        hatched_ = 1;
    }
    if (selected) RRect::draw(dc);
    return 1;
}

int PSite::doVerb(int verb) {
    if (kind_ == kStatic || !object_) return 0;
    RECT r{static_cast<LONG>(std::lround(std::min(left, right))), static_cast<LONG>(std::lround(std::min(top, bottom))),
           static_cast<LONG>(std::lround(std::max(left, right))),
           static_cast<LONG>(std::lround(std::max(top, bottom)))};
    HWND parent = canvas_ ? canvas_->getHWND() : nullptr;
    HRESULT hr = object_->DoVerb(verb, nullptr, clientSite_.get(), 0, parent, &r);
    // Only a plain E_FAIL falls back to opening the object in its own window; other failures are
    // answered as 0 without a second try.
    if (hr == E_FAIL) hr = object_->DoVerb(OLEIVERB_OPEN, nullptr, clientSite_.get(), 0, parent, &r);
    return SUCCEEDED(hr) ? 1 : 0;
}

HRESULT PSite::saveTo(IStorage* storage) {
    IStorage* target = storage ? storage : storage_;
    if (!target || !persist_) return E_FAIL;
    // The last argument says whether the target is the storage the object was loaded from: TRUE
    // only when the caller named none.
    HRESULT hr = OleSave(persist_, target, storage ? FALSE : TRUE);
    if (target != storage_) {
        // The site moves over to the storage it saved into, counting the new one before dropping
        // the old.
        target->AddRef();
        releaseSiteInterface(storage_);
        storage_ = target;
    }
    return hr;
}

// After OleSave the object may not write to its storage until this call. saveTo leaves it to the
// caller, and storage_ is by then the new target.
HRESULT PSite::saveCompleted() { return persist_ ? persist_->SaveCompleted(storage_) : E_FAIL; }

void PSite::close() {
    if (object_) {
        // Done first, while the storage and the client site are still there for the server to save
        // through.
        if (state_ == kOpen) object_->Close(OLECLOSE_SAVEIFDIRTY);
        if (adviseConnection_) object_->Unadvise(adviseConnection_);
        adviseConnection_ = 0;
    }
    // The view must forget the sink, which dies with this site while others may still hold the
    // view.
    if (view_) view_->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    releaseSiteInterface(object_);
    state_ = kNotCreated;
    releaseSiteInterface(view_);
    releaseSiteInterface(persist_);
    releaseSiteInterface(storage_);
    format_ = siteFormat(DVASPECT_CONTENT);
}

HRESULT PSite::updateServerExtent() {
    setExtent_ = 0;
    // Only objects that ask to be recomposed on resize are told their new size; for the rest the
    // picture is simply stretched.
    if (!(miscStatus_ & OLEMISC_RECOMPOSEONRESIZE)) return S_OK;
    if (!object_) return E_FAIL;
    DesWinGC gc(canvas_ ? canvas_->getDesignWin() : nullptr);
    double w = gc.lengthLogicalToDevice(std::fabs(right - left));
    double h = gc.lengthLogicalToDevice(std::fabs(bottom - top));
    double dx = ppi_.x * scale_, dy = ppi_.y * scale_;
    // Never measured: nothing to tell the server yet.
    if (dx == 0 || dy == 0) return E_FAIL;
    SIZEL size;
    // Device length over pixels per inch gives inches: 192 pixels at 96 per inch and scale 1 make
    // 192 * 2540 / 96 = 5080, two inches.
    size.cx = himetric(w * kSiteHimetricPerInch / dx);
    size.cy = himetric(h * kSiteHimetricPerInch / dy);
    HRESULT hr = object_->SetExtent(format_.dwAspect, &size);
    // SetExtent needs a running server, so it is started and asked once more.
    if (hr == OLE_E_NOTRUNNING) {
        OleRun(object_);
        hr = object_->SetExtent(format_.dwAspect, &size);
    }
    return hr;
}
