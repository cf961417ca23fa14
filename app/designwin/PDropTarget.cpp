/*
 * Follows one drag at a time over the canvas. DragEnter clears the state, asks the canvas whether
 * the data can become an object and reads its descriptor; DragOver then picks the effect and steps
 * the edge scrolling from idle through waiting to scrolling. Drop has the canvas make the object
 * and ends the drag through DragLeave. The logical device exists only after a whole descriptor was
 * read, and both the edge scrolling and the bounds test depend on it.
 */
#include "designwin/PDropTarget.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/POleWin.h"
#include "win32/clipboard.h"
#include "win32/windows.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPanFraction = 0.1;
constexpr double kDropHimetricPerInch = 2540;

DWORD dropTargetEffect(DWORD keyState) { return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
}  // namespace

PDropTarget::PDropTarget(POleWin* canvas) : canvas_(canvas) {
    descriptorFormat_.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Object Descriptor"));
    descriptorFormat_.ptd = nullptr;
    descriptorFormat_.dwAspect = DVASPECT_CONTENT;
    descriptorFormat_.lindex = -1;
    descriptorFormat_.tymed = TYMED_HGLOBAL;
    DragLeave();
}

PDropTarget::~PDropTarget() { DragLeave(); }

HRESULT PDropTarget::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *out = static_cast<IDropTarget*>(this);
        // COM rule: each interface pointer handed out carries a reference that the receiver
        // releases.
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG PDropTarget::AddRef() { return ++refs_; }

ULONG PDropTarget::Release() {
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
}

void PDropTarget::readDescriptor(IDataObject* data) {
    // GetData gets a copy, so the stored request stays as the constructor filled it.
    FORMATETC format = descriptorFormat_;
    STGMEDIUM medium;
    if (FAILED(data->GetData(&format, &medium))) return;
    // The descriptor comes from another program: one shorter than its
    // record, or saying so, is ignored.
    OBJECTDESCRIPTOR d{};
    bool whole = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal && GlobalSize(medium.hGlobal) >= sizeof d) {
        if (const void* bytes = GlobalLock(medium.hGlobal)) {
            std::memcpy(&d, bytes, sizeof d);
            whole = d.cbSize >= sizeof d;
        }
        GlobalUnlock(medium.hGlobal);
    }
    // Once GetData succeeded the medium is ours to release, so this comes before the early return
    // for a short descriptor.
    ReleaseStgMedium(&medium);
    if (!whole) return;
    aspect_ = d.dwDrawAspect == DVASPECT_ICON ? DVASPECT_ICON : DVASPECT_CONTENT;
    device_ = std::make_unique<DesWinGC>(canvas_->getDesignWin());
    GPoint ppi = device_->getDeviceCaps().getLogPixels();
    // In double: a grab point from outside times the resolution can pass
    // what 32 bits hold.
    double gx = static_cast<double>(d.pointl.x) * ppi.x / kDropHimetricPerInch;
    // Himetric to pixels to logical units: a grab point 1270 in at 96 pixels per inch is 48
    // pixels.
    double gy = static_cast<double>(d.pointl.y) * ppi.y / kDropHimetricPerInch;
    grabOffset_ = DPoint(device_->lengthDeviceToLogical(gx), device_->lengthDeviceToLogical(gy));
}

DPoint PDropTarget::toLogical(GContext& dc, POINT pt) const {
    // The point was passed by value, so converting it in place leaves the caller's screen point
    // alone.
    ScreenToClient(canvas_->getHWND(), &pt);
    DPoint p = dc.deviceToLogical(static_cast<double>(pt.x), static_cast<double>(pt.y));
    return DPoint(p.x - grabOffset_.x, p.y - grabOffset_.y);
}

HRESULT PDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) {
    DragLeave();
    if (data) {
        HRESULT can = canvas_->queryCreateFromData(data);
        // OLE_S_STATIC means that only a static object can be made, which is accepted as well.
        canDrop_ = can == S_OK || can == OLE_S_STATIC ? 1 : 0;
    }
    // canDrop_ is set only when there was data, so the pointer is not null here.
    if (canDrop_) readDescriptor(data);
    return DragOver(keyState, pt, effect);
}

HRESULT PDropTarget::DragOver(DWORD keyState, POINT pt, DWORD* effect) {
    DWORD result = canDrop_ ? dropTargetEffect(keyState) : DROPEFFECT_NONE;
    if (canDrop_ && device_) {
        DPoint p = toLogical(*device_, pt);
        GPoint size = canvas_->getClientSize();
        DPoint a = device_->deviceToLogical(0.0, 0.0);
        DPoint b = device_->deviceToLogical(static_cast<double>(size.x), static_cast<double>(size.y));
        double inset = device_->lengthDeviceToLogical(kScrollInset);
        // The axes may run either way in logical units, so the bounds test sorts the corners,
        // while the edge tests below use a and b directly: a is the client's top left.
        double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
        // Worked out anew on each move; a point outside leaves it 0, which sends the scroll state
        // back to idle.
        directions_ = 0;
        if (p.x < lo || p.x > hi || p.y < low || p.y > high) {
            result = DROPEFFECT_NONE;
        } else {
            if (std::fabs(p.x - a.x) < inset)
                directions_ |= kScrollLeft;
            else if (std::fabs(b.x - p.x) < inset)
                directions_ |= kScrollRight;
            if (std::fabs(p.y - a.y) < inset)
                directions_ |= kScrollTop;
            else if (std::fabs(b.y - p.y) < inset)
                directions_ |= kScrollBottom;
        }
        if (directions_) {
            result |= DROPEFFECT_SCROLL;
            uint32_t now = GetTickCount();
            if (scrollState_ == kIdle) {
                scrollState_ = kWaiting;
                scrollStart_ = now;
            } else if (scrollState_ == kWaiting) {
                // Unsigned subtraction holds across the tick counter's wrap: from 0xFFFFFFF0 to
                // 0x10 is 32 ms. At exactly 110 ms it still waits.
                if (now - scrollStart_ > kScrollDelay) {
                    scrollState_ = kScrolling;
                    pan();
                }
            } else {
                pan();
            }
        } else {
            scrollState_ = kIdle;
        }
    }
    if (effect) *effect = result;
    return S_OK;
}

void PDropTarget::pan() {
    DesignWin* frame = canvas_->getDesignWin();
    if (!frame) return;
    // Fractions of the view: right and top together give 0.1 and -0.1.
    double fx = (directions_ & kScrollLeft) ? -kPanFraction : (directions_ & kScrollRight) ? kPanFraction : 0;
    double fy = (directions_ & kScrollTop) ? -kPanFraction : (directions_ & kScrollBottom) ? kPanFraction : 0;
    frame->panView(fx, fy);
    // The scrolled view's mapping for the rest of the drag.
    device_ = std::make_unique<DesWinGC>(frame);
}

HRESULT PDropTarget::DragLeave() {
    canDrop_ = 0;
    scrollState_ = kIdle;
    directions_ = 0;
    aspect_ = DVASPECT_CONTENT;
    device_.reset();
    return S_OK;
}

HRESULT PDropTarget::Drop(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) {
    DWORD result = DROPEFFECT_NONE;
    if (canDrop_ && data) {
        // A mapping of its own, because device_ is empty when the data had no whole descriptor.
        DesWinGC gc(canvas_->getDesignWin());
        DPoint at = toLogical(gc, pt);
        if (SUCCEEDED(canvas_->dropData(data, at, aspect_))) result = dropTargetEffect(keyState);
    }
    if (effect) *effect = result;
    // Comes last, since it clears canDrop_ and aspect_, which the drop above still needs.
    DragLeave();
    return S_OK;
}
